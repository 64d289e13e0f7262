// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Enciphers or deciphers one file with the password of the installation that
// this tool lies in (its quillora.conf, or the default password).
//
//   quillora-cipher decrypt collatz.dll plain.db
//   quillora-cipher encrypt plain.db collatz.dll

#include "AppPaths.h"
#include "CipherFile.h"
#include "FolderLock.h"
#include "InstallationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <optional>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3 || (args[0] != u"encrypt" && args[0] != u"decrypt")) {
        err << "usage: quillora-cipher encrypt|decrypt SOURCE DESTINATION\n"
               "Uses the CipherPassword of the installation's quillora.conf, or the default password.\n";
        return 2;
    }
    const AppPaths paths = AppPaths::ForProgram(QCoreApplication::applicationDirPath());
    const InstallationSettings installation = InstallationSettings::loadFile(paths.installationSettings());
    for (const QString &problem : installation.problems)
        err << "quillora-cipher: " << problem << '\n';
    // Writing into the files of a running program would be undone when it
    // ends: the program's guard is taken first, in this installation's
    // folder and in any folder the program has run in.
    std::optional<FolderLock> lock;
    const QString folder = QFileInfo(args[2]).absolutePath();
    if (QFileInfo(folder).canonicalFilePath() == QFileInfo(paths.appFolder).canonicalFilePath()
        || QFileInfo::exists(QDir(folder).filePath(FolderLock::FileName))) {
        lock.emplace(folder);
        if (lock->state() == FolderLock::State::Held) {
            err << "quillora-cipher: Quillora is running on the files in \"" << folder
                << "\"; close it first, then try again. Nothing was written.\n";
            return 1;
        }
        if (lock->state() == FolderLock::State::Unusable) {
            err << "quillora-cipher: " << lock->problem() << '\n';
            return 1;
        }
    }
    try {
        CipherFile(args[1], args[2], installation.cipherPassword, args[0] == u"encrypt");
    } catch (const std::exception &failure) {
        err << "quillora-cipher: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
