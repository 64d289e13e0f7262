// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProgramFixture.h"
#include "ResultCheck.h"
#include "ShownIn.h"

#include "CaptionButton.h"
#include "CipherFile.h"
#include "DesignedControl.h"
#include "InstallationSettings.h"
#include "Languages.h"
#include "Program.h"
#include "ResultGrid.h"
#include "TAction.h"
#include "uDlgCollatz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>

#include <sys/stat.h>

namespace {

QString shown(QString text)
{
    return text.replace(u'\r', u'\n');
}

const QString SettingsWarning = QStringLiteral("Attention|") + shown(StartWarnings::SettingsMissing);
const QString DatabaseWarning = QStringLiteral("Attention|") + shown(StartWarnings::DatabaseMissing);

} // namespace

class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void firstStartCreatesProtectedSettings()
    {
        Installation app;
        app.installDatabase();
        const ProgramRun run = RunProgramOnce(app.folder(), [](TDlgCollatz *w) {
            Calculate(w, "27");
            CloseWindow(w);
        });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.acted);
        QCOMPARE(run.boxes, QStringList{SettingsWarning});

        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
        QCOMPARE(
            QDir(app.folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("collatz.dll"), QStringLiteral("collatz.ini"), QStringLiteral("collatz.txt")}));
        const QByteArray settings = app.decipher(QStringLiteral("collatz.ini"));
        QVERIFY2(settings.startsWith("[General]\r\nLeft="), settings.constData());
        QVERIFY2(settings.endsWith("\r\nLang=1\r\n"), settings.constData());
        QCOMPARE(app.rowsInProtectedDatabase(), 0);
    }

    // A power cut left 47 whole entries and the first 7 bytes of the 48th:
    // after a start and Calculate, every entry is four lines, its heading
    // first, and the log ends with an empty line.
    void partEntryLeftByAPowerCutIsCut()
    {
        Installation app;
        app.installDatabase();
        const QByteArray entry = "Em 14/12/2024 \xE0s 16:41:07\r\n--> N\xFAmero digitado: 27\r\n"
                                 "--> Total de c\xE1lculos: 111\r\n\r\n";
        const QByteArray whole = entry.repeated(47);
        app.write(QStringLiteral("collatz.txt"), whole + entry.left(7));
        const ProgramRun run = RunProgramOnce(app.folder(), [](TDlgCollatz *w) {
            Calculate(w, "27");
            CloseWindow(w);
        });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.acted);
        const QByteArray log = app.read(QStringLiteral("collatz.txt"));
        QVERIFY2(log.startsWith(whole), log.mid(whole.size() - 20).constData());
        QVERIFY2(log.endsWith("\r\n\r\n"), log.right(40).constData());
        const QList<QByteArray> entries = log.chopped(4).split('\n');
        QCOMPARE(entries.size(), 48 * 4 - 1);
        for (qsizetype line = 0; line < entries.size(); line += 4) {
            QVERIFY2(entries[line].startsWith("Em ") && entries[line].endsWith('\r'), entries[line].constData());
            QVERIFY2(entries[line + 1].startsWith("--> N\xFAmero digitado: "), entries[line + 1].constData());
            QVERIFY2(entries[line + 2].startsWith("--> Total de c\xE1lculos: "), entries[line + 2].constData());
            if (line + 3 < entries.size())
                QCOMPARE(entries[line + 3], QByteArray("\r"));
        }
        QVERIFY(log.endsWith("--> N\xFAmero digitado: 27\r\n--> Total de c\xE1lculos: 111\r\n\r\n"));
    }

    void missingDatabaseEndsWithoutWindow()
    {
        Installation app;
        const ProgramRun run = RunProgramOnce(app.folder());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!run.acted);
        QCOMPARE(run.boxes, (QStringList{SettingsWarning, DatabaseWarning}));
        QVERIFY(QFileInfo(app.path(QStringLiteral("d"))).isDir());
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("collatz.ini"))));
    }

    void settingsThatCannotBeDecipheredEndWithCodeOne()
    {
        Installation app;
        app.installDatabase();
        app.write(QStringLiteral("collatz.ini"), "x");
        QDir().mkpath(app.path(QStringLiteral("d/collatz.dat"))); // the destination cannot be created
        const ProgramRun run = RunProgramOnce(app.folder());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!run.acted);
        QCOMPARE(run.boxes.size(), 1);
        // In the language of the start, Portuguese, the cause too.
        QVERIFY2(run.boxes[0].contains(ShownIn(LanguageNumber::Portuguese,
                                               cannotCreate(app.path(QStringLiteral("d/collatz.dat")), EISDIR))),
                 qPrintable(run.boxes[0]));
    }

    void leftoverWorkFolderIsDecipheredOver()
    {
        Installation app;
        app.installDatabase();
        app.write(QStringLiteral("d/collatz.db"), "left over from a killed run");
        app.write(QStringLiteral("d/collatz.dat"), "[General]\r\nLang=9\r\n");
        const ProgramRun run = RunProgramOnce(app.folder(), [](TDlgCollatz *w) {
            Calculate(w, "6");
            QCOMPARE(Designed<ResultGrid>(w, "JvDBGrid")->model()->rowCount(), 8);
            CloseWindow(w);
        });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.acted);
        QCOMPARE(app.rowsInProtectedDatabase(), 0);
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
    }

    void readOnlySettingsKeepOldProtectedFiles()
    {
        Installation app;
        app.installDatabase();
        const QByteArray oldSettings = "[General]\r\nLeft=0\r\nTop=0\r\nLang=1\r\n";
        app.write(QStringLiteral("plain.ini"), oldSettings);
        QVERIFY_OK(CipherFile(app.path(QStringLiteral("plain.ini")), app.path(QStringLiteral("collatz.ini")),
                              InstallationSettings::DefaultCipherPassword, true));
        QFile::setPermissions(app.path(QStringLiteral("collatz.ini")), QFileDevice::ReadOwner);
        const QByteArray protectedDatabase = app.read(QStringLiteral("collatz.dll"));

        const ProgramRun run = RunProgramOnce(app.folder());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.boxes.size(), 1);
        QVERIFY2(run.boxes[0].contains(ShownIn(LanguageNumber::Portuguese,
                                               cannotCreate(app.path(QStringLiteral("collatz.ini")), EACCES))),
                 qPrintable(run.boxes[0]));
        QCOMPARE(app.decipher(QStringLiteral("collatz.ini")), oldSettings);
        QCOMPARE(app.read(QStringLiteral("collatz.dll")), protectedDatabase);
        QVERIFY(QFileInfo(app.path(QStringLiteral("d/collatz.db"))).isFile());

        // The next start deciphers the old protected copies over the leftovers.
        QFile::setPermissions(app.path(QStringLiteral("collatz.ini")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const ProgramRun again = RunProgramOnce(app.folder());
        QCOMPARE(again.exitCode, 0);
        QVERIFY(again.boxes.isEmpty());
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
    }

    void databaseUnderAnotherPasswordIsReportedAndKept()
    {
        Installation app;
        app.write(QStringLiteral("plain.db"), QByteArray(4096, 'z'));
        QVERIFY_OK(CipherFile(app.path(QStringLiteral("plain.db")), app.path(QStringLiteral("collatz.dll")),
                              QStringLiteral("another password"), true));
        QFile::remove(app.path(QStringLiteral("plain.db")));
        const QByteArray installed = app.read(QStringLiteral("collatz.dll"));
        // The unreadable working copy is removed, so that the end does not
        // encipher it back: that would give the same bytes, in a new file.
        const auto inodeOf = [&app] {
            struct stat info;
            return ::stat(QFile::encodeName(app.path(QStringLiteral("collatz.dll"))).constData(), &info) == 0
                ? info.st_ino
                : ino_t(0);
        };
        const ino_t installedFile = inodeOf();

        const ProgramRun run = RunProgramOnce(app.folder(), [](TDlgCollatz *w) {
            Calculate(w, "27"); // the table cannot be used: said, and nothing breaks
            CloseWindow(w);
        });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.acted);
        // The missing settings, the database, and Calculate refused.
        QCOMPARE(run.boxes.size(), 3);
        QVERIFY2(run.boxes[1].contains(app.path(QStringLiteral("collatz.dll"))), qPrintable(run.boxes[1]));
        QVERIFY2(run.boxes[2].contains(app.path(QStringLiteral("collatz.dll"))), qPrintable(run.boxes[2]));
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("collatz.txt"))));
        QCOMPARE(app.read(QStringLiteral("collatz.dll")), installed);
        QCOMPARE(inodeOf(), installedFile);
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
    }

    void terminationSignalRunsCloseSteps()
    {
        Installation app;
        app.installDatabase();
        const ProgramRun run = RunProgramOnce(app.folder(), [](TDlgCollatz *w) {
            Calculate(w, "27");
            ::raise(SIGTERM);
        });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.acted);
        QVERIFY(QFileInfo(app.path(QStringLiteral("collatz.ini"))).isFile());
        QCOMPARE(app.rowsInProtectedDatabase(), 0);
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
    }

    void languageSurvivesARestart()
    {
        Installation app;
        app.installDatabase();
        const ProgramRun toFrench = RunProgramOnce(app.folder(), [](TDlgCollatz *w) {
            Designed<TAction>(w, LanguageOf(LanguageNumber::French).action)->trigger();
            CloseWindow(w);
        });
        QCOMPARE(toFrench.exitCode, 0);
        QVERIFY(app.decipher(QStringLiteral("collatz.ini")).endsWith("\r\nLang=5\r\n"));

        QString closeCaption;
        bool frenchDisabled = false;
        const ProgramRun again = RunProgramOnce(app.folder(), [&](TDlgCollatz *w) {
            closeCaption = Designed<CaptionButton>(w, "btnClose")->text();
            frenchDisabled = !Designed<TAction>(w, LanguageOf(LanguageNumber::French).action)->isEnabled();
            CloseWindow(w);
        });
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(closeCaption, QStringLiteral("Sortir"));
        QVERIFY(frenchDisabled);
    }

    // The root of trust of updates: one key as before, more keys with a
    // threshold, or nothing at all when any of it cannot be used (never
    // fewer keys or a lower threshold than written).
    void updateRootSettings_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("problem");
        const QByteArray a(64, 'a'), b(64, 'b'), c(64, 'c');
        QTest::newRow("none") << QByteArray() << 0 << 1 << 1 << QString();
        QTest::newRow("one public key") << "UpdatePublicKey=" + a << 1 << 1 << 1 << QString();
        QTest::newRow("root keys, threshold, number")
            << "UpdateRootKeys=" + a + " " + b + "," + c + "\nUpdateRootThreshold=2\nUpdateRootNumber=3" << 3 << 2 << 3
            << QString();
        QTest::newRow("public key among the root keys")
            << "UpdatePublicKey=" + a + "\nUpdateRootKeys=" + a + " " + b << 2 << 1 << 1 << QString();
        QTest::newRow("a root key too short")
            << "UpdateRootKeys=" + a + " abc" << 0 << 1 << 1 << QStringLiteral("UpdateRootKeys is not a list of keys");
        QTest::newRow("threshold above the keys") << "UpdateRootKeys=" + a + "\nUpdateRootThreshold=2" << 0 << 1 << 1
                                                  << QStringLiteral("UpdateRootThreshold \"2\"");
        QTest::newRow("threshold 0") << "UpdatePublicKey=" + a + "\nUpdateRootThreshold=0" << 0 << 1 << 1
                                     << QStringLiteral("UpdateRootThreshold \"0\"");
        QTest::newRow("number not a number") << "UpdatePublicKey=" + a + "\nUpdateRootNumber=two" << 0 << 1 << 1
                                             << QStringLiteral("UpdateRootNumber \"two\"");
    }
    void updateRootSettings()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, keys);
        QFETCH(int, threshold);
        QFETCH(int, number);
        QFETCH(QString, problem);
        Installation app;
        app.write(QStringLiteral("quillora.conf"), "[Installation]\n" + settings + "\n");
        const InstallationSettings loaded = InstallationSettings::load(app.folder());
        QCOMPARE(loaded.updateRootKeys.size(), keys);
        QCOMPARE(loaded.updateRootThreshold, threshold);
        QCOMPARE(loaded.updateRootNumber, quint64(number));
        QCOMPARE(loaded.problems.size(), problem.isEmpty() ? 0 : 1);
        if (!problem.isEmpty())
            QVERIFY2(loaded.problems[0].english().contains(problem), qPrintable(loaded.problems[0].english()));
    }

    void unusableInstallationSettingsAreNamed()
    {
        Installation app;
        app.write(QStringLiteral("quillora.conf"), "[Installation]\nUpdateTimeout=soon\n");
        const InstallationSettings settings = InstallationSettings::load(app.folder());
        QCOMPARE(settings.updateTimeoutSeconds, 15);
        QCOMPARE(settings.problems.size(), 1);
        QVERIFY(settings.problems[0].english().contains(QStringLiteral("UpdateTimeout \"soon\"")));
        QCOMPARE(settings.cipherPassword, InstallationSettings::DefaultCipherPassword);
    }
};

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
