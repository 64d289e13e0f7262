// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Runs one update check the way the program does and ends: the test
// watches this process from outside (how long it lives, how much memory it
// takes) while its server misbehaves.
//
//   update_probe HOST ROOT-KEY-HEX TIMEOUT-MS

#include "WebUpdate.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    WebUpdate update;
    update.setHost(args[1]);
    update.setRoot({{QByteArray::fromHex(args[2].toLatin1())}, 1, 1});
    update.setTimeoutMilliseconds(args[3].toInt());
    update.setCurrentVersion(QStringLiteral("1.0.0.58"));
    update.setProduct(QStringLiteral("Quillora"));
    update.setChannel(QStringLiteral("stable"));
    update.setReleaseFiles({QStringLiteral("quillora")});
    update.NewVersionAvailable();
    QTextStream(stdout) << QVariant::fromValue(update.lastOutcome()).toString() << '\n';
    return 0;
}
