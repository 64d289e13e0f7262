// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProgramFixture.h"
#include "ResultCheck.h"
#include "ShownIn.h"

#include "CipherFile.h"
#include "InstallationSettings.h"
#include "Program.h"
#include "uDlgCollatz.h"

#include "CaptionButton.h"
#include "DesignedControl.h"
#include "Languages.h"
#include "ResultGrid.h"
#include "TAction.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <csignal>

namespace {

QString shown(QString text)
{
    return text.replace(u'\r', u'\n');
}

const QString SettingsWarning = QStringLiteral("Attention|") + shown(StartWarnings::SettingsMissing);
const QString DatabaseWarning = QStringLiteral("Attention|") + shown(StartWarnings::DatabaseMissing);

void closeWindow(TDlgCollatz *window)
{
    Designed<CaptionButton>(window, "btnClose")->click();
}

void calculate(TDlgCollatz *window, const char *number)
{
    QTest::keyClicks(Designed<QLineEdit>(window, "edtNumero"), QLatin1String(number));
    Designed<CaptionButton>(window, "btnCalc")->click();
}

} // namespace

class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void firstStartCreatesProtectedSettings()
    {
        Installation app;
        app.installDatabase();
        ModalAnswerer answerer;
        MainWindowDriver driver([](TDlgCollatz *w) {
            calculate(w, "27");
            closeWindow(w);
        });
        QCOMPARE(RunProgram(app.folder()), 0);
        QVERIFY(driver.acted);
        QCOMPARE(answerer.seen, QStringList{SettingsWarning});

        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
        QCOMPARE(
            QDir(app.folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("collatz.dll"), QStringLiteral("collatz.ini"), QStringLiteral("collatz.txt")}));
        const QByteArray settings = app.decipher(QStringLiteral("collatz.ini"));
        QVERIFY2(settings.startsWith("[General]\r\nLeft="), settings.constData());
        QVERIFY2(settings.endsWith("\r\nLang=1\r\n"), settings.constData());
        QCOMPARE(app.rowsInProtectedDatabase(), 0);
    }

    void missingDatabaseEndsWithoutWindow()
    {
        Installation app;
        ModalAnswerer answerer;
        MainWindowDriver driver(closeWindow);
        QCOMPARE(RunProgram(app.folder()), 0);
        QVERIFY(!driver.acted);
        QCOMPARE(answerer.seen, (QStringList{SettingsWarning, DatabaseWarning}));
        QVERIFY(QFileInfo(app.path(QStringLiteral("d"))).isDir());
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("collatz.ini"))));
    }

    void settingsThatCannotBeDecipheredEndWithCodeOne()
    {
        Installation app;
        app.installDatabase();
        app.write(QStringLiteral("collatz.ini"), "x");
        QDir().mkpath(app.path(QStringLiteral("d/collatz.dat"))); // the destination cannot be created
        ModalAnswerer answerer;
        MainWindowDriver driver(closeWindow);
        QCOMPARE(RunProgram(app.folder()), 1);
        QVERIFY(!driver.acted);
        QCOMPARE(answerer.seen.size(), 1);
        // In the language of the start, Portuguese, the cause too.
        QVERIFY2(answerer.seen[0].contains(ShownIn(LanguageNumber::Portuguese,
                                                   cannotCreate(app.path(QStringLiteral("d/collatz.dat")), EISDIR))),
                 qPrintable(answerer.seen[0]));
    }

    void leftoverWorkFolderIsDecipheredOver()
    {
        Installation app;
        app.installDatabase();
        app.write(QStringLiteral("d/collatz.db"), "left over from a killed run");
        app.write(QStringLiteral("d/collatz.dat"), "[General]\r\nLang=9\r\n");
        ModalAnswerer answerer;
        MainWindowDriver driver([](TDlgCollatz *w) {
            calculate(w, "6");
            QCOMPARE(Designed<ResultGrid>(w, "JvDBGrid")->model()->rowCount(), 8);
            closeWindow(w);
        });
        QCOMPARE(RunProgram(app.folder()), 0);
        QVERIFY(driver.acted);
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

        ModalAnswerer answerer;
        MainWindowDriver driver(closeWindow);
        QCOMPARE(RunProgram(app.folder()), 0);
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY2(answerer.seen[0].contains(ShownIn(LanguageNumber::Portuguese,
                                                   cannotCreate(app.path(QStringLiteral("collatz.ini")), EACCES))),
                 qPrintable(answerer.seen[0]));
        QCOMPARE(app.decipher(QStringLiteral("collatz.ini")), oldSettings);
        QCOMPARE(app.read(QStringLiteral("collatz.dll")), protectedDatabase);
        QVERIFY(QFileInfo(app.path(QStringLiteral("d/collatz.db"))).isFile());

        // The next start deciphers the old protected copies over the leftovers.
        QFile::setPermissions(app.path(QStringLiteral("collatz.ini")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ModalAnswerer again;
        MainWindowDriver closer(closeWindow);
        QCOMPARE(RunProgram(app.folder()), 0);
        QVERIFY(again.seen.isEmpty());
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

        ModalAnswerer answerer;
        MainWindowDriver driver([](TDlgCollatz *w) {
            calculate(w, "27"); // the table cannot be used, but nothing breaks
            closeWindow(w);
        });
        QCOMPARE(RunProgram(app.folder()), 0);
        QVERIFY(driver.acted);
        QCOMPARE(answerer.seen.size(), 2); // the missing settings, then the database
        QVERIFY2(answerer.seen[1].contains(app.path(QStringLiteral("collatz.dll"))), qPrintable(answerer.seen[1]));
        QCOMPARE(app.read(QStringLiteral("collatz.dll")), installed);
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
    }

    void terminationSignalRunsCloseSteps()
    {
        Installation app;
        app.installDatabase();
        ModalAnswerer answerer;
        MainWindowDriver driver([](TDlgCollatz *w) {
            calculate(w, "27");
            ::raise(SIGTERM);
        });
        QCOMPARE(RunProgram(app.folder()), 0);
        QVERIFY(driver.acted);
        QVERIFY(QFileInfo(app.path(QStringLiteral("collatz.ini"))).isFile());
        QCOMPARE(app.rowsInProtectedDatabase(), 0);
        QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("d"))));
    }

    void languageSurvivesARestart()
    {
        Installation app;
        app.installDatabase();
        ModalAnswerer answerer;
        MainWindowDriver toFrench([](TDlgCollatz *w) {
            Designed<TAction>(w, LanguageOf(LanguageNumber::French).action)->trigger();
            closeWindow(w);
        });
        QCOMPARE(RunProgram(app.folder()), 0);
        QVERIFY(app.decipher(QStringLiteral("collatz.ini")).endsWith("\r\nLang=5\r\n"));

        QString closeCaption;
        bool frenchDisabled = false;
        MainWindowDriver again([&](TDlgCollatz *w) {
            closeCaption = Designed<CaptionButton>(w, "btnClose")->text();
            frenchDisabled = !Designed<TAction>(w, LanguageOf(LanguageNumber::French).action)->isEnabled();
            closeWindow(w);
        });
        QCOMPARE(RunProgram(app.folder()), 0);
        QCOMPARE(closeCaption, QStringLiteral("Sortir"));
        QVERIFY(frenchDisabled);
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
