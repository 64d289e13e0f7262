// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "CommaText.h"
#include "ExtendedEntries.h"
#include "StoredTable.h"
#include "TableResource.h"
#include "TableSource.h"

#include <QFile>
#include <QTest>

namespace {

const QString MultiLines = QStringLiteral("stMultiLines_Unicode");
const QString OtherStrings = QStringLiteral("stOtherStrings_Unicode");

// A file that cannot be opened becomes a problem in the result, not a test failure here, so the
// caller's check of problems shows the system's reason.
TableReadResult readSource(const QString &window)
{
    QFile file(QStringLiteral(QUILLORA_LANG_SOURCES "/%1.txt").arg(window));
    if (!file.open(QIODevice::ReadOnly))
        return {{}, {file.errorString()}};
    return ReadTableSource(QString::fromUtf8(file.readAll()));
}

TranslationTable shipped(const QString &window)
{
    const TableReadResult read = LoadTranslationTable(window);
    // QCOMPARE leaves its function with a bare return when it fails, which does not compile in a
    // function with a result; the lambda gives it a void one to leave. After a failure the table
    // is still returned.
    [&] { QCOMPARE(read.problems, QStringList()); }();
    return read.table;
}

// Languages count from 1 here, while the entry's cells list counts from 0, so language 5 is
// cells.at(4). An entry that is not found gives a marker text, which makes the failed comparison
// name the entry and cannot be mistaken for an empty cell.
QString cell(const QString &window, const QString &section, const QString &entry, int language)
{
    // The copy must live until the text is taken: found points into it.
    const TranslationTable table = shipped(window);
    const TranslationEntry *found = table.entry(section, entry);
    return found ? found->cell(language) : QStringLiteral("<no entry %1>").arg(entry);
}

QStringList listItems(const QString &window, const QString &entry, int language)
{
    return ReadCommaText(cell(window, MultiLines, entry, language));
}

} // namespace

// Checks the shipped tables at two levels: whole tables against their source texts and stored
// bytes, then single cells, lists and counts whose exact values matter. The tests share no state;
// each loads its tables anew, so they can run in any order or alone.
class LangTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void shippedTablesReadBackAsTheirSource_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << "TDlgCollatz";
        QTest::newRow("About window") << "TdlgAbout";
        QTest::newRow("explanation window") << "TdlgWhatIs";
        QTest::newRow("update wizard") << "WebUpdateWizardLanguage";
        QTest::newRow("messages") << "Messages";
    }

    // Three forms have to agree: the source text, the stored bytes and the table loaded from them.
    // Equal tables show that reading loses nothing, and equal bytes that WriteStoredTable() would
    // produce the shipped resource again.
    void shippedTablesReadBackAsTheirSource()
    {
        QFETCH(QString, window);
        const TableReadResult source = readSource(window);
        QCOMPARE(source.problems, QStringList());

        QFile stored(QStringLiteral(":/lang/") + window + QStringLiteral(".sil"));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray bytes = stored.readAll();
        // The first character is below U+0100, so its high byte, the second in little-endian
        // order, is zero. A byte-order mark would begin FF FE and put FE here.
        QCOMPARE(bytes.at(1), '\0'); // UTF-16LE without byte-order mark
        // The last line must be closed by CR LF too. The length 4 is needed because the literal
        // holds zero bytes and would otherwise end after "\r".
        QVERIFY(bytes.endsWith(QByteArray("\r\0\n\0", 4)));

        const TranslationTable table = shipped(window);
        QCOMPARE(table, source.table);
        QCOMPARE(WriteStoredTable(table), bytes);
    }

    void listsHoldTheirItemsInEveryLanguage_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("count");
        QTest::newRow("MessageList") << "TDlgCollatz"
                                     << "LMDStrList.Items" << 13;
        QTest::newRow("navigator hints") << "TDlgCollatz"
                                         << "DBNavigator.Hints" << 4;
        QTest::newRow("message box titles") << "TDlgCollatz"
                                            << "LMDMBoxDlg.ButtonTitles" << 3;
        QTest::newRow("message box hints") << "TDlgCollatz"
                                           << "LMDMBoxDlg.Hints" << 3;
        QTest::newRow("About list") << "TdlgAbout"
                                    << "LMDStrList.Items" << 1;
    }

    void listsHoldTheirItemsInEveryLanguage()
    {
        QFETCH(QString, window);
        QFETCH(QString, entry);
        QFETCH(int, count);
        for (int language = 1; language <= 6; ++language) {
            const QStringList items = listItems(window, entry, language);
            QCOMPARE(items.size(), count);
            // A null QString equals an empty one, so this also finds items left blank between two
            // commas.
            QVERIFY(!items.contains(QString()));
        }
        QCOMPARE(listItems(QStringLiteral("TDlgCollatz"), QStringLiteral("ActionManager.PrioritySchedule"), 1).size(),
                 26);
    }

    void messageItemFiveKeepsItsMarks_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("Portuguese") << 1 << "Foi actualizado o ficheiro ''collatz.txt'' no computador.";
        QTest::newRow("German") << 2 << "Die Datei '' collatz.txt '' wurde auf dem Computer aktualisiert.";
        QTest::newRow("English") << 3 << "The file '' collatz.txt '' was updated on the computer.";
        QTest::newRow("Spanish") << 4 << "El archivo '' collatz.txt '' se actualizó en la computadora.";
        QTest::newRow("French") << 5 << "Le fichier \" collatz.txt \" a été mis à jour sur l'ordinateur.";
        QTest::newRow("Italian") << 6 << "Il file \"collatz.txt\" è stato aggiornato sul computer.";
    }

    void messageItemFiveKeepsItsMarks()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        QCOMPARE(listItems(QStringLiteral("TDlgCollatz"), QStringLiteral("LMDStrList.Items"), language).at(5), text);
    }

    void textsKeepTheirExactCharacters()
    {
        // Both spellings occur: three full stops in the Portuguese cell, the single character
        // U+2026 in the German one. A reader or editor that turned one into the other would fail
        // here.
        const QString ellipsis(QChar(0x2026));
        QCOMPARE(
            cell(QStringLiteral("TDlgCollatz"), QStringLiteral("stCaptions_Unicode"), QStringLiteral("ActionAbout"), 1),
            QStringLiteral("Acerca ..."));
        QCOMPARE(
            cell(QStringLiteral("TDlgCollatz"), QStringLiteral("stCaptions_Unicode"), QStringLiteral("ActionAbout"), 2),
            QStringLiteral("Über ") + ellipsis);
        QCOMPARE(
            cell(QStringLiteral("TdlgAbout"), QStringLiteral("stCaptions_Unicode"), QStringLiteral("TdlgAbout"), 5),
            QStringLiteral("À propos de ") + ellipsis);
        QCOMPARE(
            cell(QStringLiteral("TdlgWhatIs"), QStringLiteral("stCaptions_Unicode"), QStringLiteral("TdlgWhatIs"), 4),
            QStringLiteral("Conjetura de Collatz: ¿qué es ..."));
        // The language is part of the entry's name, and the text is in cell 1. It holds CR LF, the
        // same pair that ends a stored line, so the break must not split the entry.
        QCOMPARE(
            cell(QStringLiteral("TDlgCollatz"), OtherStrings, QStringLiteral("WebUpdateWizardGerman.RestartInfo"), 1),
            QStringLiteral("Bestätigen Sie den Neustart,\r\num das Updateprogramm zu starten."));
        // The space at the end belongs to the text; trimming cells on reading would lose it.
        QCOMPARE(cell(QStringLiteral("TDlgCollatz"), OtherStrings,
                      QStringLiteral("WebUpdateWizardSpanish.CannotConnect"), 1),
                 QStringLiteral("No se puedo establecer la conexión con el servidor de actualizaciones o "));
        QCOMPARE(cell(QStringLiteral("TDlgCollatz"), OtherStrings,
                      QStringLiteral("WebUpdateWizardItalian.CannotConnect"), 1),
                 QStringLiteral("Impossibile stabilire la connessione con il server o "));
        QCOMPARE(cell(QStringLiteral("TDlgCollatz"), QStringLiteral("stCaptions_Unicode"),
                      QStringLiteral("WebUpdateWizard"), 1),
                 QStringLiteral("New version available"));
        // Empty, yet present: a missing entry would give the marker text of cell() instead.
        QCOMPARE(cell(QStringLiteral("TDlgCollatz"), QStringLiteral("stCaptions_Unicode"),
                      QStringLiteral("WebUpdateWizard"), 3),
                 QString());
    }

    void explanationWindowLinesStopEarly()
    {
        const TranslationTable table = shipped(QStringLiteral("TdlgWhatIs"));
        for (const QString &name : {QStringLiteral("TdlgWhatIs"), QStringLiteral("reInfo")}) {
            // One cell, not six: the line ends after its first language, and the reader must not
            // pad the list.
            QCOMPARE(table.entry(QStringLiteral("stFonts_Unicode"), name)->cells,
                     QStringList{QStringLiteral("Tahoma")});
            QCOMPARE(table.entry(QStringLiteral("stCharSets_Unicode"), name)->cells.size(), 1);
            // What follows the last closed cell is kept in unread rather than taken as a second
            // cell, so writing the table can give the same bytes back.
            QCOMPARE(table.entry(QStringLiteral("stCharSets_Unicode"), name)->unread,
                     QStringLiteral("DEFAULT_CHARSET"));
        }
    }

    void portugueseOnlyEntriesAreAllThere()
    {
        for (const QString &window :
             {QStringLiteral("TDlgCollatz"), QStringLiteral("TdlgAbout"), QStringLiteral("TdlgWhatIs")}) {
            const TranslationTable table = shipped(window);
            QCOMPARE(table.section(QStringLiteral("stDlgsCaptions_Unicode"))->entries.size(), 15);
            // Here the empty cells are really stored, so six are expected, unlike the font lines
            // above that stop after one.
            QCOMPARE(table.entry(QStringLiteral("stDlgsCaptions_Unicode"), QStringLiteral("No To All"))->cells,
                     (QStringList{QStringLiteral("N&o to All"), QStringLiteral(""), QStringLiteral(""),
                                  QStringLiteral(""), QStringLiteral(""), QStringLiteral("")}));
        }
        const TranslationTable main = shipped(QStringLiteral("TDlgCollatz"));
        int wizardTexts = 0;
        for (const TranslationEntry &entry : main.section(OtherStrings)->entries) {
            if (entry.name.startsWith(QStringLiteral("WebUpdateWizard"))) {
                ++wizardTexts;
                QVERIFY2(!entry.cells.value(0).isEmpty(), qPrintable(entry.name));
                // QStringList(5) is a list of five null strings, which compare equal to empty
                // ones: cells 2 to 6 must exist and be empty.
                QCOMPARE(entry.cells.mid(1), QStringList(5));
            }
        }
        // The count, 168, also keeps the loop from passing when no name matches. WebUpdate.Version
        // lacks the prefix and is not counted.
        QCOMPARE(wizardTexts, 6 * 28);
        QCOMPARE(main.entry(OtherStrings, QStringLiteral("WebUpdate.Version"))->cell(1), QStringLiteral("2.6.3.1"));
        QCOMPARE(shipped(QStringLiteral("TdlgAbout")).entry(OtherStrings, QStringLiteral("LMDslWebSite.Jump"))->cell(1),
                 QStringLiteral("https://quillora.example/"));
    }

    void chartAxisTitlesAreExtendedEntries()
    {
        const QList<ExtendedEntry> extended = shipped(QStringLiteral("TDlgCollatz")).extended;
        QCOMPARE(extended.size(), 2);
        QCOMPARE(extended[0].identifier, QStringLiteral("DBChart.BottomAxis.Title.Caption"));
        QCOMPARE(extended[1].identifier, QStringLiteral("DBChart.LeftAxis.Title.Caption"));
        QCOMPARE(WriteValuesEx(extended[0].cells).size(), 74);
        QCOMPARE(WriteValuesEx(extended[1].cells).size(), 76);
        QCOMPARE(extended[1].cells.at(4), QStringLiteral("valeur"));
        QVERIFY(shipped(QStringLiteral("TdlgAbout")).extended.isEmpty());
    }

    void missingTableIsReported()
    {
        const TableReadResult read = LoadTranslationTable(QStringLiteral("TNoSuchWindow"));
        QCOMPARE(read.problems.size(), 1);
        QCOMPARE(read.table, TranslationTable());
    }
};

QTEST_GUILESS_MAIN(LangTablesTest)
#include "tst_langtables.moc"
