// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WindowFixture.h"

#include "CaptionButton.h"
#include "CaptionLabel.h"
#include "CaptionedMenu.h"
#include "DBNavigator.h"
#include "DesignedControl.h"
#include "DisplayText.h"
#include "Languages.h"
#include "MessageTranslator.h"
#include "ResultChart.h"
#include "ResultGrid.h"
#include "TAction.h"
#include "VisualStyle.h"
#include "siLangDispatcher.h"
#include "udlgAbout.h"
#include "udlgWhatIs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace {

// A font as a control should show it: family, character height, weight.
struct DesignedFont
{
    QString family;
    int pixels = 11;
    bool bold = false;
};

using FontRule = std::function<DesignedFont(const QWidget *)>;

QString nameOf(const QObject *object)
{
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

QString visibleText(QString text)
{
    // "&&" shows "&", a single "&" marks the access letter and shows nothing.
    return text.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// A text of width needed placed in room of width available.
QString cut(const QString &where, const QString &text, int needed, int available)
{
    return QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(where, text).arg(needed).arg(available);
}

// Finds what keeps the texts of a window from being read whole: a text wider
// or taller than the room its control gives it, a control lying outside its
// parent or under a sibling drawn above it, and a font other than designed.
class TextInspector
{
public:
    TextInspector(QWidget *window, FontRule designed)
        : m_window(window)
        , m_designed(std::move(designed))
    {
    }

    QStringList problems()
    {
        for (QWidget *widget : m_window->findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(m_window) || widget->isWindow())
                continue;
            if (auto *label = qobject_cast<QLabel *>(widget))
                inspectLabel(label);
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                inspectButton(button);
            else if (auto *header = qobject_cast<QHeaderView *>(widget))
                inspectTitles(header);
            else if (auto *bar = qobject_cast<QMenuBar *>(widget))
                inspectMenuBar(bar);
            else if (qobject_cast<QTextEdit *>(widget) || qobject_cast<QAbstractItemView *>(widget)
                     || qobject_cast<QLineEdit *>(widget))
                inspectFont(widget);
        }
        return m_problems;
    }

private:
    void inspectLabel(QLabel *label)
    {
        if (label->text().isEmpty())
            return;
        inspectFont(label);
        inspectPlace(label);
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            const int height = metrics
                                   .boundingRect(QRect(0, 0, room.width(), 10000),
                                                 Qt::TextWordWrap | int(label->alignment()), label->text())
                                   .height();
            if (height > room.height())
                m_problems << QStringLiteral("%1 \"%2\" needs %3 px of height, has %4")
                                  .arg(nameOf(label), label->text())
                                  .arg(height)
                                  .arg(room.height());
            return;
        }
        const QSize needed = metrics.size(0, label->text());
        if (needed.width() > room.width())
            m_problems << cut(nameOf(label), label->text(), needed.width(), room.width());
        if (metrics.height() > room.height())
            m_problems << QStringLiteral("%1 \"%2\" is cut at the bottom").arg(nameOf(label), label->text());
    }

    void inspectButton(QAbstractButton *button)
    {
        if (button->text().isEmpty())
            return;
        inspectFont(button);
        inspectPlace(button);
        auto *push = qobject_cast<QPushButton *>(button);
        if (!push)
            return;
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        const QRect room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        const int needed = QFontMetrics(push->font()).horizontalAdvance(visibleText(push->text()));
        if (needed > room.width())
            m_problems << cut(nameOf(push), push->text(), needed, room.width());
    }

    void inspectTitles(QHeaderView *header)
    {
        if (header->orientation() != Qt::Horizontal)
            return;
        inspectFont(header);
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int section = 0; section < header->count(); ++section) {
            const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
            const int needed = QFontMetrics(header->font()).horizontalAdvance(title) + margins;
            if (needed > header->sectionSize(section))
                m_problems << cut(QStringLiteral("grid title"), title, needed, header->sectionSize(section));
        }
    }

    void inspectMenuBar(QMenuBar *bar)
    {
        inspectFont(bar);
        for (QAction *entry : bar->actions()) {
            const int needed = QFontMetrics(bar->font()).horizontalAdvance(visibleText(entry->text()));
            if (needed > bar->actionGeometry(entry).width())
                m_problems << cut(QStringLiteral("menu"), entry->text(), needed, bar->actionGeometry(entry).width());
            if (entry->menu())
                inspectMenu(entry->menu());
        }
    }

    void inspectMenu(QMenu *menu)
    {
        inspectFont(menu);
        menu->ensurePolished();
        const int iconRoom = menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu);
        for (QAction *entry : menu->actions()) {
            if (entry->isSeparator())
                continue;
            const int needed = QFontMetrics(menu->font()).horizontalAdvance(visibleText(entry->text())) + iconRoom;
            if (needed > menu->actionGeometry(entry).width())
                m_problems << cut(QStringLiteral("menu entry"), entry->text(), needed,
                                  menu->actionGeometry(entry).width());
        }
    }

    void inspectFont(const QWidget *widget)
    {
        const DesignedFont designed = m_designed(widget);
        const QFontInfo shown(widget->font());
        // Without the design font, the control asks for it and shows the
        // system's fallback.
        const QString family = QFontDatabase::hasFamily(designed.family) ? shown.family() : widget->font().family();
        if (family != designed.family || widget->font().pixelSize() != designed.pixels || shown.bold() != designed.bold)
            m_problems << QStringLiteral("%1 shows %2 %3 px%4, designed %5 %6 px%7")
                              .arg(nameOf(widget), shown.family())
                              .arg(widget->font().pixelSize())
                              .arg(shown.bold() ? QStringLiteral(" bold") : QString(), designed.family)
                              .arg(designed.pixels)
                              .arg(designed.bold ? QStringLiteral(" bold") : QStringLiteral(""));
    }

    // Inside every parent, and under no sibling that is drawn above it.
    void inspectPlace(QWidget *widget)
    {
        for (QWidget *child = widget; child != m_window; child = child->parentWidget()) {
            QWidget *parent = child->parentWidget();
            const QRect area(widget->mapTo(parent, QPoint(0, 0)), widget->size());
            if (!parent->rect().contains(area))
                m_problems << QStringLiteral("%1 reaches outside %2").arg(nameOf(widget), nameOf(parent));
            const QObjectList siblings = parent->children();
            for (qsizetype n = siblings.indexOf(child) + 1; n < siblings.size(); ++n) {
                auto *above = qobject_cast<QWidget *>(siblings[n]);
                if (above && above->isVisibleTo(m_window) && !above->isWindow() && above->geometry().intersects(area))
                    m_problems << QStringLiteral("%1 lies under %2").arg(nameOf(widget), nameOf(above));
            }
        }
    }

    QWidget *m_window;
    FontRule m_designed;
    QStringList m_problems;
};

// The window font everywhere, but where the windows are designed otherwise.
DesignedFont designedFont(const QWidget *widget, int language)
{
    const QString name = widget->objectName();
    const QString tahoma = QStringLiteral("Tahoma");
    if (name == u"edtNumero" || name == u"message")
        return {tahoma, 12};
    if (name == u"ProductName")
        return {tahoma, 15, true};
    if (name == u"Version")
        return {tahoma, 9};
    if (name == u"Copyright" || name == u"reNote")
        return {language == 3 ? tahoma : QStringLiteral("MS Sans Serif"), 11};
    return {tahoma, 11};
}

// Runs inspect on the next modal window that opens, then closes it.
class ModalInspector : public QObject
{
public:
    explicit ModalInspector(std::function<void(QWidget *)> inspect)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, inspect] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            m_timer.stop();
            inspect(modal);
            ++seen;
            modal->close();
        });
        m_timer.start(10);
    }
    int seen = 0;

private:
    QTimer m_timer;
};

} // namespace

class TextsFitTest : public QObject
{
    Q_OBJECT

    static QStringList problemsOf(QWidget *window, int language)
    {
        return TextInspector(window, [language](const QWidget *w) { return designedFont(w, language); }).problems();
    }

    static void chooseLanguage(WindowFixture &f, int language)
    {
        Designed<TAction>(f.window.get(), LanguageOf(LanguageNumber(language)).action)->trigger();
        QCOMPARE(int(f.siLangDispatcher->ActiveLanguage()), language);
    }

private slots:
    void initTestCase()
    {
        LoadDesignFonts();
        QVERIFY(ApplyVisualStyle(QStringLiteral("Windows10")));
    }

    void everyTextShowsWhole_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("window");
        const char *const languages[] = {"Portuguese", "German", "English", "Spanish", "French", "Italian"};
        for (int language = 1; language <= 6; ++language)
            for (const char *window : {"main", "About", "explanation"})
                QTest::addRow("%s %s", languages[language - 1], window) << language << QString::fromLatin1(window);
    }
    void everyTextShowsWhole()
    {
        QFETCH(int, language);
        QFETCH(QString, window);
        WindowFixture f;
        chooseLanguage(f, language);
        QStringList problems;
        if (window == u"main") {
            // From a language chosen in the running window, with every text
            // shown: the results of 27 and its totals.
            f.calculate(QStringLiteral("27"));
            problems << problemsOf(f.window.get(), language);
            // The notice of the update check and the question before a delete.
            ModalInspector notice([&](QWidget *box) { problems << problemsOf(box, language); });
            Designed<TAction>(f.window.get(), "ActionUdpates")->trigger();
            QCOMPARE(notice.seen, 1);
            ModalInspector question([&](QWidget *box) { problems << problemsOf(box, language); });
            QTest::keyClick(f.grid(), Qt::Key_Delete, Qt::ControlModifier);
            QCOMPARE(question.seen, 1);
        } else if (window == u"About") {
            TdlgAbout about(f.siLangDispatcher.get(), f.window.get());
            about.show();
            QVERIFY(QTest::qWaitForWindowExposed(&about));
            problems << problemsOf(&about, language);
        } else {
            TdlgWhatIs whatIs(f.siLangDispatcher.get(), f.window.get());
            whatIs.show();
            QVERIFY(QTest::qWaitForWindowExposed(&whatIs));
            problems << problemsOf(&whatIs, language);
        }
        if (!problems.isEmpty())
            qWarning().noquote() << problems.join(u'\n');
        QVERIFY(problems.isEmpty());
    }

    // Bold is bold: the About window's product name is drawn with strokes
    // clearly wider than the same text in the regular face.
    void boldIsBold()
    {
        WindowFixture f;
        TdlgAbout about(f.siLangDispatcher.get(), f.window.get());
        // The mean width of the ink runs along each row of a rendering.
        auto strokeWidth = [](CaptionLabel *label) {
            const QImage picture = label->grab().toImage();
            long ink = 0, runs = 0;
            for (int y = 0; y < picture.height(); ++y) {
                bool inside = false;
                for (int x = 0; x < picture.width(); ++x) {
                    const bool dark = qGray(picture.pixel(x, y)) < 128;
                    ink += dark;
                    runs += dark && !inside;
                    inside = dark;
                }
            }
            return runs ? double(ink) / runs : 0.0;
        };
        QVERIFY(about.ProductName->font().bold());
        const double bold = strokeWidth(about.ProductName);
        QFont font = about.ProductName->font();
        font.setBold(false);
        about.ProductName->setFont(font);
        const double regular = strokeWidth(about.ProductName);
        QVERIFY2(
            bold >= 1.3 * regular,
            qPrintable(
                QStringLiteral("stroke width %1 px bold, %2 px regular").arg(bold, 0, 'f', 2).arg(regular, 0, 'f', 2)));
    }

    // Every message of the table, in every language, in the error box that
    // shows it, with a long file name where a name goes: the box grows with
    // its text, breaks its lines between words, and stays on the screen.
    void everyMessageFitsItsBox_data()
    {
        QTest::addColumn<int>("language");
        for (const InterfaceLanguage &language : InterfaceLanguages)
            QTest::newRow(qPrintable(language.dispatcherName.toString())) << int(language.number);
    }
    void everyMessageFitsItsBox()
    {
        QFETCH(int, language);
        const QString name = QStringLiteral("/home/utilizador/.local/share/Quillora/collatz.txt");
        const TranslationTable table = MessageTranslator::LoadTable();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QList<TranslationEntry> &entries = table.section(QStringLiteral("stStrings_Unicode"))->entries;
        const auto noSpace = std::find_if(entries.begin(), entries.end(),
                                          [](const TranslationEntry &e) { return e.name == u"NoSpace"; });
        QVERIFY(noSpace != entries.end());
        const QString cause = noSpace->cell(language);
        QStringList problems;
        for (const TranslationEntry &entry : entries) {
            QString text = entry.cell(language);
            text.replace(QLatin1String("%1"), name)
                .replace(QLatin1String("%2"), cause)
                .replace(QLatin1String("%3"), cause);
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Quillora"), WithLineBreaks(text), QMessageBox::Ok);
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            const QLabel *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            // The box wraps a long text at its own width, and shows a short one on one line.
            const QRect room = label->contentsRect();
            const QFontMetrics metrics(label->font());
            const QRect needed = label->wordWrap()
                ? metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text())
                : QRect(QPoint(), metrics.size(0, label->text()));
            if (needed.width() > room.width() || needed.height() > room.height() || box.width() > screen.width())
                problems << QStringLiteral("%1: needs %2x%3 px, has %4x%5 in a box %6 px wide")
                                .arg(entry.name)
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(room.width())
                                .arg(room.height())
                                .arg(box.width());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void buttonsKeepTheirDesignedSizeWhereTheCaptionFits()
    {
        WindowFixture f;
        QCOMPARE(Designed<CaptionButton>(f.window.get(), "btnCalc")->geometry(), QRect(14, 57, 105, 25));
        QCOMPARE(Designed<CaptionButton>(f.window.get(), "brnPrintGraph")->geometry(), QRect(14, 95, 105, 25));
        chooseLanguage(f, 5); // "Imprimer le graphique" is wider than the button
        QCOMPARE(Designed<CaptionButton>(f.window.get(), "brnPrintGraph")->pos(), QPoint(14, 95));
        QVERIFY(Designed<CaptionButton>(f.window.get(), "brnPrintGraph")->width() > 105);
        QVERIFY(Designed<CaptionButton>(f.window.get(), "brnPrintGraph")->width() < 125);
        QCOMPARE(Designed<CaptionButton>(f.window.get(), "brnPrintGraph")->height(), 25);
        chooseLanguage(f, 1);
        QCOMPARE(Designed<CaptionButton>(f.window.get(), "brnPrintGraph")->geometry(), QRect(14, 95, 105, 25));
    }

    void labelsTakeTheSizeOfTheirText()
    {
        WindowFixture f;
        TDlgCollatz *w = f.window.get();
        chooseLanguage(f, 2);
        QCOMPARE(Designed<CaptionLabel>(w, "lblNumber")->size(), Designed<CaptionLabel>(w, "lblNumber")->sizeHint());
        QCOMPARE(Designed<CaptionLabel>(w, "lblNumber")->pos(), QPoint(14, 5));
        const int german = Designed<CaptionLabel>(w, "lblNumber")->width();
        chooseLanguage(f, 3);
        QVERIFY(Designed<CaptionLabel>(w, "lblNumber")->width() < german);
        QCOMPARE(Designed<CaptionLabel>(w, "lblNumber")->size(), Designed<CaptionLabel>(w, "lblNumber")->sizeHint());
        QCOMPARE(Designed<CaptionLabel>(w, "lblResults")->size(), Designed<CaptionLabel>(w, "lblResults")->sizeHint());
        // The totals keep their designed place and height.
        f.calculate(QStringLiteral("27"));
        QCOMPARE(Designed<CaptionLabel>(w, "lblTotal")->pos(), QPoint(6, 237));
        QCOMPARE(Designed<CaptionLabel>(w, "lblTotal")->height(), 27);
        QVERIFY(Designed<CaptionLabel>(w, "lblTotal")->geometry().right()
                < Designed<DBNavigator>(w, "DBNavigator")->x());
    }
};

QTEST_MAIN(TextsFitTest)
#include "tst_textsfit.moc"
