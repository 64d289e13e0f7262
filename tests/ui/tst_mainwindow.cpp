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
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>

#include <csignal>
#include <functional>
#include <sys/resource.h>

// One way a user closes the main window.
struct WayToClose
{
    // A plain function pointer is enough because the lambdas given to it capture nothing. It
    // receives the window to act on, and closingWays checks the result straight after the call, so
    // the closing has to be finished when it returns.
    void (*close)(TDlgCollatz *window);
};
// QTest::addColumn and QFETCH keep values as meta types, so the struct has to be declared to Qt
// here, after its definition and outside the test class.
Q_DECLARE_METATYPE(WayToClose)

// One way the log stops taking entries: apply breaks it and returns what
// mends it once the calculation has run.
struct LogFault
{
    // The returned function must be called before any check that can fail, because a failing
    // QCOMPARE leaves the test function at once. A fault that needs no mending still returns a
    // callable, with an empty body.
    std::function<std::function<void()>(const QString &logPath)> apply;
};
Q_DECLARE_METATYPE(LogFault)

class MainWindowTest : public QObject
{
    Q_OBJECT

    static bool cleared(const WindowFixture &f)
    {
        // True only when all five traces of a result are gone: the table is closed, the grid and
        // the chart are empty, and the chart title and the totals are blank. One leftover makes it
        // false, so a false answer alone doesn't prove that the whole result is still there;
        // entryKeys checks the row count as well.
        return !f.dm->FDtblNumero()->isOpen() && f.grid()->model()->rowCount() == 0 && f.chartPoints() == 0
            && f.chart()->Title().isEmpty() && Designed<CaptionLabel>(f.window.get(), "lblTotal")->Caption().isEmpty();
    }

    static QList<bool> navigatorState(const WindowFixture &f)
    {
        // The list follows the button numbers, which run from first to last. On the first of many
        // rows it reads false, false, true, true: nothing to go back to, but rows ahead.
        QList<bool> state;
        for (int n = 0; n < DBNavigator::ButtonCount; ++n)
            state << f.navigator()->button(DBNavigator::Button(n))->isEnabled();
        return state;
    }

    // The rows the grid's indicator marks.
    static QList<int> markedRows(const WindowFixture &f)
    {
        QList<int> marked;
        const QAbstractItemModel *model = f.grid()->model();
        // A row counts as marked when its vertical header has any text, whatever the sign is.
        // Returning all such rows, not just the first, lets a test notice a mark left behind on an
        // old row.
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
        // The two upper panels share the 667 pixels: 432 for the left and 235 for the right one,
        // which therefore starts at x 432.
        QCOMPARE(Designed<QWidget>(w, "pnlTop")->geometry(), QRect(0, 0, 667, 268));
        QCOMPARE(Designed<QWidget>(w, "pnlRight")->geometry(), QRect(432, 0, 235, 268));
        // The chart starts at 258, ten pixels above the lower edge of the 268 pixel panel, and
        // ends at 258 + 389 = 647, the bottom of the window's central area.
        QCOMPARE(f.chart()->geometry(), QRect(0, 258, 667, 389));
        QCOMPARE(f.grid()->geometry(), QRect(6, 23, 417, 203));
        QCOMPARE(f.entry()->geometry(), QRect(14, 23, 105, 22));
        QCOMPARE(Designed<CaptionButton>(w, "btnClose")->geometry(), QRect(121, 233, 105, 25));
        QCOMPARE(f.navigator()->geometry(), QRect(335, 233, 88, 25));
        QCOMPARE(Designed<CaptionLabel>(w, "lblResults")->pos(), QPoint(6, 5));
        // A wider and taller window: the panel keeps its height, the chart its
        // height at the bottom, both take the width.
        w->resize(w->width() + 100, w->height() + 50);
        // The layout may follow the resize only after events have run, so this comparison retries.
        // The plain comparisons below rely on it having succeeded. The chart's top moves from 258
        // to 308, the 50 pixels of added height.
        QTRY_COMPARE(Designed<QWidget>(w, "pnlTop")->geometry(), QRect(0, 0, 767, 268));
        QCOMPARE(f.chart()->geometry(), QRect(0, 308, 767, 389));
        // The left panel keeps its 432 pixels, so the 100 pixels of added width go to the right
        // one.
        QCOMPARE(Designed<QWidget>(w, "pnlLeft")->width(), 432);
    }

    // Tab goes round the controls in the designed order, the chart first.
    void tabFollowsTheDesignedOrder()
    {
        WindowFixture f;
        // Tab skips disabled controls, so without a result btnCalc and brnPrintGraph would be
        // missing from the round.
        f.calculate(QStringLiteral("27")); // every button enabled
        // QApplication::focusWidget() reports a widget only while a window of the application is
        // active, so the test waits for that before it sets the focus.
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        // Six controls, with the chart named again at the end to prove that the round closes.
        const QStringList designed{QStringLiteral("DBChart"),       QStringLiteral("JvDBGrid"),
                                   QStringLiteral("edtNumero"),     QStringLiteral("btnCalc"),
                                   QStringLiteral("brnPrintGraph"), QStringLiteral("btnClose"),
                                   QStringLiteral("DBChart")};
        f.chart()->setFocus();
        QStringList reached;
        for (int n = 0; n < designed.size(); ++n) {
            QWidget *focused = QApplication::focusWidget();
            // The focus can sit on an inner widget, as with the chart, whose drawing area takes it
            // as focus proxy. Climbing the parents finds the designed control around it; if there
            // is none, an empty name is recorded and the comparison fails.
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
        // Separators have no caption, so they are listed by object name, which also checks their
        // places between the languages. The others are compared by Caption, where no access letter
        // mark is expected, unlike in the text of the menu bar entries above.
        for (QAction *entry : Designed<CaptionedMenu>(f.window.get(), "idioma1")->actions())
            languages << (entry->isSeparator() ? entry->objectName() : qobject_cast<TAction *>(entry)->Caption());
        QCOMPARE(languages,
                 (QStringList{QStringLiteral("Deutsch"), QStringLiteral("N3"), QStringLiteral("English"),
                              QStringLiteral("N4"), QStringLiteral("Español"), QStringLiteral("N5"),
                              QStringLiteral("Français"), QStringLiteral("N6"), QStringLiteral("Italiano"),
                              QStringLiteral("N7"), QStringLiteral("Português")}));
        // Each language shows its flag once the menu opens.
        f.window->show();
        // popup() returns at once, where exec() would block until the menu closes and the loop
        // below could not look at the icons.
        Designed<CaptionedMenu>(f.window.get(), "idioma1")->popup(f.window->mapToGlobal(QPoint(0, 0)));
        for (QAction *entry : Designed<CaptionedMenu>(f.window.get(), "idioma1")->actions())
            QVERIFY2(entry->isSeparator() || !entry->icon().pixmap(16, 16).isNull(), qPrintable(entry->text()));
        Designed<CaptionedMenu>(f.window.get(), "idioma1")->hide();
        // Each text takes its first letter that no earlier text has taken. A goes to the first, so
        // the second falls back to c, and the third finds C used and takes o. The fourth has only
        // the taken A, and the last has no letter, so both stay unmarked. An ampersand that
        // belongs to the text is doubled so that it isn't read as a mark.
        QCOMPARE(WithAccessLetters({QStringLiteral("Acerca ..."), QStringLiteral("Actualizações"),
                                    QStringLiteral("Conjectura & co"), QStringLiteral("A"), QStringLiteral("?")}),
                 (QStringList{QStringLiteral("&Acerca ..."), QStringLiteral("A&ctualizações"),
                              QStringLiteral("C&onjectura && co"), QStringLiteral("A"), QStringLiteral("?")}));
    }

    void initialState()
    {
        WindowFixture f;
        // At the start the table is open but has no rows. This differs from the state after a key
        // press in the field, where cleared() expects it closed.
        QVERIFY(f.dm->FDtblNumero()->isOpen());
        QCOMPARE(f.grid()->model()->rowCount(), 0);
        QCOMPARE(f.chartPoints(), 0);
        QVERIFY(!Designed<TAction>(f.window.get(), "ActionCalcular")->isEnabled());
        QVERIFY(!Designed<CaptionButton>(f.window.get(), "btnCalc")->isEnabled());
        QVERIFY(!Designed<CaptionButton>(f.window.get(), "brnPrintGraph")->isEnabled());
        QCOMPARE(navigatorState(f), (QList<bool>{false, false, false, false}));
        // The action of the language in use is disabled, so this pair of checks also shows that
        // the program starts in Portuguese.
        QVERIFY(!Designed<TAction>(f.window.get(), LanguageOf(LanguageNumber::Portuguese).action)->isEnabled());
        QVERIFY(Designed<TAction>(f.window.get(), LanguageOf(LanguageNumber::German).action)->isEnabled());
    }

    void calculationFillsGridChartAndTotals()
    {
        WindowFixture f;
        f.calculate(QStringLiteral("27"));
        TDlgCollatz *w = f.window.get();
        // 27 needs 111 steps to reach 1, and each step is one row and one chart point; the
        // starting number itself gets no row.
        QCOMPARE(f.grid()->model()->rowCount(), 111);
        QCOMPARE(f.chartPoints(), 111);
        QCOMPARE(f.grid()->currentRow(), 0);
        QVERIFY(Designed<CaptionButton>(w, "brnPrintGraph")->isEnabled());
        QCOMPARE(navigatorState(f), (QList<bool>{false, false, true, true}));
        QCOMPARE(f.chart()->Title(), QStringLiteral("Gráfico para o número 27"));
        QCOMPARE(Designed<CaptionLabel>(w, "lblTotal")->Caption(),
                 QStringLiteral("Número de cálculos efectuados: 111\r"
                                "Foi actualizado o ficheiro ''collatz.txt'' no computador."));
        // Column 1 holds the working of the step. 27 is odd, so the first row shows 3 * 27 + 1.
        QCOMPARE(f.grid()->model()->index(0, 1).data().toString(), QStringLiteral("3 * 27 + 1"));

        QTest::mouseClick(f.navigator()->button(DBNavigator::Last), Qt::LeftButton);
        // Rows count from 0, so the last of 111 is row 110. There is nothing after it, which
        // disables the last two buttons; one step back, all four are enabled.
        QCOMPARE(f.grid()->currentRow(), 110);
        QCOMPARE(navigatorState(f), (QList<bool>{true, true, false, false}));
        QTest::mouseClick(f.navigator()->button(DBNavigator::Prior), Qt::LeftButton);
        QCOMPARE(f.grid()->currentRow(), 109);
        QCOMPARE(navigatorState(f), (QList<bool>{true, true, true, true}));
    }

    void largeValuesShowFifteenDigits()
    {
        WindowFixture f;
        // Nine nines is the largest number the field can hold. Its first step, 3 * 999999999 + 1 =
        // 2999999998, is already beyond a signed 32-bit integer and has to appear in full digits,
        // without an exponent.
        f.calculate(QStringLiteral("999999999"));
        const QAbstractItemModel *grid = f.grid()->model();
        QCOMPARE(grid->index(0, 2).data().toString(), QStringLiteral("2999999998"));
        QCOMPARE(f.chartPoints(), 361);
    }

    void scrollBarRule_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("scrollBar");
        // The two rows stand on either side of the limit. 24 goes 12, 6, 3, 10, 5, 16, 8, 4, 2, 1,
        // which is 10 steps; 48 halves to 24 first and so needs 11.
        QTest::newRow("10 steps") << "24" << false;
        QTest::newRow("11 steps") << "48" << true;
    }
    void scrollBarRule()
    {
        QFETCH(QString, entry);
        QFETCH(bool, scrollBar);
        WindowFixture f;
        f.calculate(entry);
        // The policy is set outright to on or off, never left to the view's own "as needed", so
        // the policy itself is compared and not whether a bar is visible.
        QCOMPARE(f.grid()->verticalScrollBarPolicy(), scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QCOMPARE(f.grid()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void entryKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("clears");
        QTest::addColumn<QString>("textAfter");
        // QTest checks that each value has exactly the type of its column, so keys and modifiers
        // are turned into int here and in the rows below.
        const int none = Qt::NoModifier;
        QTest::newRow("digit") << int(Qt::Key_5) << none << true << "275";
        // A refused key changes no text but still clears the result, as do Enter, Esc and Ctrl+C.
        // What counts is the key press, not a change of the text.
        QTest::newRow("letter, refused") << int(Qt::Key_A) << none << true << "27";
        QTest::newRow("minus, refused") << int(Qt::Key_Minus) << none << true << "27";
        QTest::newRow("space, refused") << int(Qt::Key_Space) << none << true << "27";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << true << "2";
        QTest::newRow("Enter") << int(Qt::Key_Return) << none << true << "27";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << none << true << "27";
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << true << "27";
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << true << "27x y";
        // Delete and the cursor keys leave the result alone. With the cursor at the end of the
        // text, Delete has nothing to remove, so the text stays 27.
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
        f.entry()->setFocus();
        // The expected texts depend on the cursor standing at the end with nothing selected: 5
        // then gives 275 and Backspace gives 2. With a selection, the digit would replace the 27.
        f.entry()->end(false);
        QTest::keyClick(f.entry(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(cleared(f), clears);
        QCOMPARE(f.entry()->text(), textAfter);
        // Where nothing is cleared, the complete result must remain, not just some part of it.
        QCOMPARE(f.dm->FDtblNumero()->rowCount(), clears ? 0 : 111);
        if (clears) {
            QVERIFY(!Designed<CaptionButton>(f.window.get(), "brnPrintGraph")->isEnabled());
            QCOMPARE(navigatorState(f), (QList<bool>{false, false, false, false}));
        }
        // The button follows the text, whether or not the result was cleared: 2 and 275 enable it.
        // For "27x y" toInt() fails and returns 0, which disables it.
        QCOMPARE(Designed<CaptionButton>(f.window.get(), "btnCalc")->isEnabled(),
                 textAfter.toInt() >= 2 && !textAfter.contains(u' '));
    }

    void altKeysGiveTheFieldNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int alt = Qt::AltModifier;
        QTest::newRow("Alt+X") << int(Qt::Key_X) << alt;
        QTest::newRow("Alt+C") << int(Qt::Key_C) << alt;
        QTest::newRow("Alt+Q") << int(Qt::Key_Q) << alt;
        // The modifiers are combined before the cast, since the column holds a single int.
        // keyClick gets them back as flags in the test.
        QTest::newRow("Alt+Shift+Q") << int(Qt::Key_Q) << int(Qt::AltModifier | Qt::ShiftModifier);
        QTest::newRow("Alt+5") << int(Qt::Key_5) << alt;
        QTest::newRow("Alt+minus") << int(Qt::Key_Minus) << alt;
    }
    void altKeysGiveTheFieldNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        WindowFixture f;
        // 12 takes 9 steps, hence the 9 rows expected after the key press.
        f.calculate(QStringLiteral("12"));
        f.entry()->setFocus();
        f.entry()->end(false);
        QTest::keyClick(f.entry(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.entry()->text(), QStringLiteral("12"));
        // The button was enabled for 12 and must stay so, because the text has not changed.
        QVERIFY(Designed<CaptionButton>(f.window.get(), "btnCalc")->isEnabled());
        // Like an access letter that opens no menu, it is no key press of the field.
        QCOMPARE(f.dm->FDtblNumero()->rowCount(), 9);
        QVERIFY(!Designed<CaptionLabel>(f.window.get(), "lblTotal")->Caption().isEmpty());
    }

    void tenthCharacterCannotBeTyped()
    {
        WindowFixture f;
        // Ten keys are sent and the last one, the 0, finds the field full and is dropped.
        QTest::keyClicks(f.entry(), QStringLiteral("1234567890"));
        QCOMPARE(f.entry()->text(), QStringLiteral("123456789"));
    }

    void pasteIsNotFilteredButStaysWithinNineCharacters()
    {
        WindowFixture f;
        QGuiApplication::clipboard()->setText(QStringLiteral("12345678901"));
        // Of eleven pasted characters the first nine are kept; the paste is shortened, not
        // refused.
        f.entry()->paste();
        QCOMPARE(f.entry()->text(), QStringLiteral("123456789"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1e5"));
        // The field is full after the first paste, so it has to be emptied or the second one would
        // find no room.
        f.entry()->clear();
        f.entry()->paste();
        QCOMPARE(f.entry()->text(), QStringLiteral("1e5"));
        // 1e5 is a number in exponent notation, but the field counts only plain whole numbers, so
        // nothing can be calculated from it.
        QVERIFY(!Designed<CaptionButton>(f.window.get(), "btnCalc")->isEnabled());
    }

    void clickSelectsAll()
    {
        WindowFixture f;
        QTest::keyClicks(f.entry(), QStringLiteral("123"));
        QTest::mouseClick(f.entry(), Qt::LeftButton, {}, QPoint(5, 5));
        // The click has selected the whole text, so the digit replaces 123. If it had only placed
        // the cursor, the 4 would have been inserted among the old digits.
        QTest::keyClick(f.entry(), Qt::Key_4);
        QCOMPARE(f.entry()->text(), QStringLiteral("4"));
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
        f.grid()->setCurrentRow(4);
        // The answerer has to exist before the key is sent: the question is modal and holds up
        // keyClick until something answers it.
        ModalAnswerer answerer{QMessageBox::StandardButton(answer)};
        QTest::keyClick(f.grid(), Qt::Key_Delete, Qt::ControlModifier);
        // Comparing the whole list also proves that the question came exactly once.
        QCOMPARE(answerer.seen, QStringList{QStringLiteral("Confirm|Delete record?")});
        QCOMPARE(f.grid()->model()->rowCount(), rows);
        QCOMPARE(f.chartPoints(), rows);
        // Column 0 is the step number, and row 4 holds step 5. After Yes, step 6 moves up into
        // that row with its number unchanged; after No, step 5 is still there.
        QCOMPARE(f.grid()->model()->index(4, 0).data().toInt(), rows == 110 ? 6 : 5);
        // The indicator marks the current row and no other.
        QCOMPARE(f.grid()->currentRow(), 4);
        QCOMPARE(markedRows(f), QList<int>{4});
    }

    void typingInTheGridSearchesNothing()
    {
        WindowFixture f;
        f.calculate(QStringLiteral("27"));
        f.grid()->setFocus();
        // A Qt item view normally jumps to the row that starts with the typed text. The current
        // row must stay 0 here.
        QTest::keyClicks(f.grid(), QStringLiteral("5")); // step 5 is row 4
        QCOMPARE(f.grid()->currentRow(), 0);
        QCOMPARE(markedRows(f), QList<int>{0});
    }

    void focusMarksFollowTheKeyboard()
    {
        WindowFixture f;
        f.window->activateWindow();
        // Widgets gain and lose the keyboard focus only in an active window, so every check below
        // depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        auto *gridMark = f.grid()->findChild<FocusMark *>();
        auto *chartMark = f.chart()->findChild<FocusMark *>();
        QVERIFY(gridMark && chartMark);
        // Whatever gave it the focus (the start, a click, Tab), the focused
        // control shows its mark.
        QTRY_VERIFY(f.grid()->hasFocus());
        QVERIFY(gridMark->isVisible());
        f.entry()->setFocus();
        QVERIFY(!gridMark->isVisible());
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton);
        QVERIFY(f.grid()->hasFocus());
        QVERIFY(gridMark->isVisible());
        f.entry()->setFocus();
        QVERIFY(!gridMark->isVisible() && !chartMark->isVisible());
        // Shift+Tab walks the designed order backwards: from the field to the grid, then to the
        // chart. The mark has to move along, and just one of the two may show at a time.
        QTest::keyClick(f.entry(), Qt::Key_Backtab);
        QVERIFY(f.grid()->hasFocus());
        QVERIFY(gridMark->isVisible() && !chartMark->isVisible());
        QTest::keyClick(f.grid(), Qt::Key_Backtab);
        QVERIFY(f.chart()->hasFocus());
        QVERIFY(!gridMark->isVisible() && chartMark->isVisible());
        // Drawn above everything else of the control, over its whole area.
        QCOMPARE(chartMark->geometry(), f.chart()->rect());
        // Sibling widgets are painted in the order of children(), so the last child lies on top.
        QCOMPARE(f.chart()->children().last(), chartMark);
    }

    void screenReadersGetNames_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("names"); // field, first .. last, grid, chart before and after 27
        // The language numbers are those setActiveLanguage takes: 1 is Portuguese, 2 German, and 3
        // English in the totals test below.
        QTest::newRow("Portuguese") << 1
                                    << QStringList{QStringLiteral("Digite um número:"),
                                                   QStringLiteral("primeiro"),
                                                   QStringLiteral("anterior"),
                                                   QStringLiteral("seguinte"),
                                                   QStringLiteral("último"),
                                                   QStringLiteral("Resultado dos cálculos:"),
                                                   QStringLiteral("valor / passo"),
                                                   QStringLiteral("Gráfico para o número 27")};
        QTest::newRow("German") << 2
                                << QStringList{QStringLiteral("Geben Sie eine Nummer ein:"),
                                               QStringLiteral("erste"),
                                               QStringLiteral("früher"),
                                               QStringLiteral("nächste"),
                                               QStringLiteral("zuletzt"),
                                               QStringLiteral("Berechnungsergebnis:"),
                                               QStringLiteral("Wert / Schritt"),
                                               QStringLiteral("Grafik für Nummer 27")};
    }
    void screenReadersGetNames()
    {
        QFETCH(int, language);
        QFETCH(QStringList, names);
        WindowFixture f;
        // The language is switched before any name is read, so the names must follow a change at
        // run time and not just the language of the start.
        f.siLangDispatcher->setActiveLanguage(language);
        auto name = [](QWidget *widget) {
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        QStringList shown{name(f.entry())};
        for (int n = 0; n < DBNavigator::ButtonCount; ++n)
            shown << name(f.navigator()->button(DBNavigator::Button(n)));
        // The chart is read where the keyboard is, in its drawing area.
        shown << name(f.grid()) << name(f.chart()->focusProxy());
        // The chart is read once before and once after the calculation: without a result its name
        // tells what the axes show, afterwards it is the chart title. That makes eight names in
        // all.
        f.calculate(QStringLiteral("27"));
        shown << name(f.chart()->focusProxy());
        QCOMPARE(shown, names);
    }

    void totalsAreANotificationForScreenReaders_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("totals");
        // The accessible name has a line feed between the two lines, where the caption in the
        // calculation test has a carriage return.
        QTest::newRow("English") << 3
                                 << "Number of calculations performed: 111\nThe file '' collatz.txt '' was "
                                    "updated on the computer.";
        // Only the beginning is compared, so this row covers the first line and its line break and
        // leaves the second line open.
        QTest::newRow("German") << 2 << "Anzahl der durchgeführten Berechnungen: 111\n";
    }
    void totalsAreANotificationForScreenReaders()
    {
        // What a screen reader hears when the window announces it is read
        // over AT-SPI by tests/e2e/accessibility.sh and by Orca in orca.sh.
        QFETCH(int, language);
        QFETCH(QString, totals);
        WindowFixture f;
        f.siLangDispatcher->setActiveLanguage(language);
        f.calculate(QStringLiteral("27"));
        QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(
            Designed<CaptionLabel>(f.window.get(), "lblTotal"));
        QCOMPARE(notice->role(), QAccessible::Notification);
        QVERIFY2(notice->text(QAccessible::Name).startsWith(totals), qPrintable(notice->text(QAccessible::Name)));
    }

    void f10OpensTheFirstMenu()
    {
        WindowFixture f;
        QApplication::setActiveWindow(f.window.get());
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.entry()->setFocus();
        QTest::keyClick(f.entry(), Qt::Key_F10);
        // The menu may open only after further events, so the check retries.
        QTRY_COMPARE(QApplication::activePopupWidget(), Designed<CaptionedMenu>(f.window.get(), "ficheiro1"));
        QCOMPARE(f.entry()->text(), QString());
        // An open popup holds the keyboard and the mouse, so it is closed before the window goes
        // away and the next test starts.
        QApplication::activePopupWidget()->close();
    }

    void closingWays_data()
    {
        QTest::addColumn<WayToClose>("way");
        QTest::newRow("Exit button") << WayToClose{
            [](TDlgCollatz *w) { QTest::mouseClick(Designed<CaptionButton>(w, "btnClose"), Qt::LeftButton); }};
        QTest::newRow("File > Exit") << WayToClose{[](TDlgCollatz *w) { Designed<TAction>(w, "sair1")->trigger(); }};
        QTest::newRow("title bar") << WayToClose{[](TDlgCollatz *w) { w->close(); }};
    }
    void closingWays()
    {
        QFETCH(WayToClose, way);
        WindowFixture f;
        // Closing is tried with a result on show, so that the table and the connection are really
        // in use when the closing steps run.
        f.calculate(QStringLiteral("27"));
        way.close(f.window.get());
        QVERIFY(!f.window->isVisible());
        QVERIFY(f.window->closeStepsDone());
        QCOMPARE(f.saves, 1);
        // isVisible() would be false for any child of a closed window. isHidden() is true only
        // when the grid itself was hidden.
        QVERIFY(f.grid()->isHidden());
        QVERIFY(!f.dm->FDConnection().isOpen());
        f.window->close(); // a second close runs nothing again
        QCOMPARE(f.saves, 1);
    }

    void twoCalculationsAppendTwoEntries()
    {
        WindowFixture f;
        // The log keeps the entry as it was typed, with its leading zero, while the calculation
        // runs with 24 and gives 10 steps.
        f.calculate(QStringLiteral("024"));
        f.calculate(QStringLiteral("2"));
        QFile log(f.logPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().split('\n');
        // Each entry takes four lines: one that begins with "Em ", the number, the total and an
        // empty one. Splitting at the line feeds leaves the CR on each line and yields a ninth,
        // empty piece after the last line feed.
        QCOMPARE(lines.size(), 9); // eight lines, each ended by CR LF
        // The accented letters are single bytes, \xFA for ú and \xE1 for á, so the log is not
        // UTF-8.
        QCOMPARE(lines[1], QByteArray("--> N\xFAmero digitado: 024\r"));
        QCOMPARE(lines[2], QByteArray("--> Total de c\xE1lculos: 10\r"));
        QCOMPARE(lines[3], QByteArray("\r"));
        QVERIFY(lines[4].startsWith("Em "));
        QCOMPARE(lines[5], QByteArray("--> N\xFAmero digitado: 2\r"));
        QCOMPARE(lines[6], QByteArray("--> Total de c\xE1lculos: 1\r"));
        QCOMPARE(lines[8], QByteArray());
    }

    void logThatCannotBeAppendedLeavesNoTotals_data()
    {
        QTest::addColumn<LogFault>("fault");
        QTest::newRow("read-only log") << LogFault{[](const QString &path) -> std::function<void()> {
            QFile(path).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            return [] {};
        }};
        QTest::newRow("no file may grow") << LogFault{[](const QString &path) -> std::function<void()> {
            {
                // The limit below holds for every file this process writes, so the log must be the
                // largest. Otherwise the database would hit the limit first and the test would
                // meet a different failure. The inner block closes the file, so that the megabyte
                // is written out before its size is read.
                QFile log(path); // larger than the database can grow to here
                if (log.open(QIODevice::Append))
                    log.write(QByteArray(1 << 20, '#'));
            }
            ::signal(SIGXFSZ, SIG_IGN);
            // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets
            // the write fail with an error instead. Only the soft limit is lowered, because a
            // process may raise that again up to its hard limit. The old values are captured by
            // copy, as they are needed after this function has returned.
            rlimit original{};
            ::getrlimit(RLIMIT_FSIZE, &original);
            rlimit limited = original;
            limited.rlim_cur = rlim_t(QFileInfo(path).size());
            ::setrlimit(RLIMIT_FSIZE, &limited);
            return [original] { ::setrlimit(RLIMIT_FSIZE, &original); };
        }};
    }
    void logThatCannotBeAppendedLeavesNoTotals()
    {
        QFETCH(LogFault, fault);
        WindowFixture f;
        // The first calculation creates the log and fills the totals and the title. Without it,
        // finding them empty at the end would prove nothing.
        f.calculate(QStringLiteral("6"));
        QVERIFY(!Designed<CaptionLabel>(f.window.get(), "lblTotal")->Caption().isEmpty());
        const std::function<void()> mend = fault.apply(f.logPath());
        // The log is read after the fault has been applied, because one of the faults lengthens
        // the file itself. The lambda closes the file before the calculation starts.
        const QByteArray before = [&] {
            QFile log(f.logPath());
            return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        }();
        f.entry()->setText(QStringLiteral("27")); // no key press: nothing cleared
        ModalAnswerer answerer;
        QTest::mouseClick(Designed<CaptionButton>(f.window.get(), "btnCalc"), Qt::LeftButton);
        // This comes before the first check: if a check failed earlier, the lowered file size
        // limit would stay in force for the rest of the process.
        mend();

        // Exactly one message is expected, and it has to name the log file so that the user knows
        // which file could not be written.
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY2(answerer.seen[0].contains(f.logPath()), qPrintable(answerer.seen[0]));
        // The table already shows the new rows, but nothing says the log
        // took them, and no title names the number of the old rows.
        QCOMPARE(f.grid()->model()->rowCount(), 111);
        QCOMPARE(Designed<CaptionLabel>(f.window.get(), "lblTotal")->Caption(), QString());
        QCOMPARE(f.chart()->Title(), QString());
        QFile log(f.logPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Comparing every byte also catches an entry that was written only in part.
        QCOMPARE(log.readAll(), before);
    }
};

// The macro supplies main() with the application object the widgets need. QTest then runs the
// private slots one by one, and fills the rows of a test from the slot of the same name ending in
// _data.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
