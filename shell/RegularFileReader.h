// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Message.h"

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
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader &) = delete;
    RegularFileReader &operator=(const RegularFileReader &) = delete;

    bool open(); // false: error() says why
    qint64 size() const { return m_size; }
    // The number of bytes read, 0 at the end, -1 on failure.
    qint64 read(char *data, qint64 maxSize);
    bool missing() const { return m_missing; }
    Message error() const { return m_error; }

private:
    QByteArray m_path;
    int m_fd = -1;
    qint64 m_size = 0;
    bool m_missing = false;
    Message m_error;
};

// The largest text file the program reads at start (its settings): far more
// than any real one holds, small enough to read at once.
inline constexpr qint64 MaxTextFileBytes = 1024 * 1024;

// The whole content of a text file of at most MaxTextFileBytes. A missing
// file gives no content and no problem; a file that cannot be used gives no
// content and a sentence naming it and the cause in *problem.
std::optional<QByteArray> ReadTextFile(const QString &path, Message *problem = nullptr);
