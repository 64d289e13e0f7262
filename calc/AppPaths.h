#pragma once

#include <QDir>
#include <QString>

// Every file of the program, beside the executable or in its working folder.
struct AppPaths
{
    explicit AppPaths(const QString &appFolder)
        : appFolder(appFolder)
    {
    }

    QString appFolder;

    QString file(const QString &suffix) const { return QDir(appFolder).filePath(suffix); }
    QString workFolder() const { return file(QStringLiteral("d")); }
    QString protectedSettings() const { return file(QStringLiteral("collatz.ini")); }
    QString protectedDatabase() const { return file(QStringLiteral("collatz.dll")); }
    QString workingSettings() const { return file(QStringLiteral("d/collatz.dat")); }
    QString workingDatabase() const { return file(QStringLiteral("d/collatz.db")); }
    QString log() const { return file(QStringLiteral("collatz.txt")); }
    // The highest update serial this installation has accepted.
    QString acceptedUpdateSerial() const { return file(QStringLiteral("update-serial")); }
};
