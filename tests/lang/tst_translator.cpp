// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "StoredTable.h"
#include "TableLine.h"
#include "TableSource.h"
#include "TsiLang.h"
#include "siLangDispatcher.h"

#include <QFont>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTest>

#include <memory>

namespace {

// A component with the designed property names that the tables address.
class Component : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(QString Hint MEMBER Hint)
    Q_PROPERTY(QString Category MEMBER Category)
    Q_PROPERTY(QStringList Items MEMBER Items)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QString Fixed READ fixed)
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(QObject *Title MEMBER Title)
    Q_PROPERTY(QList<QObject *> Columns MEMBER Columns)

public:
    using QObject::QObject;
    // Fixed has no WRITE function, so a translator's attempt to set it has to fail quietly.
    QString fixed() const { return QStringLiteral("fixed"); }

    QString Caption = QStringLiteral("designed");
    QString Hint = QStringLiteral("designed");
    QString Category = QStringLiteral("designed");
    QStringList Items{QStringLiteral("designed")};
    QFont font{QStringLiteral("Designed")};
    int Count = 0;
    // Not owned by this pointer: the object is a child of its QObject parent. It stays null except
    // where Window fills it, which lets the table address a path that leads nowhere.
    QObject *Title = nullptr;
    QList<QObject *> Columns;
};

// The window's own class. The test table names the window once by this class name and once by the
// object name dlgTest, and both have to reach it.
class TDlgTest : public Component
{
    Q_OBJECT
public:
    using Component::Component;
};

// Another class, to test exclusions by class name.
class TImageList : public Component
{
    Q_OBJECT
public:
    using Component::Component;
};

// The parent owns the result, so callers keep plain pointers that die with the window.
Component *component(QObject *parent, const QString &name)
{
    auto *c = new Component(parent);
    c->setObjectName(name);
    return c;
}

// A window "dlgTest" of class TDlgTest with a few named components; the
// grid has three columns, each with a title object.
struct Window
{
    // Declared first, since members are initialised in this order and the others need it as their
    // parent. Resetting it deletes all components at once, and the pointers below may not be used
    // after that.
    std::unique_ptr<TDlgTest> window = std::make_unique<TDlgTest>();
    Component *btnClose = component(window.get(), QStringLiteral("btnClose"));
    Component *edtNumero = component(window.get(), QStringLiteral("edtNumero"));
    Component *LMDStrList = component(window.get(), QStringLiteral("LMDStrList"));
    Component *DBChart = component(window.get(), QStringLiteral("DBChart"));
    Component *JvDBGrid = component(window.get(), QStringLiteral("JvDBGrid"));
    TImageList *images = new TImageList(window.get());

    Window()
    {
        window->setObjectName(QStringLiteral("dlgTest"));
        images->setObjectName(QStringLiteral("images"));
        DBChart->Title = component(DBChart, QStringLiteral("axisTitle"));
        // Columns 0 to 2 exist. The table has texts for 0, 2 and 9, so column 1 stands for one
        // without a text and 9 for a text without a column.
        for (int i = 0; i < 3; ++i) {
            auto *column = component(JvDBGrid, QStringLiteral("column%1").arg(i));
            column->Title = component(column, QStringLiteral("title%1").arg(i));
            JvDBGrid->Columns.append(column);
        }
    }
    Component *columnTitle(int i) const
    {
        return static_cast<Component *>(static_cast<Component *>(JvDBGrid->Columns[i])->Title);
    }
    Component *axisTitle() const { return static_cast<Component *>(DBChart->Title); }
};

// A line holds a name and then up to six cells, each closed by '|':
// btnClose|Sair|Ausgang|Exit||Sortir| has an empty fourth cell and no sixth. Some entries must
// have no effect: edtNumero.Category is excluded, Fixed cannot be written, Count is not a text,
// Missing does not exist, and the Title of edtNumero is null. The cells "never" stand in sections
// that ApplyLanguage() must pass over. Changing a cell means changing the expected texts too.
const char *TestTable = R"(# The test window's table.
stCaptions_Unicode
TDlgTest|Janela|Fenster|Window|||Finestra|
btnClose|Sair|Ausgang|Exit||Sortir|
nowhere|x|x|x|x|x|x|
images|Bilder|Bilder|Images|Bilder|Bilder|Bilder|
stHints_Unicode
dlgTest|dica|Tipp|hint||||
edtNumero|máximo 9 dígitos|maximal 9 Stellen|maximum 9 digits||9 chiffres maximum|massimo 9 cifre|
stDisplayLabels_Unicode
stFonts_Unicode
edtNumero|Tahoma||Arial|||
btnClose|Tahoma|
stMultiLines_Unicode
LMDStrList.Items|Em,às,"Número digitado:"|Auf,Beim|On,"""quoted"" item",|||Su|
btnClose.Caption|a,b|a,b|a,b|a,b|a,b|a,b|
stDlgsCaptions_Unicode
btnClose|never|never|never|never|never|never|
stStrings_Unicode
btnClose|never|never|never|never|never|never|
stOtherStrings_Unicode
edtNumero.Category|cat|cat|cat|cat|cat|cat|
edtNumero.Fixed|x|x|x|x|x|x|
edtNumero.Count|7|7|7|7|7|7|
edtNumero.Missing|x|x|x|x|x|x|
edtNumero.Title.Caption|x|x|x|x|x|x|
stLocales_Unicode
stCollections_Unicode
JvDBGrid.Columns[0].Title.Caption|passo|Schritt|step|paso|étape|passo|
JvDBGrid.Columns[2].Title.Caption|valor|Wert|value|valor|valeur|valore|
JvDBGrid.Columns[9].Title.Caption|x|x|x|x|x|x|
stCharSets_Unicode
edtNumero|never|never|never|never|never|never|
ExtendedTranslations
DBChart.Title.Caption tkUString|valor|Wert|value|valor|valeur|valore|
DBChart.Title.Hint tkInteger|x|x|x|x|x|x|
)";

TranslationTable testTable()
{
    const TableReadResult read = ReadTableSource(QString::fromUtf8(TestTable));
    [&] { QCOMPARE(read.problems, QStringList()); }();
    return read.table;
}

// A snapshot of the window's texts, compared as a whole so that a wrong change anywhere in it is
// noticed. texts(), Designed and the test data fill it by position, so a new field has to be added
// to all of them and to toString().
struct Texts
{
    QString title, close, hint, windowHint, font, grid0, grid1, grid2, axis;
    QStringList items;
    bool operator==(const Texts &) const = default;
};

Texts texts(const Window &w)
{
    return {w.window->Caption,          w.btnClose->Caption,       w.edtNumero->Hint,         w.window->Hint,
            w.edtNumero->font.family(), w.columnTitle(0)->Caption, w.columnTitle(1)->Caption, w.columnTitle(2)->Caption,
            w.axisTitle()->Caption,     w.LMDStrList->Items};
}

const Texts Designed{QStringLiteral("designed"),  QStringLiteral("designed"), QStringLiteral("designed"),
                     QStringLiteral("designed"),  QStringLiteral("Designed"), QStringLiteral("designed"),
                     QStringLiteral("designed"),  QStringLiteral("designed"), QStringLiteral("designed"),
                     {QStringLiteral("designed")}};

} // namespace

Q_DECLARE_METATYPE(Texts)

namespace QTest {
// QCOMPARE calls this to show both sides of a failed comparison. The result is allocated with
// new[] by qstrdup(), and a direct caller must free it with delete[].
template <>
char *toString(const Texts &t)
{
    return qstrdup(QStringList{t.title, t.close, t.hint, t.windowHint, t.font, t.grid0, t.grid1, t.grid2, t.axis,
                               t.items.join(u'/')}
                       .join(QLatin1String(" | "))
                       .toUtf8()
                       .constData());
}
} // namespace QTest

// Follows a table from its text form through TsiLang into the properties of a Window, with and
// without a dispatcher. Tests that apply a language build their own Window, because empty cells
// leave a text as it was and so the outcome depends on what was applied before.
class TranslatorTest : public QObject
{
    Q_OBJECT

private slots:
    void appliesALanguage_data()
    {
        QTest::addColumn<QList<int>>("languages"); // applied in turn
        QTest::addColumn<Texts>("expected");

        QTest::newRow("Portuguese") << QList<int>{1}
                                    << Texts{QStringLiteral("Janela"),
                                             QStringLiteral("Sair"),
                                             QStringLiteral("máximo 9 dígitos"),
                                             QStringLiteral("dica"),
                                             QStringLiteral("Tahoma"),
                                             QStringLiteral("passo"),
                                             QStringLiteral("designed"),
                                             QStringLiteral("valor"),
                                             QStringLiteral("valor"),
                                             {QStringLiteral("Em"), QStringLiteral("às"),
                                              QStringLiteral("Número digitado:")}};
        // The font line is Tahoma||Arial|||, so its second cell is empty and the family stays
        // "Designed".
        QTest::newRow("German: empty font cell") << QList<int>{2}
                                                 << Texts{QStringLiteral("Fenster"),
                                                          QStringLiteral("Ausgang"),
                                                          QStringLiteral("maximal 9 Stellen"),
                                                          QStringLiteral("Tipp"),
                                                          QStringLiteral("Designed"),
                                                          QStringLiteral("Schritt"),
                                                          QStringLiteral("designed"),
                                                          QStringLiteral("Wert"),
                                                          QStringLiteral("Wert"),
                                                          {QStringLiteral("Auf"), QStringLiteral("Beim")}};
        // The cell is On,"""quoted"" item", and gives three items: On, then "quoted" item with its
        // doubled quotes made single, then an empty one after the last comma.
        QTest::newRow("English: quoted item, trailing comma")
            << QList<int>{3}
            << Texts{QStringLiteral("Window"),
                     QStringLiteral("Exit"),
                     QStringLiteral("maximum 9 digits"),
                     QStringLiteral("hint"),
                     QStringLiteral("Arial"),
                     QStringLiteral("step"),
                     QStringLiteral("designed"),
                     QStringLiteral("value"),
                     QStringLiteral("value"),
                     {QStringLiteral("On"), QStringLiteral("\"quoted\" item"), QStringLiteral("")}};
        QTest::newRow("Spanish: empty cells keep the designed texts")
            << QList<int>{4}
            << Texts{QStringLiteral("designed"),  QStringLiteral("designed"), QStringLiteral("designed"),
                     QStringLiteral("designed"),  QStringLiteral("Designed"), QStringLiteral("paso"),
                     QStringLiteral("designed"),  QStringLiteral("valor"),    QStringLiteral("valor"),
                     {QStringLiteral("designed")}};
        // An empty cell means leave as it is, not return to the designed text: after English,
        // Spanish changes just two column titles and the axis title in this snapshot.
        QTest::newRow("English then Spanish: empty cells keep English")
            << QList<int>{3, 4}
            << Texts{QStringLiteral("Window"),
                     QStringLiteral("Exit"),
                     QStringLiteral("maximum 9 digits"),
                     QStringLiteral("hint"),
                     QStringLiteral("Arial"),
                     QStringLiteral("paso"),
                     QStringLiteral("designed"),
                     QStringLiteral("valor"),
                     QStringLiteral("valor"),
                     {QStringLiteral("On"), QStringLiteral("\"quoted\" item"), QStringLiteral("")}};
        // The button's caption line ends with its fifth cell, Sortir; the window's fifth cell is
        // empty.
        QTest::newRow("French: a missing cell at the line end")
            << QList<int>{5}
            << Texts{QStringLiteral("designed"),  QStringLiteral("Sortir"),   QStringLiteral("9 chiffres maximum"),
                     QStringLiteral("designed"),  QStringLiteral("Designed"), QStringLiteral("étape"),
                     QStringLiteral("designed"),  QStringLiteral("valeur"),   QStringLiteral("valeur"),
                     {QStringLiteral("designed")}};
        QTest::newRow("0 and 7 change nothing") << QList<int>{0, 7} << Designed;
    }

    void appliesALanguage()
    {
        QFETCH(QList<int>, languages);
        QFETCH(Texts, expected);

        Window w;
        TsiLangDispatcher dispatcher;
        auto *siLang = new TsiLang(w.window.get(), testTable());
        siLang->setLangDispatcher(&dispatcher);
        QCOMPARE(siLang->objectName(), QStringLiteral("siLang"));
        for (int language : languages)
            siLang->ApplyLanguage(language);
        QCOMPARE(texts(w), expected);
    }

    void passesOverWhatItCannotSet()
    {
        Window w;
        // On the stack, it must come after w: it is destroyed first and takes itself out of the
        // window's children. The other way round the window would delete an object that was not
        // allocated with new.
        TsiLang siLang(w.window.get(), testTable());
        siLang.ApplyLanguage(3);
        QCOMPARE(w.edtNumero->Category, QStringLiteral("designed")); // excluded property
        QCOMPARE(w.edtNumero->Count, 0);                             // not a text
        QCOMPARE(w.btnClose->Items, QStringList{QStringLiteral("designed")});
        QCOMPARE(w.btnClose->Caption, QStringLiteral("Exit"));     // a list is never set on a text property
        QCOMPARE(w.axisTitle()->Hint, QStringLiteral("designed")); // extended entry of an unknown type
        QCOMPARE(w.edtNumero->font.family(), QStringLiteral("Arial"));
    }

    void honoursTheGlobalExclusionList()
    {
        Window w;
        TsiLangDispatcher dispatcher;
        // An entry is either a class or a class with one property. "!Component.Hint" holds for
        // objects of that very class: edtNumero loses its hint, while the window, whose class is
        // derived from Component, still gets one.
        dispatcher.setGlobalExclusionList(
            {QStringLiteral("!TImageList"), QStringLiteral("!Component.Hint"), QStringLiteral("!TDlgTest.Caption")});
        auto *siLang = new TsiLang(w.window.get(), testTable());
        siLang->setLangDispatcher(&dispatcher);
        siLang->ApplyLanguage(3);
        QCOMPARE(w.images->Caption, QStringLiteral("designed"));
        QCOMPARE(w.edtNumero->Hint, QStringLiteral("designed"));
        QCOMPARE(w.window->Caption, QStringLiteral("designed"));
        QCOMPARE(w.window->Hint, QStringLiteral("hint"));
        QCOMPARE(w.btnClose->Caption, QStringLiteral("Exit"));

        // Emptying the list takes effect at the next ApplyLanguage(), without following the
        // dispatcher again.
        dispatcher.setGlobalExclusionList({});
        siLang->ApplyLanguage(2);
        QCOMPARE(w.images->Caption, QStringLiteral("Bilder"));
    }

    void excludedPropertiesAreTheDesignedThirty()
    {
        const QStringList lines = TsiLang::DesignedExcludedProperties();
        QCOMPARE(lines.size(), 30);
        QCOMPARE(lines.count(QStringLiteral("HelpKeyword")), 2);
        QCOMPARE(TsiLangDispatcher().GlobalExclusionList(),
                 (QStringList{QStringLiteral("!TVirtualImageListItem.CollectionName"),
                              QStringLiteral("!TVirtualImageList.DisabledSuffix")}));
    }

    void aResolverComesFirst()
    {
        Window w;
        QStringList asked;
        // The resolver is asked with the path and value before the property is set. True means
        // that it has dealt with the text and the translator leaves the property alone; false lets
        // the translator set it.
        TsiLang siLang(w.window.get(), testTable(), [&](QObject *window, const QString &path, const QVariant &value) {
            asked.append(path);
            // The table has two entries for this path, a text and the list a,b. The type check
            // takes the text alone, so the list cannot overwrite it.
            if (path == QStringLiteral("btnClose.Caption") && value.typeId() == QMetaType::QString) {
                static_cast<Component *>(window->findChild<QObject *>(QStringLiteral("edtNumero")))->Caption =
                    value.toString();
                return true;
            }
            return path == QStringLiteral("TDlgTest.Caption"); // handled by leaving it alone
        });
        siLang.ApplyLanguage(3);
        QCOMPARE(w.edtNumero->Caption, QStringLiteral("Exit"));
        QCOMPARE(w.btnClose->Caption, QStringLiteral("designed"));
        QCOMPARE(w.window->Caption, QStringLiteral("designed"));
        QCOMPARE(w.edtNumero->Hint, QStringLiteral("maximum 9 digits"));
        // Paths carry the property names of the tables: a line in the font section asks for
        // .Font.Name, although the component's property is font.
        QVERIFY(asked.contains(QStringLiteral("edtNumero.Font.Name")));
        QVERIFY(asked.contains(QStringLiteral("DBChart.Title.Caption")));
        QVERIFY(!asked.contains(QStringLiteral("edtNumero.Category"))); // excluded before any resolver
        QVERIFY(!asked.join(u' ').contains(QStringLiteral("never")));
        for (const QString &path : asked)
            QVERIFY2(!path.startsWith(QStringLiteral("btnClose")) || path.endsWith(QStringLiteral(".Caption"))
                         || path.endsWith(QStringLiteral(".Font.Name")),
                     qPrintable(path));
    }

    void leavesTheSkippedPathsAlone()
    {
        Window w;
        QStringList asked;
        const auto recorder = [&](QObject *, const QString &path, const QVariant &) {
            asked.append(path);
            return false;
        };
        // The skipped paths are prefixes. The dot in "btnClose." limits it to that component, and
        // "JvDBGrid.Columns[2]" covers whatever lies under the third column, while column 0 is
        // still translated.
        TsiLang siLang(w.window.get(), testTable(), recorder,
                       {QStringLiteral("btnClose."), QStringLiteral("JvDBGrid.Columns[2]")});
        siLang.ApplyLanguage(3);
        QCOMPARE(w.btnClose->Caption, QStringLiteral("designed"));
        QCOMPARE(w.btnClose->font.family(), QStringLiteral("Designed"));
        QCOMPARE(w.columnTitle(2)->Caption, QStringLiteral("designed"));
        QCOMPARE(w.columnTitle(0)->Caption, QStringLiteral("step"));
        QCOMPARE(w.edtNumero->Hint, QStringLiteral("maximum 9 digits"));
        for (const QString &path : std::as_const(asked))
            QVERIFY2(!path.startsWith(QStringLiteral("btnClose."))
                         && !path.startsWith(QStringLiteral("JvDBGrid.Columns[2]")),
                     qPrintable(path));
    }

    void dispatcherAppliesInRegistrationOrder()
    {
        Window first, second;
        TsiLangDispatcher dispatcher;
        QStringList order;
        const auto recorder = [&](const QString &name) {
            // name is captured by value because the inner lambda outlives the call that made it,
            // and a reference to the parameter would dangle. Language() is read during the pass,
            // which shows what the dispatcher says while it is still applying.
            return [&, name](QObject *, const QString &path, const QVariant &value) {
                if (path == QStringLiteral("btnClose.Caption") && value.typeId() == QMetaType::QString)
                    order.append(name + u' ' + dispatcher.Language());
                return false;
            };
        };
        auto *a = new TsiLang(second.window.get(), testTable(), recorder(QStringLiteral("second")));
        auto *b = new TsiLang(first.window.get(), testTable(), recorder(QStringLiteral("first")));
        a->setLangDispatcher(&dispatcher);
        b->setLangDispatcher(&dispatcher);
        b->setLangDispatcher(&dispatcher); // following twice applies once
        QVERIFY(order.isEmpty());          // following while Portuguese is active changes nothing

        QSignalSpy changed(&dispatcher, &TsiLangDispatcher::activeLanguageChanged);
        dispatcher.setActiveLanguage(3);
        // While the translators apply English the dispatcher still reports PORTUGUÊS; its language
        // changes after the last of them, and the signal is sent once.
        QCOMPARE(order, (QStringList{QStringLiteral("second PORTUGUÊS"), QStringLiteral("first PORTUGUÊS")}));
        QCOMPARE(dispatcher.Language(), QStringLiteral("ENGLISH"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(a->ActiveLanguage(), 3);

        order.clear();
        // 3 is already active, and 0 and 7 are out of range: neither a pass nor a signal may
        // follow.
        for (int ignored : {3, 0, 7})
            dispatcher.setActiveLanguage(ignored);
        QVERIFY(order.isEmpty());
        QCOMPARE(changed.size(), 1);

        // Deletes a as well, so it may not be used from here on. The dispatcher must have dropped
        // it, or the next switch would call a deleted object. The one entry left says ENGLISH, the
        // language before German.
        second.window.reset(); // its translator stops following
        dispatcher.setActiveLanguage(2);
        QCOMPARE(order, QStringList{QStringLiteral("first ENGLISH")});
        QCOMPARE(first.btnClose->Caption, QStringLiteral("Ausgang"));
    }

    void aWindowCreatedLaterStartsInTheActiveLanguage()
    {
        TsiLangDispatcher dispatcher;
        dispatcher.setActiveLanguage(6);
        Window w;
        auto *siLang = new TsiLang(w.window.get(), testTable());
        // Following applies the language at once when it is not the one a dispatcher starts with;
        // no ApplyLanguage() is called here.
        siLang->setLangDispatcher(&dispatcher);
        QCOMPARE(siLang->ActiveLanguage(), 6);
        QCOMPARE(w.window->Caption, QStringLiteral("Finestra"));
    }

    void aTranslatorOutlivesItsDispatcher()
    {
        Window w;
        auto dispatcher = std::make_unique<TsiLangDispatcher>();
        // This would keep the caption at "designed"; that "Exit" is expected below shows that the
        // list has to go with the dispatcher.
        dispatcher->setGlobalExclusionList({QStringLiteral("!Component.Caption")});
        auto *siLang = new TsiLang(w.window.get(), testTable());
        siLang->setLangDispatcher(dispatcher.get());
        dispatcher.reset();
        siLang->ApplyLanguage(3); // without the gone dispatcher's exclusions
        QCOMPARE(w.btnClose->Caption, QStringLiteral("Exit"));
    }

    // Whatever part of a cut table survives, every text is either its
    // designed text or its full translation, never a piece of one.
    void cutTablesKeepTheWindowsTexts()
    {
        const QByteArray stored = WriteStoredTable(testTable());
        const Texts english{QStringLiteral("Window"),
                            QStringLiteral("Exit"),
                            QStringLiteral("maximum 9 digits"),
                            QStringLiteral("hint"),
                            QStringLiteral("Arial"),
                            QStringLiteral("step"),
                            QStringLiteral("designed"),
                            QStringLiteral("value"),
                            QStringLiteral("value"),
                            {QStringLiteral("On"), QStringLiteral("\"quoted\" item"), QStringLiteral("")}};
        // Goes byte by byte from an empty table to the whole one, so odd lengths also cut a UTF-16
        // unit in half. Each cut needs a new Window, since texts set by the previous one would
        // hide a wrong result.
        for (qsizetype cut = 0; cut <= stored.size(); ++cut) {
            Window w;
            TsiLang siLang(w.window.get(), ReadStoredTable(stored.left(cut)).table);
            siLang.ApplyLanguage(3);
            const Texts got = texts(w);
            const auto either = [&](const QString &text, const QString &translated) {
                // Ignoring case lets this accept the font's "Designed" as well.
                return text == translated || text.compare(QStringLiteral("designed"), Qt::CaseInsensitive) == 0;
            };
            const std::unique_ptr<char[]> shown(QTest::toString(got));
            const QString at = QStringLiteral("cut at byte %1: ").arg(cut) + QString::fromUtf8(shown.get());
            // grid1 is left out, as no entry sets it. The items are compared as a whole list,
            // because single items that are right would not show that some are missing.
            QVERIFY2(either(got.title, english.title) && either(got.close, english.close)
                         && either(got.hint, english.hint) && either(got.windowHint, english.windowHint)
                         && either(got.font, english.font) && either(got.grid0, english.grid0)
                         && either(got.grid2, english.grid2) && either(got.axis, english.axis)
                         && (got.items == Designed.items || got.items == english.items),
                     qPrintable(at));
        }
    }

    void garbledTablesDoNoHarm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray flipped = WriteStoredTable(testTable());
        // The step 13 is odd, so the changed bytes, 7, 20, 33 and so on, fall by turns on the high
        // and the low half of a UTF-16 unit. The damage is the same in each run, so a failure can
        // be repeated.
        for (qsizetype i = 7; i < flipped.size(); i += 13)
            flipped[i] = char(flipped[i] ^ 0x5A);
        QTest::newRow("flipped bits") << flipped;
        // 1 << 22 is 4,194,304 characters, 8 MiB as UTF-16. The cell is not closed, so it must not
        // become the caption.
        QTest::newRow("overlong line without a closing delimiter")
            << QByteArray(QStringEncoder(QStringEncoder::Utf16LE)
                              .encode(QStringLiteral("stCaptions_Unicode\r\nbtnClose") + QString(LangDelim)
                                      + QString(1 << 22, u'x') + QStringLiteral("\r\n")));
        QTest::newRow("lone delimiters") << QByteArray(
            QStringEncoder(QStringEncoder::Utf16LE)
                .encode(QStringLiteral("stCaptions_Unicode\r\n") + QString(5, LangDelim) + QStringLiteral("\r\n")));
    }

    void garbledTablesDoNoHarm()
    {
        QFETCH(QByteArray, bytes);
        Window w;
        TsiLang siLang(w.window.get(), ReadStoredTable(bytes).table);
        for (int language = 1; language <= 6; ++language)
            siLang.ApplyLanguage(language);
        // What a garbled table sets is hard to foretell, so the test asks for little: the six
        // languages can be applied without a crash, and the unclosed line of four million
        // characters does not reach the caption.
        QCOMPARE(w.btnClose->Caption.size() < 100, true);
    }
};

QTEST_GUILESS_MAIN(TranslatorTest)
#include "tst_translator.moc"
