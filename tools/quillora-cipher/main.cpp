// Enciphers or deciphers one file with the password of the installation that
// this tool lies in (quillora.conf beside it, or the default password).
//
//   quillora-cipher decrypt collatz.dll plain.db
//   quillora-cipher encrypt plain.db collatz.dll

#include "CipherFile.h"
#include "InstallationSettings.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3 || (args[0] != u"encrypt" && args[0] != u"decrypt")) {
        err << "usage: quillora-cipher encrypt|decrypt SOURCE DESTINATION\n"
               "Uses the CipherPassword of quillora.conf beside this tool, or the default password.\n";
        return 2;
    }
    const InstallationSettings installation =
        InstallationSettings::load(QCoreApplication::applicationDirPath());
    for (const QString &problem : installation.problems)
        err << "quillora-cipher: " << problem << '\n';
    try {
        CipherFile(args[1], args[2], installation.cipherPassword, args[0] == u"encrypt");
    } catch (const std::exception &failure) {
        err << "quillora-cipher: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
