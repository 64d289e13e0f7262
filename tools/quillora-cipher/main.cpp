// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Enciphers or deciphers one file with the password of the installation that
// this tool lies in (its quillora.conf, or the default password).
//
//   quillora-cipher decrypt collatz.dll plain.db
//   quillora-cipher encrypt plain.db collatz.dll

#include "AppPaths.h"
#include "CipherFile.h"
#include "CommandLine.h"
#include "FolderLock.h"
#include "InstallationSettings.h"
#include "ProfileFile.h"
#include "RegularFileReader.h"
#include "StandardStreams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

// What a protected file of the program deciphers to: an SQLite database or
// settings text. Anything else means another password or a file that was
// never enciphered.
bool isKnownPlainFile(const QString &path)
{
    RegularFileReader file(path);
    if (!file.open())
        return false;
    QByteArray head(16, '\0');
    // A file that cannot be read is neither.
    const qint64 got = file.read(head.data(), head.size()).valueOr(0);
    if (got == head.size() && head == QByteArray("SQLite format 3", 16))
        return true;
    if (file.size() > MaxTextFileBytes)
        return false;
    QByteArray text = head.left(got);
    QByteArray block(64 * 1024, '\0');
    for (qint64 n; (n = file.read(block.data(), block.size()).valueOr(0)) > 0;)
        text.append(block.constData(), n);
    return ProfileFile::isProfileText(text);
}

} // namespace

int main(int argc, char *argv[])
{
    PrepareStandardStreams();
    CommandLine commandLine(QStringLiteral("quillora-cipher"), [](QCommandLineParser &parser) {
        parser.setApplicationDescription(
            Message("Enciphers or deciphers one protected file of Quillora (collatz.dll, collatz.ini) with the "
                    "CipherPassword of the installation's quillora.conf, or the default password.")
                .text());
        parser.addPositionalArgument(QStringLiteral("COMMAND"), Message("encrypt or decrypt.").text(),
                                     QStringLiteral("encrypt|decrypt"));
        parser.addPositionalArgument(QStringLiteral("SOURCE"), Message("The file to read.").text());
        parser.addPositionalArgument(QStringLiteral("DESTINATION"), Message("The file to write.").text());
    });
    if (const auto answered = commandLine.parse(ArgumentList(argc, argv), 3, 3))
        return *answered;
    const QStringList args = commandLine.positional();
    QCoreApplication app(argc, argv);
    // Its messages in the language the environment asks for, when the
    // program speaks it.
    const CommandLineLanguage language(QStringLiteral("quillora-cipher"));
    if (args[0] != u"encrypt" && args[0] != u"decrypt") {
        commandLine.printError(Message("unknown command '%1': use encrypt or decrypt").arg(args[0]).text(), true);
        return 2;
    }
    const AppPaths paths = AppPaths::ForProgram(QCoreApplication::applicationDirPath());
    const InstallationSettings installation = InstallationSettings::loadFile(paths.installationSettings());
    for (const Message &problem : installation.problems)
        commandLine.printError(problem.text());
    // Writing into the files of a running program would be undone when it
    // ends: the program's guard is taken first, in this installation's
    // folder and in any folder the program has run in.
    std::optional<FolderLock> lock;
    const QString folder = QFileInfo(args[2]).absolutePath();
    if (QFileInfo(folder).canonicalFilePath() == QFileInfo(paths.appFolder).canonicalFilePath()
        || QFileInfo::exists(QDir(folder).filePath(FolderLock::FileName))) {
        lock.emplace(folder);
        if (lock->state() == FolderLock::State::Held) {
            commandLine.printError(
                Message("Quillora is running on the files in \"%1\"; close it first, then try again. Nothing "
                        "was written.")
                    .arg(folder)
                    .text());
            return 1;
        }
        if (const Result<> usable = lock->usable(); !usable) {
            commandLine.printError(usable.error().text());
            return 1;
        }
    }
    const bool encrypt = args[0] == u"encrypt";
    if (const Result<> done = CipherFile(args[1], args[2], installation.cipherPassword, encrypt); !done) {
        commandLine.printError(done.error().text());
        return 1;
    }
    if (!encrypt && !isKnownPlainFile(args[2]))
        commandLine.printError(
            Message("warning: %1 is neither an SQLite database nor settings text: %2 was enciphered with another "
                    "password, or was never enciphered")
                .arg(args[2])
                .arg(args[1])
                .text());
    return 0;
}
