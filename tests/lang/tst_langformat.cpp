// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "CommaText.h"
#include "ExtendedEntries.h"
#include "MessageList.h"
#include "StoredTable.h"
#include "TableLine.h"
#include "TableSource.h"

#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Test lines are written with "|" for the delimiter U+0001.
QString delimited(QString line)
{
    return line.replace(u'|', LangDelim);
}

// A stored table text: the eleven headers, with `lines` after the first.
QString tableText(const QStringList &lines)
{
    QString text;
    for (const QString &section : TranslationTable::SectionNames()) {
        text += section + QLatin1String("\r\n");
        if (section == TranslationTable::SectionNames().first()) {
            for (const QString &line : lines)
                text += delimited(line) + QLatin1String("\r\n");
        }
    }
    return text;
}

QByteArray utf16(const QString &text)
{
    return QStringEncoder(QStringEncoder::Utf16LE).encode(text);
}

QByteArray ansi(const QString &text)
{
    return QStringEncoder("windows-1252").encode(text);
}

const QList<TranslationEntry> &captions(const TableReadResult &read)
{
    return read.table.sections.first().entries;
}

} // namespace

class LangFormatTest : public QObject
{
    Q_OBJECT

private slots:
    void readsEntryLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("unread");

        const QStringList six{QStringLiteral("Ajuda"), QStringLiteral("Hilfe"), QStringLiteral("Help"),
                              QStringLiteral("Ayuda"), QStringLiteral("Aide"),  QStringLiteral("Aiuto")};
        QTest::newRow("full line") << "ajuda1|Ajuda|Hilfe|Help|Ayuda|Aide|Aiuto|"
                                   << "ajuda1" << six << "";
        QTest::newRow("stops after the name") << "x|"
                                              << "x" << QStringList() << "";
        QTest::newRow("stops after Portuguese") << "x|Tahoma|"
                                                << "x" << QStringList{QStringLiteral("Tahoma")} << "";
        QTest::newRow("stops after English")
            << "x|a|b|c|"
            << "x" << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")} << "";
        QTest::newRow("text after the last delimiter")
            << "TdlgWhatIs|DEFAULT_CHARSET|DEFAULT_CHARSET"
            << "TdlgWhatIs" << QStringList{QStringLiteral("DEFAULT_CHARSET")} << "DEFAULT_CHARSET";
        QTest::newRow("empty cells") << "x|Tahoma||Tahoma|||"
                                     << "x"
                                     << QStringList{QStringLiteral("Tahoma"), QStringLiteral(""),
                                                    QStringLiteral("Tahoma"), QStringLiteral(""), QStringLiteral("")}
                                     << "";
        QTest::newRow("cell of a lone delimiter") << "x||"
                                                  << "x" << QStringList{QStringLiteral("")} << "";
        QTest::newRow("more than six cells")
            << "x|1|2|3|4|5|6|7|"
            << "x" << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                  QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}
            << "";
        QTest::newRow("CR and LF escapes") << QStringLiteral("x|Neustart,\x19\x1A"
                                                             "um|")
                                           << "x" << QStringList{QStringLiteral("Neustart,\r\num")} << "";
        QTest::newRow("trailing blanks kept") << "x|servidor o |"
                                              << "x" << QStringList{QStringLiteral("servidor o ")} << "";
    }

    void readsEntryLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QStringList, cells);
        QFETCH(QString, unread);

        for (const QByteArray &bytes : {utf16(tableText({line})), ansi(tableText({line}))}) {
            const TableReadResult read = ReadStoredTable(bytes);
            QCOMPARE(read.problems, QStringList());
            QCOMPARE(captions(read).size(), 1);
            QCOMPARE(captions(read)[0].name, name);
            QCOMPARE(captions(read)[0].cells, cells);
            QCOMPARE(captions(read)[0].unread, unread);
        }
    }

    void readsUtf16AndEightBitAlike()
    {
        const QString line = QStringLiteral("ActionPortugues|Português|Über …|À propos|");
        const TableReadResult wide = ReadStoredTable(utf16(tableText({line})));
        const TableReadResult narrow = ReadStoredTable(ansi(tableText({line})));
        QCOMPARE(wide.problems, QStringList());
        QCOMPARE(narrow.problems, QStringList());
        QCOMPARE(captions(wide)[0].cells,
                 (QStringList{QStringLiteral("Português"), QStringLiteral("Über …"), QStringLiteral("À propos")}));
        QCOMPARE(narrow.table, wide.table);
    }

    void reportsDamagedInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("captionNames"); // what is still read
        QTest::addColumn<QString>("problem");

        const QByteArray sound = utf16(tableText({QStringLiteral("a|A|"), QStringLiteral("b|B|")}));
        QTest::newRow("cut inside a character")
            << sound.left(sound.size() - 1) << QStringList{QStringLiteral("a"), QStringLiteral("b")}
            << "inside a character";
        const QByteArray cutLine = utf16(QStringLiteral("stCaptions_Unicode\r\n")
                                         + delimited(QStringLiteral("a|A|\r\nb|Bx")));
        QTest::newRow("cut inside a line")
            << cutLine << QStringList{QStringLiteral("a"), QStringLiteral("b")} << "ends inside a line";
        QTest::newRow("missing sections")
            << utf16(QStringLiteral("stCaptions_Unicode\r\n") + delimited(QStringLiteral("a|A|\r\n")))
            << QStringList{QStringLiteral("a")} << "Section stHints_Unicode is missing";
        QTest::newRow("unknown section") << utf16(
            tableText({QStringLiteral("a|A|"), QStringLiteral("stNoSuch_Unicode"), QStringLiteral("b|B|")}))
                                         << QStringList{QStringLiteral("a")} << "unknown section";
        QTest::newRow("entry before any section")
            << utf16(delimited(QStringLiteral("a|A|\r\n")) + tableText({QStringLiteral("b|B|")}))
            << QStringList{QStringLiteral("b")} << "outside a known section";
        QTest::newRow("empty line") << utf16(
            tableText({QStringLiteral("a|A|"), QStringLiteral(""), QStringLiteral("b|B|")}))
                                    << QStringList{QStringLiteral("a"), QStringLiteral("b")} << "empty line";
        QTest::newRow("empty input") << QByteArray() << QStringList() << "is missing";
        QTest::newRow("not a table") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QStringList()
                                     << "is missing";
    }

    void reportsDamagedInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, captionNames);
        QFETCH(QString, problem);

        const TableReadResult read = ReadStoredTable(bytes);
        QStringList names;
        for (const TranslationEntry &entry : captions(read))
            names.append(entry.name);
        QCOMPARE(names, captionNames);
        QVERIFY2(read.problems.join(u'\n').contains(problem), qPrintable(read.problems.join(u'\n')));
    }

    void readsAnOverlongLine()
    {
        const QString longCell(4 * 1024 * 1024, u'x');
        const TableReadResult read = ReadStoredTable(
            utf16(tableText({QStringLiteral("a|") + longCell + QStringLiteral("|short|")})));
        QCOMPARE(read.problems, QStringList());
        QCOMPARE(captions(read)[0].cells, (QStringList{longCell, QStringLiteral("short")}));
    }

    void writesTheHelpMenuEntry()
    {
        TranslationTable table;
        table.section(QStringLiteral("stCaptions_Unicode"))
            ->entries.append({QStringLiteral("ajuda1"),
                              {QStringLiteral("Ajuda"), QStringLiteral("Hilfe"), QStringLiteral("Help"),
                               QStringLiteral("Ayuda"), QStringLiteral("Aide"), QStringLiteral("Aiuto")},
                              {}});
        const QString expected = QStringLiteral("stCaptions_Unicode\r\n"
                                                "ajuda1\x01"
                                                "Ajuda\x01"
                                                "Hilfe\x01"
                                                "Help\x01"
                                                "Ayuda\x01"
                                                "Aide\x01"
                                                "Aiuto\x01\r\n");
        QVERIFY(WriteStoredTable(table).startsWith(utf16(expected)));
        QCOMPARE(WriteStoredTable(table),
                 utf16(tableText({QStringLiteral("ajuda1|Ajuda|Hilfe|Help|Ayuda|Aide|Aiuto|")})));
    }

    void writesWhatItReadByteForByte()
    {
        const QByteArray stored = utf16(tableText({
            QStringLiteral("TdlgWhatIs|Tahoma|"),
            QStringLiteral("reInfo|ANSI_CHARSET|DEFAULT_CHARSET"),
            QStringLiteral("x|Tahoma||Tahoma|||"),
            QStringLiteral("WebUpdateWizardGerman.RestartInfo|Bestätigen Sie den Neustart,\x19\x1A"
                           "um das Updateprogramm zu starten.||||||"),
            QStringLiteral("y|"),
        }));
        const TableReadResult read = ReadStoredTable(stored);
        QCOMPARE(read.problems, QStringList());
        QCOMPARE(StorableFaults(read.table), QStringList());
        QCOMPARE(WriteStoredTable(read.table), stored);
    }

    void findsWhatCannotBeStored()
    {
        TranslationTable table;
        table.section(QStringLiteral("stCaptions_Unicode"))
            ->entries.append({QStringLiteral("a"), {QStringLiteral("one\x01two")}, {}});
        QCOMPARE(StorableFaults(table).size(), 1);
        table.section(QStringLiteral("stCaptions_Unicode"))->entries = {
            {QStringLiteral("b\r\n"), {QStringLiteral("x")}, {}}};
        QCOMPARE(StorableFaults(table).size(), 1);
        table.sections.removeLast();
        QCOMPARE(StorableFaults(table).size(), 2);
    }

    void readsCommaForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");

        QTest::newRow("bare items") << "a,b,c"
                                    << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        QTest::newRow("quoted comma") << "\"a,b\",c" << QStringList{QStringLiteral("a,b"), QStringLiteral("c")};
        QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",x"
                                        << QStringList{QStringLiteral("say \"hi\""), QStringLiteral("x")};
        QTest::newRow("quoted blanks kept") << "\" a \"" << QStringList{QStringLiteral(" a ")};
        QTest::newRow("blanks around items") << "  a , b  " << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("control characters around items") << "\ta\r\n,\x01"
                                                            "b"
                                                         << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("blank ends a bare item") << "a b" << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("trailing comma") << "a," << QStringList{QStringLiteral("a"), QStringLiteral("")};
        QTest::newRow("trailing comma and blanks") << "a, " << QStringList{QStringLiteral("a"), QStringLiteral("")};
        QTest::newRow("empty middle item")
            << "a,,b" << QStringList{QStringLiteral("a"), QStringLiteral(""), QStringLiteral("b")};
        QTest::newRow("leading comma") << ",a" << QStringList{QStringLiteral(""), QStringLiteral("a")};
        QTest::newRow("empty text") << "" << QStringList();
        QTest::newRow("quoted empty item") << "\"\"" << QStringList{QStringLiteral("")};
        QTest::newRow("unclosed quote") << "a,\"b c" << QStringList{QStringLiteral("a"), QStringLiteral("b c")};
        QTest::newRow("text right after a quote") << "\"a\"b" << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("quoted control character") << "\"a\tb\"" << QStringList{QStringLiteral("a\tb")};
        QTest::newRow("apostrophes stay bare") << "''x''" << QStringList{QStringLiteral("''x''")};
        // The main window's designed list in the comma form of the tables.
        QTest::newRow("Portuguese MessageList")
            << "Em,às,\"Número digitado:\",\"Total de cálculos:\",\"Número de cálculos efectuados:\","
               "\"Foi actualizado o ficheiro ''collatz.txt'' no computador.\",\"Gráfico para o número\","
               "Informação,\"Está disponível uma nova versão.\",\"Actualizar agora?\","
               "\"Actualização do programa\",\"Não existe nova versão.\",\"O programa está actualizado.\""
            << DesignedMessages();
        QTest::newRow("French item 5") << "\"Le fichier \"\" collatz.txt \"\" a été mis à jour sur l'ordinateur.\""
                                       << QStringList{QStringLiteral(
                                              "Le fichier \" collatz.txt \" a été mis à jour sur l'ordinateur.")};
    }

    void readsCommaForm()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(ReadCommaText(text), items);
    }

    void writesValuesExBlocks()
    {
        const QByteArray bottom = WriteValuesEx({QStringLiteral("passo"), QStringLiteral("Schritt"),
                                                 QStringLiteral("step"), QStringLiteral("paso"),
                                                 QStringLiteral("étape"), QStringLiteral("passo")});
        const QByteArray left = WriteValuesEx({QStringLiteral("valor"), QStringLiteral("Wert"), QStringLiteral("value"),
                                               QStringLiteral("valor"), QStringLiteral("valeur"),
                                               QStringLiteral("valore")});
        QCOMPARE(bottom.size(), 74);
        QCOMPARE(left.size(), 76);
        QCOMPARE(bottom.left(14), QByteArray("\xFF\xFEp\0a\0s\0s\0o\0\x01\0", 14));

        const CellsReadResult whole = ReadValuesEx(left);
        QCOMPARE(whole.problems, QStringList());
        QCOMPARE(whole.cells,
                 (QStringList{QStringLiteral("valor"), QStringLiteral("Wert"), QStringLiteral("value"),
                              QStringLiteral("valor"), QStringLiteral("valeur"), QStringLiteral("valore")}));
        QVERIFY(!ReadValuesEx(left.mid(2)).problems.isEmpty());
        const CellsReadResult cut = ReadValuesEx(left.left(15));
        QVERIFY(!cut.problems.isEmpty());
        QCOMPARE(cut.cells, QStringList{QStringLiteral("valor")});
    }

    void readsExtendedEntries()
    {
        const QList<ExtendedEntry> entries{
            {QStringLiteral("DBChart.BottomAxis.Title.Caption"),
             QStringLiteral("tkUString"),
             {QStringLiteral("passo"), QStringLiteral("Schritt"), QStringLiteral("step"), QStringLiteral("paso"),
              QStringLiteral("étape"), QStringLiteral("passo")}},
            {QStringLiteral("DBChart.LeftAxis.Title.Caption"),
             QStringLiteral("tkUString"),
             {QStringLiteral("valor"), QStringLiteral("Wert"), QStringLiteral("value"), QStringLiteral("valor"),
              QStringLiteral("valeur"), QStringLiteral("valore")}},
        };
        const QByteArray bytes = WriteExtendedEntries(entries);
        const ExtendedReadResult read = ReadExtendedEntries(bytes);
        QCOMPARE(read.problems, QStringList());
        QCOMPARE(read.entries, entries);

        const ExtendedReadResult cut = ReadExtendedEntries(bytes.left(bytes.size() - 3));
        QVERIFY(!cut.problems.isEmpty());
        QCOMPARE(cut.entries, entries.first(1));
        QVERIFY(!ReadExtendedEntries(QByteArray("\x7f\xff\xff\xff", 4)).problems.isEmpty());
        QVERIFY(!ReadExtendedEntries(bytes + "x").problems.isEmpty());
    }

    void readsTheSourceForm_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("unread");

        QTest::newRow("plain") << "x|a|b|" << QStringList{QStringLiteral("a"), QStringLiteral("b")} << "";
        QTest::newRow("escaped bar") << "x|a\\|b|" << QStringList{QStringLiteral("a|b")} << "";
        QTest::newRow("escaped backslash") << "x|a\\\\|" << QStringList{QStringLiteral("a\\")} << "";
        QTest::newRow("line break") << "x|one,\\r\\ntwo|" << QStringList{QStringLiteral("one,\r\ntwo")} << "";
        QTest::newRow("unread text") << "x|a|DEFAULT" << QStringList{QStringLiteral("a")} << "DEFAULT";
    }

    void readsTheSourceForm()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, cells);
        QFETCH(QString, unread);

        QString source = QStringLiteral("# comment\n\n");
        for (const QString &section : TranslationTable::SectionNames())
            source += section + u'\n' + (section == QStringLiteral("stHints_Unicode") ? line + u'\n' : QString());
        source += QStringLiteral("ExtendedTranslations\nDBChart.LeftAxis.Title.Caption tkUString|valor|Wert|\n");
        const TableReadResult read = ReadTableSource(source);
        QCOMPARE(read.problems, QStringList());
        const TranslationEntry *entry = read.table.entry(QStringLiteral("stHints_Unicode"), QStringLiteral("x"));
        QVERIFY(entry);
        QCOMPARE(entry->cells, cells);
        QCOMPARE(entry->unread, unread);
        QCOMPARE(read.table.extended,
                 (QList<ExtendedEntry>{{QStringLiteral("DBChart.LeftAxis.Title.Caption"),
                                        QStringLiteral("tkUString"),
                                        {QStringLiteral("valor"), QStringLiteral("Wert")}}}));
    }

    // Each fault is reported with the number of the source line it is on
    // (the eleven section headers take lines 1 to 11).
    void reportsSourceFaults_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("problem");
        const QString extendedForm = QStringLiteral("an extended entry is \"identifier type|cell|...|\".");
        QTest::newRow("unknown escape") << "x|a\\t|"
                                        << "Source line 12: unknown escape.";
        QTest::newRow("raw delimiter") << QStringLiteral("x|a\x01|")
                                       << "Source line 12: raw control character; write it as an escape.";
        QTest::newRow("extended entry without type")
            << "ExtendedTranslations\nDBChart|a|" << QStringLiteral("Source line 13: ") + extendedForm;
        QTest::newRow("extended entry without delimiter")
            << "ExtendedTranslations\nDBChart.LeftAxis.Title.Caption tkUString"
            << QStringLiteral("Source line 13: ") + extendedForm;
        QTest::newRow("extended entry of an escaped bar only")
            << "ExtendedTranslations\nDBChart tkUString\\|" << QStringLiteral("Source line 13: ") + extendedForm;
        QTest::newRow("empty extended entry")
            << "ExtendedTranslations\n|" << QStringLiteral("Source line 13: ") + extendedForm;
        QTest::newRow("unknown section") << "stNoSuch"
                                         << "Source line 12: unknown section; its entries are passed over.";
    }

    void reportsSourceFaults()
    {
        QFETCH(QString, lines);
        QFETCH(QString, problem);
        QString source;
        for (const QString &section : TranslationTable::SectionNames())
            source += section + u'\n';
        const QStringList problems = ReadTableSource(source + lines + u'\n').problems;
        QVERIFY2(problems.contains(problem), qPrintable(problems.join(u'\n')));
    }

    // The build's table generator refuses a faulty source with the file and
    // the line, and leaves no table behind.
    void generatorNamesTheFaultyLine()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString source = dir.filePath(QStringLiteral("TdlgBroken.txt"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const QString &section : TranslationTable::SectionNames())
            file.write(section.toUtf8() + '\n');
        file.write("ExtendedTranslations\nDBChart.LeftAxis.Title.Caption tkUString\n");
        file.close();

        QProcess generator;
        generator.start(QStringLiteral(QUILLORA_LANGTABLE),
                        {source, dir.filePath(QStringLiteral("t.sil")), dir.filePath(QStringLiteral("t.ext"))});
        QVERIFY(generator.waitForFinished());
        QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
        QCOMPARE(generator.exitCode(), 1);
        const QString error = QString::fromLocal8Bit(generator.readAllStandardError());
        QVERIFY2(error.contains(source + u':') && error.contains(QLatin1String("Source line 13: an extended entry")),
                 qPrintable(error));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("t.sil"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("t.ext"))));
    }
};

QTEST_GUILESS_MAIN(LangFormatTest)
#include "tst_langformat.moc"
