// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WindowFixture.h"

#include "AccessLetters.h"
#include "CaptionButton.h"
#include "CaptionLabel.h"
#include "CaptionedMenu.h"
#include "DBNavigator.h"
#include "DesignedControl.h"
#include "FocusMark.h"
#include "Languages.h"
#include "ModalAnswerer.h"
#include "ResultChart.h"
#include "ResultGrid.h"
#include "ResultTableModel.h"
#include "TAction.h"
#include "siLangDispatcher.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>

#include <csignal>
#include <sys/resource.h>

class MainWindowTest : public QObject
{
    Q_OBJECT

    static bool cleared(const WindowFixture &f)
    {
        return !f.dm->FDtblNumero()->isOpen()
            && Designed<ResultGrid>(f.window.get(), "JvDBGrid")->model()->rowCount() == 0
            && Designed<ResultChart>(f.window.get(), "DBChart")->pointCount() == 0
            && Designed<ResultChart>(f.window.get(), "DBChart")->Title().isEmpty()
            && Designed<CaptionLabel>(f.window.get(), "lblTotal")->Caption().isEmpty();
    }

    static QList<bool> navigatorState(const WindowFixture &f)
    {
        QList<bool> state;
        for (int n = 0; n < DBNavigator::ButtonCount; ++n)
            state << Designed<DBNavigator>(f.window.get(), "DBNavigator")->button(DBNavigator::Button(n))->isEnabled();
        return state;
    }

    // The rows the grid's indicator marks.
    static QList<int> markedRows(const WindowFixture &f)
    {
        QList<int> marked;
        const QAbstractItemModel *model = Designed<ResultGrid>(f.window.get(), "JvDBGrid")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (!model->headerData(row, Qt::Vertical).toString().isEmpty())
                marked << row;
        return marked;
    }

private slots:
    void layoutAtDesignedSize()
    {
        WindowFixture f;
        TDlgCollatz *w = f.window.get();
        QCOMPARE(w->centralWidget()->size(), QSize(667, 647));
        QCOMPARE(Designed<QWidget>(w, "pnlTop")->geometry(), QRect(0, 0, 667, 268));
        QCOMPARE(Designed<QWidget>(w, "pnlRight")->geometry(), QRect(432, 0, 235, 268));
        QCOMPARE(Designed<ResultChart>(w, "DBChart")->geometry(), QRect(0, 258, 667, 389));
        QCOMPARE(Designed<ResultGrid>(w, "JvDBGrid")->geometry(), QRect(6, 23, 417, 203));
        QCOMPARE(Designed<QLineEdit>(w, "edtNumero")->geometry(), QRect(14, 23, 105, 22));
        QCOMPARE(Designed<CaptionButton>(w, "btnClose")->geometry(), QRect(121, 233, 105, 25));
        QCOMPARE(Designed<DBNavigator>(w, "DBNavigator")->geometry(), QRect(335, 233, 88, 25));
        QCOMPARE(Designed<CaptionLabel>(w, "lblResults")->pos(), QPoint(6, 5));
        // A wider and taller window: the panel keeps its height, the chart its
        // height at the bottom, both take the width.
        w->resize(w->width() + 100, w->height() + 50);
        QTRY_COMPARE(Designed<QWidget>(w, "pnlTop")->geometry(), QRect(0, 0, 767, 268));
        QCOMPARE(Designed<ResultChart>(w, "DBChart")->geometry(), QRect(0, 308, 767, 389));
        QCOMPARE(Designed<QWidget>(w, "pnlLeft")->width(), 432);
    }

    // Tab goes round the controls in the designed order, the chart first.
    void tabFollowsTheDesignedOrder()
    {
        WindowFixture f;
        f.calculate(QStringLiteral("27")); // every button enabled
        QApplication::setActiveWindow(f.window.get());
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        const QStringList designed{"DBChart",       "JvDBGrid", "edtNumero", "btnCalc",
                                   "brnPrintGraph", "btnClose", "DBChart"};
        Designed<ResultChart>(f.window.get(), "DBChart")->setFocus();
        QStringList reached;
        for (int n = 0; n < designed.size(); ++n) {
            QWidget *focused = QApplication::focusWidget();
            while (focused && !designed.contains(focused->objectName()))
                focused = focused->parentWidget();
            reached << (focused ? focused->objectName() : QString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(reached, designed);
    }

    void menusAndAccessLetters()
    {
        WindowFixture f;
        const QList<QAction *> menus = f.window->menuBar()->actions();
        QCOMPARE(menus.size(), 3);
        QCOMPARE(menus[0]->text(), QStringLiteral("&Ficheiro"));
        QStringList languages;
        for (QAction *entry : Designed<CaptionedMenu>(f.window.get(), "idioma1")->actions())
            languages << (entry->isSeparator() ? entry->objectName() : qobject_cast<TAction *>(entry)->Caption());
        QCOMPARE(languages,
                 (QStringList{"Deutsch", "N3", "English", "N4", "Español", "N5", "Français", "N6", "Italiano", "N7",
                              "Português"}));
        // Each language shows its flag once the menu opens.
        f.window->show();
        Designed<CaptionedMenu>(f.window.get(), "idioma1")->popup(f.window->mapToGlobal(QPoint(0, 0)));
        for (QAction *entry : Designed<CaptionedMenu>(f.window.get(), "idioma1")->actions())
            QVERIFY2(entry->isSeparator() || !entry->icon().pixmap(16, 16).isNull(), qPrintable(entry->text()));
        Designed<CaptionedMenu>(f.window.get(), "idioma1")->hide();
        QCOMPARE(WithAccessLetters({"Acerca ...", "Actualizações", "Conjectura & co", "A", "?"}),
                 (QStringList{"&Acerca ...", "A&ctualizações", "C&onjectura && co", "A", "?"}));
    }

    void initialState()
    {
        WindowFixture f;
        QVERIFY(f.dm->FDtblNumero()->isOpen());
        QCOMPARE(Designed<ResultGrid>(f.window.get(), "JvDBGrid")->model()->rowCount(), 0);
        QCOMPARE(Designed<ResultChart>(f.window.get(), "DBChart")->pointCount(), 0);
        QVERIFY(!Designed<TAction>(f.window.get(), "ActionCalcular")->isEnabled());
        QVERIFY(!Designed<CaptionButton>(f.window.get(), "btnCalc")->isEnabled());
        QVERIFY(!Designed<CaptionButton>(f.window.get(), "brnPrintGraph")->isEnabled());
        QCOMPARE(navigatorState(f), (QList<bool>{false, false, false, false}));
        QVERIFY(!Designed<TAction>(f.window.get(), LanguageOf(LanguageNumber::Portuguese).action)->isEnabled());
        QVERIFY(Designed<TAction>(f.window.get(), LanguageOf(LanguageNumber::German).action)->isEnabled());
    }

    void calculationFillsGridChartAndTotals()
    {
        WindowFixture f;
        f.calculate(QStringLiteral("27"));
        TDlgCollatz *w = f.window.get();
        QCOMPARE(Designed<ResultGrid>(w, "JvDBGrid")->model()->rowCount(), 111);
        QCOMPARE(Designed<ResultChart>(w, "DBChart")->pointCount(), 111);
        QCOMPARE(Designed<ResultGrid>(w, "JvDBGrid")->currentRow(), 0);
        QVERIFY(Designed<CaptionButton>(w, "brnPrintGraph")->isEnabled());
        QCOMPARE(navigatorState(f), (QList<bool>{false, false, true, true}));
        QCOMPARE(Designed<ResultChart>(w, "DBChart")->Title(), QStringLiteral("Gráfico para o número 27"));
        QCOMPARE(Designed<CaptionLabel>(w, "lblTotal")->Caption(),
                 QStringLiteral("Número de cálculos efectuados: 111\r"
                                "Foi actualizado o ficheiro ''collatz.txt'' no computador."));
        QCOMPARE(Designed<ResultGrid>(w, "JvDBGrid")->model()->index(0, 1).data().toString(),
                 QStringLiteral("3 * 27 + 1"));

        QTest::mouseClick(Designed<DBNavigator>(w, "DBNavigator")->button(DBNavigator::Last), Qt::LeftButton);
        QCOMPARE(Designed<ResultGrid>(w, "JvDBGrid")->currentRow(), 110);
        QCOMPARE(navigatorState(f), (QList<bool>{true, true, false, false}));
        QTest::mouseClick(Designed<DBNavigator>(w, "DBNavigator")->button(DBNavigator::Prior), Qt::LeftButton);
        QCOMPARE(Designed<ResultGrid>(w, "JvDBGrid")->currentRow(), 109);
        QCOMPARE(navigatorState(f), (QList<bool>{true, true, true, true}));
    }

    void largeValuesShowFifteenDigits()
    {
        WindowFixture f;
        f.calculate(QStringLiteral("999999999"));
        const QAbstractItemModel *grid = Designed<ResultGrid>(f.window.get(), "JvDBGrid")->model();
        QCOMPARE(grid->index(0, 2).data().toString(), QStringLiteral("2999999998"));
        QCOMPARE(Designed<ResultChart>(f.window.get(), "DBChart")->pointCount(), 361);
    }

    void scrollBarRule_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("scrollBar");
        QTest::newRow("10 steps") << "24" << false;
        QTest::newRow("11 steps") << "48" << true;
    }
    void scrollBarRule()
    {
        QFETCH(QString, entry);
        QFETCH(bool, scrollBar);
        WindowFixture f;
        f.calculate(entry);
        QCOMPARE(Designed<ResultGrid>(f.window.get(), "JvDBGrid")->verticalScrollBarPolicy(),
                 scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QCOMPARE(Designed<ResultGrid>(f.window.get(), "JvDBGrid")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void entryKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("clears");
        QTest::addColumn<QString>("textAfter");
        const int none = Qt::NoModifier;
        QTest::newRow("digit") << int(Qt::Key_5) << none << true << "275";
        QTest::newRow("letter, refused") << int(Qt::Key_A) << none << true << "27";
        QTest::newRow("minus, refused") << int(Qt::Key_Minus) << none << true << "27";
        QTest::newRow("space, refused") << int(Qt::Key_Space) << none << true << "27";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << true << "2";
        QTest::newRow("Enter") << int(Qt::Key_Return) << none << true << "27";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << none << true << "27";
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << true << "27";
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << true << "27x y";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << false << "27";
        QTest::newRow("Left") << int(Qt::Key_Left) << none << false << "27";
        QTest::newRow("Home") << int(Qt::Key_Home) << none << false << "27";
        QTest::newRow("End") << int(Qt::Key_End) << none << false << "27";
    }
    void entryKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, clears);
        QFETCH(QString, textAfter);
        WindowFixture f;
        QGuiApplication::clipboard()->setText(QStringLiteral("x y")); // pasted text is not filtered
        f.calculate(QStringLiteral("27"));
        Designed<QLineEdit>(f.window.get(), "edtNumero")->setFocus();
        Designed<QLineEdit>(f.window.get(), "edtNumero")->end(false);
        QTest::keyClick(Designed<QLineEdit>(f.window.get(), "edtNumero"), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(cleared(f), clears);
        QCOMPARE(Designed<QLineEdit>(f.window.get(), "edtNumero")->text(), textAfter);
        QCOMPARE(f.dm->FDtblNumero()->rowCount(), clears ? 0 : 111);
        if (clears) {
            QVERIFY(!Designed<CaptionButton>(f.window.get(), "brnPrintGraph")->isEnabled());
            QCOMPARE(navigatorState(f), (QList<bool>{false, false, false, false}));
        }
        QCOMPARE(Designed<CaptionButton>(f.window.get(), "btnCalc")->isEnabled(),
                 textAfter.toInt() >= 2 && !textAfter.contains(u' '));
    }

    void tenthCharacterCannotBeTyped()
    {
        WindowFixture f;
        QTest::keyClicks(Designed<QLineEdit>(f.window.get(), "edtNumero"), QStringLiteral("1234567890"));
        QCOMPARE(Designed<QLineEdit>(f.window.get(), "edtNumero")->text(), QStringLiteral("123456789"));
    }

    void pasteIsNotFilteredButStaysWithinNineCharacters()
    {
        WindowFixture f;
        QGuiApplication::clipboard()->setText(QStringLiteral("12345678901"));
        Designed<QLineEdit>(f.window.get(), "edtNumero")->paste();
        QCOMPARE(Designed<QLineEdit>(f.window.get(), "edtNumero")->text(), QStringLiteral("123456789"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1e5"));
        Designed<QLineEdit>(f.window.get(), "edtNumero")->clear();
        Designed<QLineEdit>(f.window.get(), "edtNumero")->paste();
        QCOMPARE(Designed<QLineEdit>(f.window.get(), "edtNumero")->text(), QStringLiteral("1e5"));
        QVERIFY(!Designed<CaptionButton>(f.window.get(), "btnCalc")->isEnabled());
    }

    void clickSelectsAll()
    {
        WindowFixture f;
        QTest::keyClicks(Designed<QLineEdit>(f.window.get(), "edtNumero"), QStringLiteral("123"));
        QTest::mouseClick(Designed<QLineEdit>(f.window.get(), "edtNumero"), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(Designed<QLineEdit>(f.window.get(), "edtNumero"), Qt::Key_4);
        QCOMPARE(Designed<QLineEdit>(f.window.get(), "edtNumero")->text(), QStringLiteral("4"));
    }

    void ctrlDeleteAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rows");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << 110;
        QTest::newRow("No") << int(QMessageBox::No) << 111;
    }
    void ctrlDeleteAsks()
    {
        QFETCH(int, answer);
        QFETCH(int, rows);
        WindowFixture f;
        f.calculate(QStringLiteral("27"));
        Designed<ResultGrid>(f.window.get(), "JvDBGrid")->setCurrentRow(4);
        ModalAnswerer answerer{QMessageBox::StandardButton(answer)};
        QTest::keyClick(Designed<ResultGrid>(f.window.get(), "JvDBGrid"), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(answerer.seen, QStringList{QStringLiteral("Confirm|Delete record?")});
        QCOMPARE(Designed<ResultGrid>(f.window.get(), "JvDBGrid")->model()->rowCount(), rows);
        QCOMPARE(Designed<ResultChart>(f.window.get(), "DBChart")->pointCount(), rows);
        QCOMPARE(Designed<ResultGrid>(f.window.get(), "JvDBGrid")->model()->index(4, 0).data().toInt(),
                 rows == 110 ? 6 : 5);
        // The indicator marks the current row and no other.
        QCOMPARE(Designed<ResultGrid>(f.window.get(), "JvDBGrid")->currentRow(), 4);
        QCOMPARE(markedRows(f), QList<int>{4});
    }

    void typingInTheGridSearchesNothing()
    {
        WindowFixture f;
        f.calculate(QStringLiteral("27"));
        Designed<ResultGrid>(f.window.get(), "JvDBGrid")->setFocus();
        QTest::keyClicks(Designed<ResultGrid>(f.window.get(), "JvDBGrid"), QStringLiteral("5")); // step 5 is row 4
        QCOMPARE(Designed<ResultGrid>(f.window.get(), "JvDBGrid")->currentRow(), 0);
        QCOMPARE(markedRows(f), QList<int>{0});
    }

    void focusMarksFollowTheKeyboard()
    {
        WindowFixture f;
        QApplication::setActiveWindow(f.window.get());
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        auto *gridMark = Designed<ResultGrid>(f.window.get(), "JvDBGrid")->findChild<FocusMark *>();
        auto *chartMark = Designed<ResultChart>(f.window.get(), "DBChart")->findChild<FocusMark *>();
        QVERIFY(gridMark && chartMark);
        // Whatever gave it the focus (the start, a click, Tab), the focused
        // control shows its mark.
        QTRY_VERIFY(Designed<ResultGrid>(f.window.get(), "JvDBGrid")->hasFocus());
        QVERIFY(gridMark->isVisible());
        Designed<QLineEdit>(f.window.get(), "edtNumero")->setFocus();
        QVERIFY(!gridMark->isVisible());
        QTest::mouseClick(Designed<ResultGrid>(f.window.get(), "JvDBGrid")->viewport(), Qt::LeftButton);
        QVERIFY(Designed<ResultGrid>(f.window.get(), "JvDBGrid")->hasFocus());
        QVERIFY(gridMark->isVisible());
        Designed<QLineEdit>(f.window.get(), "edtNumero")->setFocus();
        QVERIFY(!gridMark->isVisible() && !chartMark->isVisible());
        QTest::keyClick(Designed<QLineEdit>(f.window.get(), "edtNumero"), Qt::Key_Backtab);
        QVERIFY(Designed<ResultGrid>(f.window.get(), "JvDBGrid")->hasFocus());
        QVERIFY(gridMark->isVisible() && !chartMark->isVisible());
        QTest::keyClick(Designed<ResultGrid>(f.window.get(), "JvDBGrid"), Qt::Key_Backtab);
        QVERIFY(Designed<ResultChart>(f.window.get(), "DBChart")->hasFocus());
        QVERIFY(!gridMark->isVisible() && chartMark->isVisible());
        // Drawn above everything else of the control, over its whole area.
        QCOMPARE(chartMark->geometry(), Designed<ResultChart>(f.window.get(), "DBChart")->rect());
        QCOMPARE(Designed<ResultChart>(f.window.get(), "DBChart")->children().last(), chartMark);
    }

    void screenReadersGetNames_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("names"); // field, first .. last, grid, chart before and after 27
        QTest::newRow("Portuguese") << 1 << QStringList{"Digite um número:",
                                                        "primeiro",
                                                        "anterior",
                                                        "seguinte",
                                                        "último",
                                                        "Resultado dos cálculos:",
                                                        "valor / passo",
                                                        "Gráfico para o número 27"};
        QTest::newRow("German") << 2 << QStringList{"Geben Sie eine Nummer ein:",
                                                    "erste",
                                                    "früher",
                                                    "nächste",
                                                    "zuletzt",
                                                    "Berechnungsergebnis:",
                                                    "Wert / Schritt",
                                                    "Grafik für Nummer 27"};
    }
    void screenReadersGetNames()
    {
        QFETCH(int, language);
        QFETCH(QStringList, names);
        WindowFixture f;
        f.siLangDispatcher->setActiveLanguage(language);
        TDlgCollatz *w = f.window.get();
        auto name = [](QWidget *widget) {
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        QStringList shown{name(Designed<QLineEdit>(w, "edtNumero"))};
        for (int n = 0; n < DBNavigator::ButtonCount; ++n)
            shown << name(Designed<DBNavigator>(w, "DBNavigator")->button(DBNavigator::Button(n)));
        // The chart is read where the keyboard is, in its drawing area.
        shown << name(Designed<ResultGrid>(w, "JvDBGrid")) << name(Designed<ResultChart>(w, "DBChart")->focusProxy());
        f.calculate(QStringLiteral("27"));
        shown << name(Designed<ResultChart>(w, "DBChart")->focusProxy());
        QCOMPARE(shown, names);
    }

    void closingWays_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Exit button") << 0;
        QTest::newRow("File > Exit") << 1;
        QTest::newRow("title bar") << 2;
    }
    void closingWays()
    {
        QFETCH(int, way);
        WindowFixture f;
        f.calculate(QStringLiteral("27"));
        if (way == 0)
            QTest::mouseClick(Designed<CaptionButton>(f.window.get(), "btnClose"), Qt::LeftButton);
        else if (way == 1)
            Designed<TAction>(f.window.get(), "sair1")->trigger();
        else
            f.window->close();
        QVERIFY(!f.window->isVisible());
        QVERIFY(f.window->closeStepsDone());
        QCOMPARE(f.saves, 1);
        QVERIFY(Designed<ResultGrid>(f.window.get(), "JvDBGrid")->isHidden());
        QVERIFY(!f.dm->FDConnection().isOpen());
        f.window->close(); // a second close runs nothing again
        QCOMPARE(f.saves, 1);
    }

    void twoCalculationsAppendTwoEntries()
    {
        WindowFixture f;
        f.calculate(QStringLiteral("024"));
        f.calculate(QStringLiteral("2"));
        QFile log(f.logPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().split('\n');
        QCOMPARE(lines.size(), 9); // eight lines, each ended by CR LF
        QCOMPARE(lines[1], QByteArray("--> N\xFAmero digitado: 024\r"));
        QCOMPARE(lines[2], QByteArray("--> Total de c\xE1lculos: 10\r"));
        QCOMPARE(lines[3], QByteArray("\r"));
        QVERIFY(lines[4].startsWith("Em "));
        QCOMPARE(lines[5], QByteArray("--> N\xFAmero digitado: 2\r"));
        QCOMPARE(lines[6], QByteArray("--> Total de c\xE1lculos: 1\r"));
        QCOMPARE(lines[8], QByteArray());
    }

    void logThatCannotBeAppendedKeepsTotalsAndTitle()
    {
        WindowFixture f;
        f.calculate(QStringLiteral("6"));
        const QString totals = Designed<CaptionLabel>(f.window.get(), "lblTotal")->Caption();
        const QString title = Designed<ResultChart>(f.window.get(), "DBChart")->Title();
        {
            QFile log(f.logPath()); // larger than the database can grow to here
            QVERIFY(log.open(QIODevice::Append));
            log.write(QByteArray(1 << 20, '#'));
        }
        const QByteArray before = [&] {
            QFile log(f.logPath());
            log.open(QIODevice::ReadOnly);
            return log.readAll();
        }();

        // No file may grow past the log's size: appending to it fails.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        ::getrlimit(RLIMIT_FSIZE, &original);
        rlimit limited = original;
        limited.rlim_cur = rlim_t(before.size());
        ::setrlimit(RLIMIT_FSIZE, &limited);
        Designed<QLineEdit>(f.window.get(), "edtNumero")
            ->setText(QStringLiteral("27")); // no key press: nothing cleared
        ModalAnswerer answerer;
        QTest::mouseClick(Designed<CaptionButton>(f.window.get(), "btnCalc"), Qt::LeftButton);
        ::setrlimit(RLIMIT_FSIZE, &original);

        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY2(answerer.seen[0].contains(f.logPath()), qPrintable(answerer.seen[0]));
        QCOMPARE(Designed<CaptionLabel>(f.window.get(), "lblTotal")->Caption(), totals);
        QCOMPARE(Designed<ResultChart>(f.window.get(), "DBChart")->Title(), title);
        QCOMPARE(Designed<ResultGrid>(f.window.get(), "JvDBGrid")->model()->rowCount(),
                 111); // the table already shows the new rows
        QFile log(f.logPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), before);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
