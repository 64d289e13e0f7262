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
    [&] { QCOMPARE(read.problems, QStringList()); }();
    return read.table;
}

QString cell(const QString &window, const QString &section, const QString &entry, int language)
{
    const TranslationTable table = shipped(window);
    const TranslationEntry *found = table.entry(section, entry);
    return found ? found->cell(language) : QStringLiteral("<no entry %1>").arg(entry);
}

QStringList listItems(const QString &window, const QString &entry, int language)
{
    return ReadCommaText(cell(window, MultiLines, entry, language));
}

} // namespace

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

    void shippedTablesReadBackAsTheirSource()
    {
        QFETCH(QString, window);
        const TableReadResult source = readSource(window);
        QCOMPARE(source.problems, QStringList());

        QFile stored(":/lang/" + window + ".sil");
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray bytes = stored.readAll();
        QCOMPARE(bytes.at(1), '\0'); // UTF-16LE without byte-order mark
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
            QVERIFY(!items.contains(QString()));
        }
        QCOMPARE(listItems("TDlgCollatz", "ActionManager.PrioritySchedule", 1).size(), 26);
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
        QCOMPARE(listItems("TDlgCollatz", "LMDStrList.Items", language).at(5), text);
    }

    void textsKeepTheirExactCharacters()
    {
        const QString ellipsis(QChar(0x2026));
        QCOMPARE(cell("TDlgCollatz", "stCaptions_Unicode", "ActionAbout", 1), "Acerca ...");
        QCOMPARE(cell("TDlgCollatz", "stCaptions_Unicode", "ActionAbout", 2), "Über " + ellipsis);
        QCOMPARE(cell("TdlgAbout", "stCaptions_Unicode", "TdlgAbout", 5), "À propos de " + ellipsis);
        QCOMPARE(cell("TdlgWhatIs", "stCaptions_Unicode", "TdlgWhatIs", 4), "Conjetura de Collatz: ¿qué es ...");
        QCOMPARE(cell("TDlgCollatz", OtherStrings, "WebUpdateWizardGerman.RestartInfo", 1),
                 "Bestätigen Sie den Neustart,\r\num das Updateprogramm zu starten.");
        QCOMPARE(cell("TDlgCollatz", OtherStrings, "WebUpdateWizardSpanish.CannotConnect", 1),
                 "No se puedo establecer la conexión con el servidor de actualizaciones o ");
        QCOMPARE(cell("TDlgCollatz", OtherStrings, "WebUpdateWizardItalian.CannotConnect", 1),
                 "Impossibile stabilire la connessione con il server o ");
        QCOMPARE(cell("TDlgCollatz", "stCaptions_Unicode", "WebUpdateWizard", 1), "New version available");
        QCOMPARE(cell("TDlgCollatz", "stCaptions_Unicode", "WebUpdateWizard", 3), QString());
    }

    void explanationWindowLinesStopEarly()
    {
        const TranslationTable table = shipped("TdlgWhatIs");
        for (const char *name : {"TdlgWhatIs", "reInfo"}) {
            QCOMPARE(table.entry("stFonts_Unicode", name)->cells, QStringList{"Tahoma"});
            QCOMPARE(table.entry("stCharSets_Unicode", name)->cells.size(), 1);
            QCOMPARE(table.entry("stCharSets_Unicode", name)->unread, "DEFAULT_CHARSET");
        }
    }

    void portugueseOnlyEntriesAreAllThere()
    {
        for (const char *window : {"TDlgCollatz", "TdlgAbout", "TdlgWhatIs"}) {
            const TranslationTable table = shipped(window);
            QCOMPARE(table.section("stDlgsCaptions_Unicode")->entries.size(), 15);
            QCOMPARE(table.entry("stDlgsCaptions_Unicode", "No To All")->cells,
                     (QStringList{"N&o to All", "", "", "", "", ""}));
        }
        const TranslationTable main = shipped("TDlgCollatz");
        int wizardTexts = 0;
        for (const TranslationEntry &entry : main.section(OtherStrings)->entries) {
            if (entry.name.startsWith("WebUpdateWizard")) {
                ++wizardTexts;
                QVERIFY2(!entry.cells.value(0).isEmpty(), qPrintable(entry.name));
                QCOMPARE(entry.cells.mid(1), QStringList(5));
            }
        }
        QCOMPARE(wizardTexts, 6 * 28);
        QCOMPARE(main.entry(OtherStrings, "WebUpdate.Version")->cell(1), "2.6.3.1");
        QCOMPARE(shipped("TdlgAbout").entry(OtherStrings, "LMDslWebSite.Jump")->cell(1), "https://quillora.example/");
    }

    void chartAxisTitlesAreExtendedEntries()
    {
        const QList<ExtendedEntry> extended = shipped("TDlgCollatz").extended;
        QCOMPARE(extended.size(), 2);
        QCOMPARE(extended[0].identifier, "DBChart.BottomAxis.Title.Caption");
        QCOMPARE(extended[1].identifier, "DBChart.LeftAxis.Title.Caption");
        QCOMPARE(WriteValuesEx(extended[0].cells).size(), 74);
        QCOMPARE(WriteValuesEx(extended[1].cells).size(), 76);
        QCOMPARE(extended[1].cells.at(4), "valeur");
        QVERIFY(shipped("TdlgAbout").extended.isEmpty());
    }

    void missingTableIsReported()
    {
        const TableReadResult read = LoadTranslationTable("TNoSuchWindow");
        QCOMPARE(read.problems.size(), 1);
        QCOMPARE(read.table, TranslationTable());
    }
};

QTEST_GUILESS_MAIN(LangTablesTest)
#include "tst_langtables.moc"
