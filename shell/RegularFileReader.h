// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"
#include "UniqueFd.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads a regular file (a link is followed to one). Anything else, a FIFO, a
// device or a folder, is refused at open() without waiting for a writer or
// reading endlessly.
class RegularFileReader
{
public:
    explicit RegularFileReader(const QString &path);
    // A failure gives the cause; missing() then says whether the file is
    // simply not there.
    [[nodiscard]] Result<> open();
    qint64 size() const { return m_size; }
    // The number of bytes read, 0 at the end.
    [[nodiscard]] Result<qint64> read(char *data, qint64 maxSize);
    bool missing() const { return m_missing; }

private:
    QByteArray m_path;
    UniqueFd m_fd;
    qint64 m_size = 0;
    bool m_missing = false;
};

// The largest text file the program reads at start (its settings): far more
// than any real one holds, small enough to read at once.
inline constexpr qint64 MaxTextFileBytes = 1024 * 1024;

// The whole content of a text file of at most MaxTextFileBytes; a missing
// file gives no content. A file that cannot be used fails with a sentence
// naming it and the cause.
[[nodiscard]] Result<std::optional<QByteArray>> ReadTextFile(const QString &path);
