// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Runs with LC_ALL=pt_PT.UTF-8 and TZ=UTC, so that the regional formats of
// the entries are known.

#include "CalculationLog.h"
#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList Portuguese = {
    QStringLiteral("Em"), QStringLiteral("às"), QStringLiteral("Número digitado:"),
    QStringLiteral("Total de cálculos:"), QStringLiteral("Número de cálculos efectuados:"),
    QStringLiteral("Foi actualizado o ficheiro ''collatz.txt'' no computador."),
};
const QStringList French = {
    QStringLiteral("Le"), QStringLiteral("À"), QStringLiteral("Numéro entré:"), QStringLiteral("Calculs totaux:"),
    QStringLiteral("Nombre de calculs effectués:"),
    QStringLiteral("Le fichier \" collatz.txt \" a été mis à jour sur l'ordinateur."),
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class LogTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("collatz.txt")); }

private slots:
    void entriesInWindows1252WithCrLf()
    {
        QFile::remove(path());
        PrepareLogFile(path());
        QCOMPARE(readAll(path()), QByteArray());
        const QDateTime start(QDate(2024, 12, 14), QTime(16, 41, 7));
        AppendLogEntry(path(), start, QStringLiteral("27"), 111, Portuguese);
        // The language changed between the two calculations; the first entry stays as it was.
        AppendLogEntry(path(), start.addSecs(3600 * 8), QStringLiteral("024"), 10, French);
        QCOMPARE(readAll(path()), QByteArray("Em 14/12/24 \xE0s 16:41:07 UTC\r\n"
                                             "--> N\xFAmero digitado: 27\r\n"
                                             "--> Total de c\xE1lculos: 111\r\n"
                                             "\r\n"
                                             "Le 15/12/24 \xC0 00:41:07 UTC\r\n"
                                             "--> Num\xE9ro entr\xE9: 024\r\n"
                                             "--> Calculs totaux: 10\r\n"
                                             "\r\n"));
    }

    void preparingKeepsAnExistingLog()
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old entry\r\n");
        file.close();
        PrepareLogFile(path());
        QCOMPARE(readAll(path()), QByteArray("old entry\r\n"));
    }

    void logThatCannotBeCreated_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a folder of that name") << QStringLiteral("folder.txt");
        QTest::newRow("missing program folder") << QStringLiteral("missing/collatz.txt");
    }
    void logThatCannotBeCreated()
    {
        QFETCH(QString, name);
        QDir(dir.path()).mkdir(QStringLiteral("folder.txt"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PrepareLogFile(dir.filePath(name)));
    }

    void appendingNeedsTheLogToExist()
    {
        const QString missing = dir.filePath(QStringLiteral("removed.txt"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 AppendLogEntry(missing, QDateTime::currentDateTime(), "2", 1, Portuguese));
        QVERIFY(!QFile::exists(missing));
    }

    void fullDiskLeavesOnlyWholeEntries()
    {
        PrepareLogFile(path());
        AppendLogEntry(path(), QDateTime::currentDateTime(), "27", 111, Portuguese);
        const QByteArray before = readAll(path());
        {
            FileSizeLimit full(before.size() + 20); // room for part of one line
            try {
                AppendLogEntry(path(), QDateTime::currentDateTime(), "97", 118, Portuguese);
                QFAIL("no error");
            } catch (const std::exception &failure) {
                QVERIFY2(QString::fromUtf8(failure.what()).contains(path()), failure.what());
            }
        }
        QCOMPARE(readAll(path()), before);
    }

    void totalsLabel()
    {
        QCOMPARE(TotalsText(1, French),
                 QStringLiteral("Nombre de calculs effectués: 1\rLe fichier \" collatz.txt \" a été mis à jour sur l'ordinateur."));
    }
};

QTEST_GUILESS_MAIN(LogTest)
#include "tst_log.moc"
