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
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

void calculate(TDlgCollatz *window, const char *number)
{
    Designed<QLineEdit>(window, "edtNumero")->clear();
    QTest::keyClicks(Designed<QLineEdit>(window, "edtNumero"), QLatin1String(number));
    Designed<CaptionButton>(window, "btnCalc")->click();
}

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
    void boxSpeaksTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<LanguageNumber>("language");
        for (const auto &[name, language] :
             {std::pair{"German", LanguageNumber::German}, std::pair{"French", LanguageNumber::French}}) {
            QTest::addRow("log is a folder, %s", name) << "log" << language;
            QTest::addRow("no printing module, %s", name) << "print" << language;
            QTest::addRow("settings that cannot be saved, %s", name) << "settings" << language;
        }
    }
    void boxSpeaksTheUsersLanguage()
    {
        QFETCH(QString, failure);
        QFETCH(LanguageNumber, language);
        Installation app;
        app.installDatabase();
        app.installSettings(settingsIn(language));
        const QString log = app.path(QStringLiteral("collatz.txt"));
        if (failure == u"log")
            QDir().mkpath(log);
        QTemporaryDir noModules;
        const QString modules = ProgramModuleFolder();

        ModalAnswerer answerer;
        MainWindowDriver driver([&](TDlgCollatz *w) {
            calculate(w, "27");
            if (failure == u"print") {
                SetProgramModuleFolder(noModules.path());
                Designed<CaptionButton>(w, "brnPrintGraph")->click();
                SetProgramModuleFolder(modules);
            } else if (failure == u"settings") {
                // The working copy of the settings cannot be replaced.
                QFile::remove(app.path(QStringLiteral("d/collatz.dat")));
                QDir().mkpath(app.path(QStringLiteral("d/collatz.dat")));
            }
            Designed<CaptionButton>(w, "btnClose")->click();
        });
        QCOMPARE(RunProgram(app.folder()), 0);
        QVERIFY(driver.acted);
        QVERIFY(!answerer.seen.isEmpty());
        const QString seen = answerer.seen[0];

        QString expected;
        if (failure == u"log")
            expected = ShownIn(language,
                               Message("The log \"%1\" is %2, not a regular file. The program writes its log only "
                                       "into a regular file and never follows a link; move it away and "
                                       "calculate again.")
                                   .arg(log)
                                   .arg(Message("a folder")));
        else if (failure == u"print")
            expected = ShownIn(language,
                               Message("The chart cannot be printed: the program's printing module could not be "
                                       "loaded (%1).")
                                   .arg(QString()))
                           .section(u'(', 0, 0);
        else
            expected = ShownIn(language,
                               Message("Unable to write to %1. %2")
                                   .arg(app.path(QStringLiteral("d/collatz.dat")))
                                   .arg(SystemCause(EISDIR)));
        QVERIFY2(seen.contains(expected), qPrintable(seen + QLatin1String(" // expected: ") + expected));
        QVERIFY2(!seen.contains(ShownIn(LanguageNumber::English, Message("Is a directory"))), qPrintable(seen));
    }
};

QTEST_MAIN(FailureTextsTest)
#include "tst_failuretexts.moc"
