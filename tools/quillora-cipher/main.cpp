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
#include "ProgramTranslators.h"
#include "RegularFileReader.h"
#include "StandardStreams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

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
    CommandLine commandLine(
        QStringLiteral("quillora-cipher"),
        QStringLiteral("Enciphers or deciphers one protected file of Quillora (collatz.dll, collatz.ini) with the\n"
                       "CipherPassword of the installation's quillora.conf, or the default password."));
    commandLine.parser().addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("encrypt or decrypt."),
                                               QStringLiteral("encrypt|decrypt"));
    commandLine.parser().addPositionalArgument(QStringLiteral("SOURCE"), QStringLiteral("The file to read."));
    commandLine.parser().addPositionalArgument(QStringLiteral("DESTINATION"), QStringLiteral("The file to write."));
    if (const auto answered = commandLine.parse(ArgumentList(argc, argv), 3, 3))
        return *answered;
    const QStringList args = commandLine.positional();
    QTextStream err(stderr);
    if (args[0] != u"encrypt" && args[0] != u"decrypt") {
        err << "quillora-cipher: unknown command '" << args[0] << "': use encrypt or decrypt\n"
            << "Try 'quillora-cipher --help' for more information.\n";
        return 2;
    }
    QCoreApplication app(argc, argv);
    // Its messages in the language the environment asks for, when the
    // program speaks it.
    const ProgramTranslators translators(LanguageOfEnvironment());
    const AppPaths paths = AppPaths::ForProgram(QCoreApplication::applicationDirPath());
    const InstallationSettings installation = InstallationSettings::loadFile(paths.installationSettings());
    for (const Message &problem : installation.problems)
        err << "quillora-cipher: " << problem.text() << '\n';
    // Writing into the files of a running program would be undone when it
    // ends: the program's guard is taken first, in this installation's
    // folder and in any folder the program has run in.
    std::optional<FolderLock> lock;
    const QString folder = QFileInfo(args[2]).absolutePath();
    if (QFileInfo(folder).canonicalFilePath() == QFileInfo(paths.appFolder).canonicalFilePath()
        || QFileInfo::exists(QDir(folder).filePath(FolderLock::FileName))) {
        lock.emplace(folder);
        if (lock->state() == FolderLock::State::Held) {
            err << "quillora-cipher: "
                << Message("Quillora is running on the files in \"%1\"; close it first, then try again. Nothing "
                           "was written.")
                       .arg(folder)
                       .text()
                << '\n';
            return 1;
        }
        if (const Result<> usable = lock->usable(); !usable) {
            err << "quillora-cipher: " << usable.error().text() << '\n';
            return 1;
        }
    }
    const bool encrypt = args[0] == u"encrypt";
    if (const Result<> done = CipherFile(args[1], args[2], installation.cipherPassword, encrypt); !done) {
        err << "quillora-cipher: " << done.error().text() << '\n';
        return 1;
    }
    if (!encrypt && !isKnownPlainFile(args[2]))
        err << "quillora-cipher: "
            << Message("warning: %1 is neither an SQLite database nor settings text: %2 was enciphered with another "
                       "password, or was never enciphered")
                   .arg(args[2])
                   .arg(args[1])
                   .text()
            << '\n';
    return 0;
}
