// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Runs with LC_ALL=pt_PT.UTF-8 and TZ=UTC, so that the regional formats of
// the entries are known.

#include "CalculationLog.h"
#include "FullDisk.h"
#include "MessageList.h"
#include "ResultCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QStringList &Portuguese = DesignedMessages();
const QStringList French = {
    QStringLiteral("Le"),
    QStringLiteral("À"),
    QStringLiteral("Numéro entré:"),
    QStringLiteral("Calculs totaux:"),
    QStringLiteral("Nombre de calculs effectués:"),
    QStringLiteral("Le fichier \" collatz.txt \" a été mis à jour sur l'ordinateur."),
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

int modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The message of the failure that call throws, or "no failure".
template <typename Call>
QString failureOf(Call &&call)
{
    const Result<> done = call();
    return done ? QStringLiteral("no failure") : done.error().english();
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
        QVERIFY_OK(PrepareLogFile(path()));
        QCOMPARE(readAll(path()), QByteArray());
        const QDateTime start(QDate(2024, 12, 14), QTime(16, 41, 7));
        QVERIFY_OK(AppendLogEntry(path(), start, QStringLiteral("27"), 111, Portuguese));
        // The language changed between the two calculations; the first entry stays as it was.
        QVERIFY_OK(AppendLogEntry(path(), start.addSecs(3600 * 8), QStringLiteral("024"), 10, French));
        QCOMPARE(readAll(path()),
                 QByteArray("Em 14/12/24 \xE0s 16:41:07 UTC\r\n"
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
        QVERIFY_OK(PrepareLogFile(path()));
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
        QVERIFY(!PrepareLogFile(dir.filePath(name)).ok());
    }

    void appendingNeedsTheLogToExist()
    {
        const QString missing = dir.filePath(QStringLiteral("removed.txt"));
        QVERIFY(!AppendLogEntry(missing, QDateTime::currentDateTime(), QStringLiteral("2"), 1, Portuguese).ok());
        QVERIFY(!QFile::exists(missing));
    }

    void fullDiskLeavesOnlyWholeEntries()
    {
        QVERIFY_OK(PrepareLogFile(path()));
        QVERIFY_OK(AppendLogEntry(path(), QDateTime::currentDateTime(), QStringLiteral("27"), 111, Portuguese));
        const QByteArray before = readAll(path());
        {
            FileSizeLimit full(before.size() + 20); // room for part of one line
            const Result<> done = AppendLogEntry(path(), QDateTime::currentDateTime(), QStringLiteral("97"), 118,
                                                 Portuguese);
            QVERIFY2(!done, "no error");
            QVERIFY2(done.error().english().contains(path()), qPrintable(done.error().english()));
        }
        QCOMPARE(readAll(path()), before);
    }

    // What a power cut leaves at the end of the log (the beginning of an
    // entry whose append never reached the disk whole) is cut back before
    // the next entry, so that every entry starts on its own line; an end
    // that is not the beginning of one of the program's entries stays.
    void partEntryIsCutBeforeTheNext_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("kept");
        const QByteArray entry = "Em 14/12/24 \xE0s 16:41:07 UTC\r\n--> N\xFAmero digitado: 27\r\n"
                                 "--> Total de c\xE1lculos: 111\r\n\r\n";
        QByteArray entries;
        for (int n = 0; n < 47; ++n)
            entries += entry;
        QTest::newRow("47 whole entries and 7 bytes of the 48th") << entries + entry.left(7) << entries;
        QTest::newRow("an entry without its empty line") << entries + entry.chopped(2) << entries;
        QTest::newRow("an entry without its last line feed") << entries + entry.chopped(1) << entries;
        QTest::newRow("zeros where the data never came") << entries + QByteArray(entry.size(), '\0') << entries;
        QTest::newRow("the first entry cut short") << entry.left(40) << QByteArray();
        QTest::newRow("whole entries") << entries << entries;
        QTest::newRow("an end edited by hand") << entries + "my own notes\nline 2\nline 3\nline 4\n"
                                               << entries + "my own notes\nline 2\nline 3\nline 4\n";
        QTest::newRow("a long tail that no entry can be")
            << entries + QByteArray(1500, 'x') << entries + QByteArray(1500, 'x');
    }
    void partEntryIsCutBeforeTheNext()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, kept);
        QFile::remove(path());
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(before), before.size());
        file.close();
        QVERIFY_OK(AppendLogEntry(path(), QDateTime(QDate(2024, 12, 15), QTime(9, 5, 0)), QStringLiteral("97"), 118,
                                  Portuguese));
        QCOMPARE(readAll(path()),
                 kept
                     + "Em 15/12/24 \xE0s 09:05:00 UTC\r\n--> N\xFAmero digitado: 97\r\n"
                       "--> Total de c\xE1lculos: 118\r\n\r\n");
    }

    void newLogIsPrivate()
    {
        QFile::remove(path());
        QVERIFY_OK(PrepareLogFile(path()));
        QCOMPARE(modeOf(path()), 0600);
    }

    // A log that is not a regular file of the user's is never written: links
    // are not followed (their targets stay as they were), a FIFO does not
    // hold the program, and a log nobody may write stays so, for root too.
    // The message names the log and says what it is.
    void logThatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("a link to a file") << "link"
                                          << "is a symbolic link, not a regular file";
        QTest::newRow("a dangling link") << "dangling"
                                         << "is a symbolic link, not a regular file";
        QTest::newRow("a FIFO") << "fifo"
                                << "is a FIFO (named pipe), not a regular file";
        QTest::newRow("a folder") << "folder"
                                  << "is a folder, not a regular file";
        // In English whatever the locale: the failure's own text is the log's.
        QTest::newRow("read-only for everyone (0444)") << "readonly"
                                                       << "Permission denied";
    }
    void logThatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString log = folder.filePath(QStringLiteral("collatz.txt"));
        const QString target = folder.filePath(QStringLiteral("target"));
        if (kind == u"link" || kind == u"readonly") {
            QFile file(kind == u"link" ? target : log);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("someone's file\n");
        }
        if (kind == u"link" || kind == u"dangling")
            QVERIFY(QFile::link(target, log));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(log).constData(), 0600), 0);
        else if (kind == u"folder")
            QVERIFY(QDir().mkpath(log));
        else if (kind == u"readonly")
            QCOMPARE(::chmod(QFile::encodeName(log).constData(), 0444), 0);

        // Prepared before the link or FIFO was planted, appended after.
        for (const bool prepare : {true, false}) {
            const QString failure = failureOf([&] {
                return prepare
                    ? PrepareLogFile(log)
                    : AppendLogEntry(log, QDateTime::currentDateTime(), QStringLiteral("27"), 111, Portuguese);
            });
            if (kind == u"readonly" && prepare) {
                QCOMPARE(failure, QStringLiteral("no failure"));
                continue;
            }
            QVERIFY2(failure.contains(u'"' + log + u'"') && failure.contains(message), qPrintable(failure));
        }
        if (kind == u"link")
            QCOMPARE(readAll(target), QByteArray("someone's file\n"));
        if (kind == u"dangling")
            QVERIFY(!QFileInfo::exists(target));
        if (kind == u"readonly") {
            QCOMPARE(readAll(log), QByteArray("someone's file\n"));
            QCOMPARE(modeOf(log), 0444);
        }
    }

    // The date and time under the regional settings of other scripts: ASCII
    // digits, names and signs that Windows-1252 lacks in their plain ASCII
    // forms, never the control byte 0x1A. The real log writer, run in a
    // process of its own under each locale.
    void dateAndTimeUnderOtherLocales_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("firstLine");
        QTest::newRow("Arabic, Egypt") << "ar_EG.UTF-8" << QByteArray("On 14/12/2024 At 4:41:07 PM UTC");
        QTest::newRow("Persian, Iran") << "fa_IR.UTF-8" << QByteArray("On 2024/12/14 At 16:41:07 (UTC)");
        QTest::newRow("Japanese, Japan") << "ja_JP.UTF-8" << QByteArray("On 2024/12/14 At 16:41:07 UTC");
        QTest::newRow("German, Germany") << "de_DE.UTF-8" << QByteArray("On 14.12.24 At 16:41:07 UTC");
        QTest::newRow("Portuguese, Brazil") << "pt_BR.UTF-8" << QByteArray("On 14/12/2024 At 16:41:07 UTC");
        QTest::newRow("Turkish, Turkey") << "tr_TR.UTF-8" << QByteArray("On 14.12.2024 At 16:41:07 UTC");
        QTest::newRow("Korean, South Korea") << "ko_KR.UTF-8" << QByteArray("On 24. 12. 14. At 16:41:07 UTC");
        QTest::newRow("Greek, Greece") << "el_GR.UTF-8" << QByteArray("On 14/12/24 At 4:41:07 PM UTC");
    }
    void dateAndTimeUnderOtherLocales()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, firstLine);
        QTemporaryDir folder;
        const QString log = folder.filePath(QStringLiteral("collatz.txt"));
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), locale);
        environment.insert(QStringLiteral("LANG"), locale);
        environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        writer.setProcessEnvironment(environment);
        writer.start(QStringLiteral(QUILLORA_LOG_WRITER), {log});
        QVERIFY(writer.waitForFinished(60000));
        QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
                 writer.readAllStandardError().constData());
        QCOMPARE(readAll(log), firstLine + "\r\n--> Number entered: 27\r\n--> Total calculations: 111\r\n\r\n");
    }

    void totalsLabel()
    {
        QCOMPARE(
            TotalsText(1, French),
            QStringLiteral(
                "Nombre de calculs effectués: 1\rLe fichier \" collatz.txt \" a été mis à jour sur l'ordinateur."));
    }
};

QTEST_GUILESS_MAIN(LogTest)
#include "tst_log.moc"
