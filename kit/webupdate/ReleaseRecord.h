// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "InstallFolder.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The one record of a release between its installation and its first real
// start (ROLLBACK.md): the release that is staged and awaits its proof, how
// often a start has tried it, and the newest release that could not start
// here. It lies beside the program as update-release and is written whole
// or not at all.
struct ReleaseRecord
{
    static inline const QString FileName = QStringLiteral("update-release");
    // Starts of a pending release the judge could not see the end of (it
    // was killed with it) before the release is refused unseen.
    static constexpr int MaxTries = 3;

    QString pending; // the version staged as update-new.*; empty: none
    int tries = 0;
    QString refused; // empty: none

    bool isEmpty() const { return pending.isEmpty() && refused.isEmpty(); }

    QByteArray toBytes() const;
    static std::optional<ReleaseRecord> parse(const QByteArray &bytes);

    // The record in folder: empty without one, nothing when it cannot be
    // read as one.
    static std::optional<ReleaseRecord> read(const InstallFolder &folder);
    // Replaces the record whole (a staged copy renamed over it, the folder
    // synced); an empty record removes it. Answers the error number, 0 when
    // done.
    int write(const InstallFolder &folder) const;
};
