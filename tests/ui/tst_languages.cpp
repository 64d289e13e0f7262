// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WindowFixture.h"

#include "CaptionedMenu.h"
#include "DBNavigator.h"
#include "ResultChart.h"
#include "ResultGrid.h"
#include "TAction.h"
#include "siLangDispatcher.h"

#include <QMenuBar>
#include <QToolButton>

namespace {

// Menu position of each language's entry (Deutsch ... Português).
int menuIndex(int language)
{
    return language == 1 ? 5 : language - 2;
}

} // namespace

class LanguagesTest : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowSwitches_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts"); // Calculate, Help menu, hint, navigator, column, axis, item 5
        QTest::newRow("Portuguese") << 1 << QStringList{"<--- Calcular", "Ajuda", "máximo 9 dígitos", "primeiro", "passo",
                                                        "valor", "Foi actualizado o ficheiro ''collatz.txt'' no computador."};
        QTest::newRow("German") << 2 << QStringList{"<--- Berechnung", "Hilfe", "maximal 9 Stellen", "erste", "Schritt",
                                                    "Wert", "Die Datei '' collatz.txt '' wurde auf dem Computer aktualisiert."};
        QTest::newRow("English") << 3 << QStringList{"<--- Calculate", "Help", "maximum 9 digits", "first", "step", "value",
                                                     "The file '' collatz.txt '' was updated on the computer."};
        QTest::newRow("Spanish") << 4 << QStringList{"<--- Calcular", "Ayuda", "máximo 9 dígitos", "primero", "paso", "valor",
                                                     "El archivo '' collatz.txt '' se actualizó en la computadora."};
        QTest::newRow("French") << 5 << QStringList{"<--- Calculer", "Aide", "9 chiffres maximum", "première", "étape",
                                                    "valeur", "Le fichier \" collatz.txt \" a été mis à jour sur l'ordinateur."};
        QTest::newRow("Italian") << 6 << QStringList{"<--- Calcolare", "Aiuto", "massimo 9 cifre", "primo", "passo", "valore",
                                                     "Il file \"collatz.txt\" è stato aggiornato sul computer."};
    }
    void mainWindowSwitches()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        WindowFixture f;
        TDlgCollatz *w = f.window.get();
        if (language == 1) // from another language back to the designed one
            w->languageActions[menuIndex(2)]->trigger();
        w->languageActions[menuIndex(language)]->trigger();

        QCOMPARE(int(f.siLangDispatcher->ActiveLanguage()), language);
        QCOMPARE(w->windowTitle(), QStringLiteral("Quillora"));
        QCOMPARE(w->btnCalc->text(), texts[0]);
        QCOMPARE(w->ajuda1->Caption(), texts[1]);
        QVERIFY(w->menuBar()->actions()[2]->text().remove(u'&') == texts[1]);
        QCOMPARE(w->edtNumero->toolTip(), texts[2]);
        QCOMPARE(w->dbNavigator->button(DBNavigator::First)->toolTip(), texts[3]);
        QCOMPARE(w->JvDBGrid->model()->headerData(0, Qt::Horizontal).toString(), texts[4]);
        QCOMPARE(w->DBChart->LeftAxisTitle(), texts[5]);
        QCOMPARE(w->MessageList().size(), 13);
        QCOMPARE(w->MessageList()[5], texts[6]);
        QCOMPARE(w->languageActions[0]->Caption(), QStringLiteral("Deutsch"));
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(w->languageActions[menuIndex(n)]->isEnabled(), n != language);
        QCOMPARE(w->findChild<QObject *>(QStringLiteral("WebUpdateWizard"))->property("Caption").toString(),
                 QStringLiteral("New version available"));
    }

    void messagesFollowTheLanguageOfTheirMoment()
    {
        WindowFixture f;
        f.calculate(QStringLiteral("2"));
        f.window->languageActions[menuIndex(3)]->trigger();
        // A switch alone changes neither the totals nor the chart title.
        QVERIFY(f.window->DBChart->Title().startsWith(QStringLiteral("Gráfico para o número")));
        f.calculate(QStringLiteral("2"));
        QCOMPARE(f.window->DBChart->Title(), QStringLiteral("Graph for number 2"));
        QFile log(f.logPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray bytes = log.readAll();
        QVERIFY(bytes.contains("--> N\xFAmero digitado: 2\r\n"));
        QVERIFY(bytes.contains("--> Number entered: 2\r\n"));
    }

    void numbersOutsideTheLanguagesChangeNothing()
    {
        WindowFixture f;
        f.window->languageActions[menuIndex(5)]->trigger();
        for (int n : {0, 7, 5, -1})
            f.siLangDispatcher->setActiveLanguage(n);
        QCOMPARE(f.siLangDispatcher->ActiveLanguage(), LanguageNumber::French);
        QCOMPARE(f.siLangDispatcher->Language(), QStringLiteral("FRANÇAIS"));
        QCOMPARE(f.window->btnClose->text(), QStringLiteral("Sortir"));
    }
};

QTEST_MAIN(LanguagesTest)
#include "tst_languages.moc"
