// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProgramFixture.h"
#include "ShownIn.h"

#include "CaptionButton.h"
#include "DesignedControl.h"
#include "Program.h"
#include "ProgramModule.h"
#include "uDlgCollatz.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

namespace {

QByteArray settingsIn(LanguageNumber language)
{
    return "[General]\r\nLeft=0\r\nTop=0\r\nLang=" + QByteArray::number(int(language)) + "\r\n";
}

} // namespace

// Failures as a user meets them in the real program, in languages other
// than English: each box holds the row of the active language, its cause in
// that language too.
class FailureTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void logThatIsAFolder_data() { languageRows(); }
    void logThatIsAFolder()
    {
        QFETCH(LanguageNumber, language);
        const QString log = m_app->path(QStringLiteral("collatz.txt"));
        QDir().mkpath(log);
        checkFirstBox([](TDlgCollatz *) {},
                      ShownIn(language,
                              Message("The log \"%1\" is %2, not a regular file. The program writes its log "
                                      "only into a regular file and never follows a link; move it away and "
                                      "calculate again.")
                                  .arg(log)
                                  .arg(Message("a folder"))));
    }

    void noPrintingModule_data() { languageRows(); }
    void noPrintingModule()
    {
        QFETCH(LanguageNumber, language);
        QTemporaryDir noModules;
        const QString modules = ProgramModuleFolder();
        checkFirstBox(
            [&](TDlgCollatz *w) {
                SetProgramModuleFolder(noModules.path());
                Designed<CaptionButton>(w, "brnPrintGraph")->click();
                SetProgramModuleFolder(modules);
            },
            ShownIn(language,
                    Message("The chart cannot be printed: the program's printing module cannot be "
                            "loaded (%1).")
                        .arg(QString()))
                .section(u'(', 0, 0));
    }

    void settingsThatCannotBeSaved_data() { languageRows(); }
    void settingsThatCannotBeSaved()
    {
        QFETCH(LanguageNumber, language);
        const QString settings = m_app->path(QStringLiteral("d/collatz.dat"));
        checkFirstBox(
            [&](TDlgCollatz *) {
                // The working copy of the settings cannot be replaced.
                QFile::remove(settings);
                QDir().mkpath(settings);
            },
            ShownIn(language, Message("Unable to write to %1. %2.").arg(settings).arg(SystemCause(EISDIR))));
    }

    // Each test runs on an installation of its own, in the row's language.
    void init()
    {
        QFETCH(LanguageNumber, language);
        m_app.emplace();
        m_app->installDatabase();
        m_app->installSettings(settingsIn(language));
    }
    void cleanup() { m_app.reset(); }

private:
    static void languageRows()
    {
        QTest::addColumn<LanguageNumber>("language");
        QTest::newRow("German") << LanguageNumber::German;
        QTest::newRow("French") << LanguageNumber::French;
    }

    // Runs the program, which calculates 27, does what fail does and is
    // closed: the first box it shows holds expected, and no English cause.
    void checkFirstBox(const std::function<void(TDlgCollatz *)> &fail, const QString &expected)
    {
        const ProgramRun run = RunProgramOnce(m_app->folder(), [&](TDlgCollatz *w) {
            Calculate(w, "27");
            fail(w);
            CloseWindow(w);
        });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.acted);
        QVERIFY(!run.boxes.isEmpty());
        const QString seen = run.boxes[0];
        QVERIFY2(seen.contains(expected), qPrintable(seen + QLatin1String(" // expected: ") + expected));
        QVERIFY2(!seen.contains(ShownIn(LanguageNumber::English, Message("Is a directory"))), qPrintable(seen));
    }

    std::optional<Installation> m_app;
};

QTEST_MAIN(FailureTextsTest)
#include "tst_failuretexts.moc"
