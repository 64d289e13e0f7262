// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WindowFixture.h"

#include "CaptionButton.h"
#include "CaptionedMenu.h"
#include "DBNavigator.h"
#include "DesignedControl.h"
#include "ErrorReport.h"
#include "Languages.h"
#include "ModalAnswerer.h"
#include "ProgramTranslators.h"
#include "ResultChart.h"
#include "ResultGrid.h"
#include "SystemCause.h"
#include "TAction.h"
#include "siLangDispatcher.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <cerrno>

namespace {

// The Language menu's entry that chooses a language.
TAction *languageAction(const QObject *window, int language)
{
    return Designed<TAction>(window, LanguageOf(LanguageNumber(language)).action);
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
        QTest::newRow("Portuguese") << 1
                                    << QStringList{
                                           QStringLiteral("<--- Calcular"),
                                           QStringLiteral("Ajuda"),
                                           QStringLiteral("máximo 9 dígitos"),
                                           QStringLiteral("primeiro"),
                                           QStringLiteral("passo"),
                                           QStringLiteral("valor"),
                                           QStringLiteral("Foi actualizado o ficheiro ''collatz.txt'' no computador.")};
        QTest::newRow("German") << 2
                                << QStringList{QStringLiteral("<--- Berechnung"),
                                               QStringLiteral("Hilfe"),
                                               QStringLiteral("maximal 9 Stellen"),
                                               QStringLiteral("erste"),
                                               QStringLiteral("Schritt"),
                                               QStringLiteral("Wert"),
                                               QStringLiteral(
                                                   "Die Datei '' collatz.txt '' wurde auf dem Computer aktualisiert.")};
        QTest::newRow("English") << 3
                                 << QStringList{
                                        QStringLiteral("<--- Calculate"),
                                        QStringLiteral("Help"),
                                        QStringLiteral("maximum 9 digits"),
                                        QStringLiteral("first"),
                                        QStringLiteral("step"),
                                        QStringLiteral("value"),
                                        QStringLiteral("The file '' collatz.txt '' was updated on the computer.")};
        QTest::newRow("Spanish") << 4
                                 << QStringList{
                                        QStringLiteral("<--- Calcular"),
                                        QStringLiteral("Ayuda"),
                                        QStringLiteral("máximo 9 dígitos"),
                                        QStringLiteral("primero"),
                                        QStringLiteral("paso"),
                                        QStringLiteral("valor"),
                                        QStringLiteral("El archivo '' collatz.txt '' se actualizó en la computadora.")};
        QTest::newRow("French") << 5
                                << QStringList{QStringLiteral("<--- Calculer"),
                                               QStringLiteral("Aide"),
                                               QStringLiteral("9 chiffres maximum"),
                                               QStringLiteral("première"),
                                               QStringLiteral("étape"),
                                               QStringLiteral("valeur"),
                                               QStringLiteral(
                                                   "Le fichier \" collatz.txt \" a été mis à jour sur l'ordinateur.")};
        QTest::newRow("Italian") << 6
                                 << QStringList{
                                        QStringLiteral("<--- Calcolare"),
                                        QStringLiteral("Aiuto"),
                                        QStringLiteral("massimo 9 cifre"),
                                        QStringLiteral("primo"),
                                        QStringLiteral("passo"),
                                        QStringLiteral("valore"),
                                        QStringLiteral("Il file \"collatz.txt\" è stato aggiornato sul computer.")};
    }
    void mainWindowSwitches()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        WindowFixture f;
        TDlgCollatz *w = f.window.get();
        const auto shown = [w] {
            return QStringList{Designed<CaptionButton>(w, "btnCalc")->text(),
                               Designed<CaptionedMenu>(w, "ajuda1")->Caption(),
                               Designed<QLineEdit>(w, "edtNumero")->toolTip(),
                               Designed<DBNavigator>(w, "DBNavigator")->button(DBNavigator::First)->toolTip(),
                               Designed<ResultGrid>(w, "JvDBGrid")->model()->headerData(0, Qt::Horizontal).toString(),
                               Designed<ResultChart>(w, "DBChart")->LeftAxisTitle(),
                               w->MessageList().value(5)};
        };
        // First to a language whose every text differs from this row's, so
        // that the switch under test has to change each of them.
        const int away = language == 2 ? 3 : 2;
        languageAction(w, away)->trigger();
        QCOMPARE(int(f.siLangDispatcher->ActiveLanguage()), away);
        const QStringList before = shown();
        for (qsizetype n = 0; n < texts.size(); ++n)
            QVERIFY2(before[n] != texts[n], qPrintable(before[n]));
        languageAction(w, language)->trigger();

        QCOMPARE(int(f.siLangDispatcher->ActiveLanguage()), language);
        QCOMPARE(w->windowTitle(), QStringLiteral("Quillora"));
        QCOMPARE(shown(), texts);
        QVERIFY(w->menuBar()->actions()[2]->text().remove(u'&') == texts[1]);
        QCOMPARE(w->MessageList().size(), 13);
        QCOMPARE(qobject_cast<TAction *>(Designed<CaptionedMenu>(w, "idioma1")->actions().first())->Caption(),
                 QStringLiteral("Deutsch"));
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(languageAction(w, n)->isEnabled(), n != language);
        QCOMPARE(w->findChild<QObject *>(QStringLiteral("WebUpdateWizard"))->property("Caption").toString(),
                 QStringLiteral("New version available"));
    }

    // The titles of the grid's columns and of the chart's axes, reached by
    // their table paths, in every language.
    void gridAndChartTitles_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("titles"); // three columns, bottom axis, left axis
        QTest::newRow("Portuguese") << 1
                                    << QStringList{QStringLiteral("passo"), QStringLiteral("cálculo"),
                                                   QStringLiteral("valor"), QStringLiteral("passo"),
                                                   QStringLiteral("valor")};
        QTest::newRow("German") << 2
                                << QStringList{QStringLiteral("Schritt"), QStringLiteral("Berechnung"),
                                               QStringLiteral("Wert"), QStringLiteral("Schritt"),
                                               QStringLiteral("Wert")};
        QTest::newRow("English") << 3
                                 << QStringList{QStringLiteral("step"), QStringLiteral("calculation"),
                                                QStringLiteral("value"), QStringLiteral("step"),
                                                QStringLiteral("value")};
        QTest::newRow("Spanish") << 4
                                 << QStringList{QStringLiteral("paso"), QStringLiteral("cálculo"),
                                                QStringLiteral("valor"), QStringLiteral("paso"),
                                                QStringLiteral("valor")};
        QTest::newRow("French") << 5
                                << QStringList{QStringLiteral("étape"), QStringLiteral("calcul"),
                                               QStringLiteral("valeur"), QStringLiteral("étape"),
                                               QStringLiteral("valeur")};
        QTest::newRow("Italian") << 6
                                 << QStringList{QStringLiteral("passo"), QStringLiteral("calcolo"),
                                                QStringLiteral("valore"), QStringLiteral("passo"),
                                                QStringLiteral("valore")};
    }
    void gridAndChartTitles()
    {
        QFETCH(int, language);
        QFETCH(QStringList, titles);
        WindowFixture f;
        f.siLangDispatcher->setActiveLanguage(language == 1 ? 2 : 1); // the designed texts are Portuguese
        f.siLangDispatcher->setActiveLanguage(language);
        const auto *grid = f.grid();
        const auto *chart = f.chart();
        QStringList shown;
        for (int column = 0; column < 3; ++column)
            shown << grid->model()->headerData(column, Qt::Horizontal).toString();
        shown << chart->BottomAxisTitle() << chart->LeftAxisTitle();
        QCOMPARE(shown, titles);
        // Screen readers name the chart by its axes until it has a title.
        QCOMPARE(chart->accessibleName(), titles[4] + QStringLiteral(" / ") + titles[3]);
    }

    void messagesFollowTheLanguageOfTheirMoment()
    {
        WindowFixture f;
        f.calculate(QStringLiteral("2"));
        languageAction(f.window.get(), 3)->trigger();
        // A switch alone changes neither the totals nor the chart title.
        QVERIFY(f.chart()->Title().startsWith(QStringLiteral("Gráfico para o número")));
        f.calculate(QStringLiteral("2"));
        QCOMPARE(f.chart()->Title(), QStringLiteral("Graph for number 2"));
        QFile log(f.logPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray bytes = log.readAll();
        QVERIFY(bytes.contains("--> N\xFAmero digitado: 2\r\n"));
        QVERIFY(bytes.contains("--> Number entered: 2\r\n"));
    }

    void numbersOutsideTheLanguagesChangeNothing()
    {
        WindowFixture f;
        languageAction(f.window.get(), 5)->trigger();
        for (int n : {0, 7, 5, -1})
            f.siLangDispatcher->setActiveLanguage(n);
        QCOMPARE(f.siLangDispatcher->ActiveLanguage(), LanguageNumber::French);
        QCOMPARE(f.siLangDispatcher->Language(), QStringLiteral("FRANÇAIS"));
        QCOMPARE(Designed<CaptionButton>(f.window.get(), "btnClose")->text(), QStringLiteral("Sortir"));
    }

    // Qt's own texts follow the Language menu with the program's messages:
    // the entry field's menu (European Portuguese words for Portuguese), as
    // the error boxes do.
    void qtTextsFollowTheLanguage_data()
    {
        QTest::addColumn<LanguageNumber>("language");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("box");
        QTest::newRow("Portuguese") << LanguageNumber::Portuguese
                                    << QStringList{QStringLiteral("&Anular"), QStringLiteral("Cor&tar"),
                                                   QStringLiteral("Eliminar"), QStringLiteral("Seleccionar tudo")}
                                    << "Não é possível criar o ficheiro \"x\". É uma pasta.";
        QTest::newRow("German") << LanguageNumber::German
                                << QStringList{QStringLiteral("&Rückgängig"), QStringLiteral("&Ausschneiden"),
                                               QStringLiteral("Löschen"), QStringLiteral("Alles auswählen")}
                                << "Die Datei „x“ kann nicht erstellt werden. Ist ein Ordner.";
        QTest::newRow("English") << LanguageNumber::English
                                 << QStringList{QStringLiteral("&Undo"), QStringLiteral("Cu&t"),
                                                QStringLiteral("Delete"), QStringLiteral("Select All")}
                                 << "Cannot create file \"x\". Is a directory.";
    }
    void qtTextsFollowTheLanguage()
    {
        QFETCH(LanguageNumber, language);
        QFETCH(QStringList, menu);
        QFETCH(QString, box);
        WindowFixture f;
        ProgramTranslators translators;
        translators.follow(f.siLangDispatcher.get());
        f.siLangDispatcher->setActiveLanguage(LanguageNumber::Italian); // a switch away and back
        f.siLangDispatcher->setActiveLanguage(language);

        const std::unique_ptr<QMenu> contextMenu(f.entry()->createStandardContextMenu());
        QStringList shown;
        for (const QAction *action : contextMenu->actions())
            shown << action->text().section(u'\t', 0, 0); // without the shortcut
        for (const QString &text : std::as_const(menu))
            QVERIFY2(shown.contains(text), qPrintable(shown.join(u'|')));

        ModalAnswerer answerer;
        ShowErrorBox(Message("Cannot create file \"%1\". %2.").arg(QStringLiteral("x")).arg(SystemCause(EISDIR)),
                     f.window.get());
        QCOMPARE(answerer.seen, QStringList{QApplication::applicationName() + u'|' + box});
    }
};

QTEST_MAIN(LanguagesTest)
#include "tst_languages.moc"
