#pragma once

#include "UpdateVersion.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// A file that the control file announces: where it goes, how big it is and
// its Ed25519 signature.
struct AnnouncedFile
{
    QString name;
    qint64 size = 0;
    QByteArray signature;
};

// The update server's control file (its format: CONTROL-FILE.md).
struct ControlFile
{
    static constexpr qint64 MaxSize = 64 * 1024;
    // The files of a release are held in memory until all are verified.
    static constexpr qint64 MaxReleaseSize = 256 * 1024 * 1024;
    static constexpr qint64 MaxTextSize = 1024 * 1024;
    static constexpr int MaxFiles = 100;

    UpdateVersion version;
    QDateTime published; // local date and time, to the minute
    QList<AnnouncedFile> files;
    // By language code ("PT", "SP", ...): the what's-new and licence texts.
    QMap<QString, AnnouncedFile> whatsNew;
    QMap<QString, AnnouncedFile> licence;

    // Reads a control file's bytes; on any fault gives nothing and, when
    // error is given, one sentence that names the fault.
    static std::optional<ControlFile> parse(const QByteArray &bytes, QString *error = nullptr);
    QByteArray toBytes() const;
};
