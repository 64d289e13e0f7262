// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"
#include "UpdateSignature.h"
#include "UpdateVersion.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

// A file that the control file announces: where it goes, how big it is and
// its signature, of the kind its section gives (a file to install, a
// what's-new or licence text), by the key that signed the control file.
struct AnnouncedFile
{
    QString name;
    qint64 size = 0;
    QByteArray signature;
    SignedKind kind = SignedKind::File;
};

// The update server's control file (its format: CONTROL-FILE.md).
struct ControlFile
{
    static constexpr qint64 MaxSize = 64 * 1024;
    // The files of a release are held in memory until all are verified.
    static constexpr qint64 MaxReleaseSize = 256 * 1024 * 1024;
    static constexpr qint64 MaxTextSize = 1024 * 1024;
    static constexpr int MaxFiles = 100;
    // A control file is believed for at most a year after it was signed.
    static constexpr int MaxValidDays = 365;

    UpdateVersion version;
    QDateTime published; // local date and time, to the minute
    // Whom and until when the release is meant for: a program installs only
    // a control file of its own product and channel, before it expires,
    // whose serial is not below the highest it has already accepted.
    QString product;
    QString channel;
    quint64 serial = 0;
    QDateTime signedAt; // UTC, to the second: when the signing tool made it
    QDateTime expires;  // UTC, to the second
    QList<AnnouncedFile> files;
    // By language code ("PT", "SP", ...): the what's-new and licence texts.
    QMap<QString, AnnouncedFile> whatsNew;
    QMap<QString, AnnouncedFile> licence;

    // Fails, saying why in one sentence, unless the control file is meant
    // for this product and channel, still valid at now and not signed after
    // now (beyond a small clock skew).
    [[nodiscard]] Result<> checkFor(const QString &product, const QString &channel, const QDateTime &now) const;
    // Fails, saying why, when the control file claims to be valid for longer
    // than MaxValidDays after it was signed.
    [[nodiscard]] Result<> checkValidity() const;

    // Reads a control file's bytes; fails with one sentence that names the
    // first fault.
    [[nodiscard]] static Result<ControlFile> parse(const QByteArray &bytes);
    QByteArray toBytes() const;
};
