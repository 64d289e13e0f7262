// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QDir>
#include <QString>

// Where every file of the program lies. All of them are found through this
// one struct. Two layouts:
//  - Portable: every file beside the executable (the build's app/ folder, or
//    any copy of it).
//  - Installed: the program under a prefix (<prefix>/bin/quillora) with its
//    shared files in <prefix>/share/quillora/; that folder beside ../bin is
//    the mark of this layout. Each user's files live in that user's data
//    folder, and nothing is ever written under the prefix.
struct AppPaths
{
    enum class Layout { Portable, Installed };

    // The portable layout of appFolder.
    explicit AppPaths(const QString &appFolder)
        : programFolder(appFolder)
        , appFolder(appFolder)
    {
    }

    // The layout of the program whose executable lies in programFolder. The
    // installed layout's user folder is Quillora/ in UserDataHome().
    static AppPaths ForProgram(const QString &programFolder);

    // The user's data folder as the XDG base-directory rules give it:
    // $XDG_DATA_HOME when it is an absolute path (a relative one is
    // ignored), otherwise .local/share in the home folder, which is $HOME
    // when that is an absolute path and otherwise the one the user database
    // names. Empty when there is none.
    static QString UserDataHome();

    Layout layout = Layout::Portable;
    QString programFolder; // the executable's folder; updates are installed here
    QString appFolder;     // this user's files

    QString file(const QString &suffix) const { return QDir(appFolder).filePath(suffix); }
    QString workFolder() const { return file(QStringLiteral("d")); }
    QString protectedSettings() const { return file(QStringLiteral("collatz.ini")); }
    QString protectedDatabase() const { return file(QStringLiteral("collatz.dll")); }
    QString workingSettings() const { return file(QStringLiteral("d/collatz.dat")); }
    QString workingDatabase() const { return file(QStringLiteral("d/collatz.db")); }
    QString log() const { return file(QStringLiteral("collatz.txt")); }

    // What the program keeps about its installation between runs (for
    // instance what an update has done): a file of that name among this
    // user's files, never under the prefix.
    QString stateFile(const QString &name) const { return file(name); }

    // The optional installation settings: beside the program when portable,
    // etc/quillora/quillora.conf of the prefix when installed (/etc/quillora/
    // for the prefix /usr).
    QString installationSettings() const;

    // Installed only: the plain empty database shipped with the program, from
    // which each user's protected database is made on the first start.
    QString shippedDatabase() const;

    // The program's optional modules: beside the program when portable,
    // <prefix>/lib/.../quillora/ when installed.
    QString moduleFolder() const;

    // Installed only: the folder of the shared files, the layout's mark.
    static QString SharedFolderOf(const QString &programFolder);

    // What this installation has accepted of the updates' trust chain: the
    // newest root document and key list and the highest serial, in one
    // record; and the three records of earlier versions, read once.
    QString acceptedUpdateTrust() const { return stateFile(QStringLiteral("update-trust")); }
    QString acceptedUpdateSerial() const { return stateFile(QStringLiteral("update-serial")); }
    QString acceptedUpdateRoot() const { return stateFile(QStringLiteral("update-root")); }
    QString acceptedUpdateKeys() const { return stateFile(QStringLiteral("update-keys")); }
};
