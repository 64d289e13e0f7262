// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Writes one English log entry for 14 December 2024, 16:41:07 local time,
// into the file named by its argument, under whatever locale it is started
// with: the log writer exactly as the program runs it.

#include "CalculationLog.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QStringList english = {
        QStringLiteral("On"),
        QStringLiteral("At"),
        QStringLiteral("Number entered:"),
        QStringLiteral("Total calculations:"),
    };
    const QString log = QString::fromLocal8Bit(argv[1]);
    Result<> done = PrepareLogFile(log);
    if (done)
        done = AppendLogEntry(log, QDateTime(QDate(2024, 12, 14), QTime(16, 41, 7)), QStringLiteral("27"), 111,
                              english);
    if (!done) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(done.error().english()));
        return 1;
    }
    return 0;
}
