// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "HostileDocuments.h"
#include "RtfCodePage.h"
#include "RtfLayoutBounds.h"
#include "RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(RTF_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The document's text with paragraphs as '\n'; line breaks stay U+2028.
QString visibleText(const QTextDocument &document)
{
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

QString load(QTextDocument &document, const QByteArray &rtf)
{
    LoadRtf(document, rtf);
    return visibleText(document);
}

// The format of the first run that contains probe.
QTextCharFormat formatOf(const QTextDocument &document, const QString &probe)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(probe))
                return it.fragment().charFormat();
        }
    }
    return {};
}

QByteArray rtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1252 " + body + "}";
}

const QByteArray Tables = "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial{\\*\\falt Helvetica};}"
                          "{\\f1\\froman\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
                          "{\\f2\\fcharset238 Central;}}"
                          "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}";

struct RunFormat
{
    bool bold;
    bool italic;
    QColor foreground; // invalid: the automatic colour
};

} // namespace

Q_DECLARE_METATYPE(RunFormat)

class RtfReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void visibleText_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("paragraphs, final mark dropped") << rtf("One\\par Two\\par") << u"One\nTwo"_s;
        QTest::newRow("line ends carry no meaning") << rtf("a\r\nb\nc") << u"abc"_s;
        QTest::newRow("backslash line end is a paragraph") << rtf("a\\\nb") << u"a\nb"_s;
        QTest::newRow("line and tab") << rtf("a\\line b\\tab c") << u"a\u2028b\tc"_s;
        QTest::newRow("escaped braces and backslash") << rtf("\\{x\\}\\\\") << u"{x}\\"_s;
        QTest::newRow("special symbols") << rtf("a\\~b\\-c\\_d") << u"a\u00A0b\u00ADc\u2011d"_s;
        QTest::newRow("typographic words")
            << rtf("\\lquote a\\rquote  \\ldblquote b\\rdblquote \\emdash\\endash\\bullet") << u"‘a’ “b”—–•"_s;
        QTest::newRow("hex escapes in 1252") << rtf("caf\\'e9 \\'80 \\'93q\\'94") << u"café € “q”"_s;
        QTest::newRow("hex escapes in 1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}") << u"При"_s;
        QTest::newRow("font charset picks code page") << rtf(Tables + "\\f2 \\'b9\\f0 \\'b9") << u"ą¹"_s;
        QTest::newRow("unicode with fallback") << rtf("\\u8364?x") << u"€x"_s;
        QTest::newRow("negative unicode, surrogate pair")
            << rtf("\\u-10179?\\u-8704?") << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("uc2 skips two") << rtf("\\uc2\\u233 xyz") << u"éz"_s;
        QTest::newRow("uc0 skips none") << rtf("\\uc0\\u233 x") << u"éx"_s;
        QTest::newRow("hex escape as fallback") << rtf("\\u233\\'e9x") << u"éx"_s;
        QTest::newRow("group ends fallback") << rtf("\\uc2\\u233{x}") << u"éx"_s;
        QTest::newRow("uc is group state") << rtf("{\\uc2 }\\u233 xy") << u"éy"_s;
        QTest::newRow("hidden group") << rtf("a{\\v secret}b") << u"ab"_s;
        QTest::newRow("hidden toggled off") << rtf("a\\v secret\\v0 b") << u"ab"_s;
        QTest::newRow("field shows its result")
            << rtf("a{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt shown}}b") << u"ashownb"_s;
        QTest::newRow("field instruction without star") << rtf("a{\\field{\\fldinst PAGE}{\\fldrslt 1}}b") << u"a1b"_s;
        QTest::newRow("font and colour tables") << rtf(Tables + "Text") << u"Text"_s;
        QTest::newRow("bin skips raw bytes") << rtf("a{\\pict\\bin5 }}\\{x}b") << u"ab"_s;
        QTest::newRow("bin outside a picture") << rtf("a\\bin3 \\b}b") << u"ab"_s;
        QTest::newRow("list text shows") << rtf("{\\listtext 1.\\tab}Item") << u"1.\tItem"_s;
        QTest::newRow("text after the document") << QByteArray("{\\rtf1 a}b") << u"a"_s;
    }
    void visibleText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QTextDocument document;
        QCOMPARE(load(document, rtf), text);
    }

    void skippedDestinations_data()
    {
        QTest::addColumn<QByteArray>("group");
        for (const char *group : {"{\\*\\generator Writer 1.0;}",
                                  "{\\*\\anything unknown}",
                                  "{\\stylesheet{\\s0 Normal;}}",
                                  "{\\info{\\title T}{\\author A}}",
                                  "{\\*\\themedata 504b0304}",
                                  "{\\*\\colorschememapping 3c3f}",
                                  "{\\*\\latentstyles\\lsdstimax376{\\lsdlockedexcept \\lsdpriority0 Normal;}}",
                                  "{\\*\\datastore 0105}",
                                  "{\\*\\listtable{\\list{\\listname L;}}}",
                                  "{\\*\\listoverridetable{\\listoverride\\ls1}}",
                                  "{\\*\\rsidtbl \\rsid123}",
                                  "{\\pict\\pngblip 89504e47}",
                                  "{\\object\\objemb{\\*\\objdata 01}{\\result R}}",
                                  "{\\header H\\par}",
                                  "{\\footer F\\par}",
                                  "{\\*\\xmlnstbl {\\xmlns1 http://x}}",
                                  "{\\*\\mmathPr\\mbrkBin0 M}",
                                  "{\\mmathPr\\mbrkBin0 M}",
                                  "{\\*\\pgdsctbl{\\pgdsc0 Default Page Style;}}",
                                  "{\\footnote N}",
                                  "{\\*\\bkmkstart B}",
                                  "{\\*\\userprops{\\propname P}}",
                                  "{\\*\\defchp \\f1 D}"}) {
            QTest::newRow(group) << QByteArray(group);
        }
    }
    void skippedDestinations()
    {
        QFETCH(QByteArray, group);
        QTextDocument document;
        QCOMPARE(load(document, rtf("a" + group + "b")), u"ab"_s);
    }

    void characterFormat_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<int>("property");
        QTest::addColumn<QVariant>("value");
        const int weight = QTextFormat::FontWeight;
        const int underline = QTextFormat::TextUnderlineStyle;
        const int size = QTextFormat::FontPointSize;
        const int families = QTextFormat::FontFamilies;
        const int foreground = QTextFormat::ForegroundBrush;
        const int background = QTextFormat::BackgroundBrush;
        QTest::newRow("bold") << rtf("\\b x") << "x" << weight << QVariant(700);
        QTest::newRow("bold off") << rtf("\\b x\\b0 y") << "y" << weight << QVariant(400);
        QTest::newRow("group restores") << rtf("{\\b x}y") << "y" << weight << QVariant(400);
        QTest::newRow("plain resets") << rtf("\\b\\i x\\plain y") << "y" << weight << QVariant(400);
        QTest::newRow("italic") << rtf("\\i x") << "x" << int(QTextFormat::FontItalic) << QVariant(true);
        QTest::newRow("underline") << rtf("\\ul x") << "x" << underline
                                   << QVariant(int(QTextCharFormat::SingleUnderline));
        QTest::newRow("ulnone") << rtf("\\ul x\\ulnone y") << "y" << underline
                                << QVariant(int(QTextCharFormat::NoUnderline));
        QTest::newRow("ul0") << rtf("\\ul x\\ul0 y") << "y" << underline << QVariant(int(QTextCharFormat::NoUnderline));
        QTest::newRow("default size") << rtf("x") << "x" << size << QVariant(12.0);
        QTest::newRow("half points") << rtf("\\fs21 x") << "x" << size << QVariant(10.5);
        QTest::newRow("huge size clamped") << rtf("\\fs999999999 x") << "x" << size << QVariant(720.0);
        QTest::newRow("font") << rtf(Tables + "\\f1 x") << "x" << families
                              << QVariant(QStringList{QStringLiteral("Times New Roman")});
        QTest::newRow("alternate name skipped")
            << rtf(Tables + "\\f0 x") << "x" << families << QVariant(QStringList{QStringLiteral("Arial")});
        QTest::newRow("default font") << rtf("\\deff1" + Tables + "x") << "x" << families
                                      << QVariant(QStringList{QStringLiteral("Times New Roman")});
        QTest::newRow("colour") << rtf(Tables + "\\cf1 x") << "x" << foreground << QVariant(QBrush(QColor(255, 0, 0)));
        QTest::newRow("automatic colour") << rtf(Tables + "\\cf1 x\\cf0 y") << "y" << foreground << QVariant();
        QTest::newRow("highlight") << rtf(Tables + "\\highlight2 x") << "x" << background
                                   << QVariant(QBrush(QColor(0, 128, 0)));
        QTest::newRow("colour beyond table") << rtf(Tables + "\\cf99 x") << "x" << foreground << QVariant();
    }
    void characterFormat()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, probe);
        QFETCH(int, property);
        QFETCH(QVariant, value);
        QTextDocument document;
        LoadRtf(document, rtf);
        QCOMPARE(formatOf(document, probe).property(property), value);
    }

    void paragraphFormat_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("property");
        QTest::addColumn<QVariant>("value");
        const int alignment = QTextFormat::BlockAlignment;
        const int background = QTextFormat::BackgroundBrush;
        auto align = [](Qt::Alignment a) { return QVariant(int(a)); };
        QTest::newRow("left") << rtf("\\ql a") << 0 << alignment << align(Qt::AlignLeft);
        QTest::newRow("centre") << rtf("\\qc a") << 0 << alignment << align(Qt::AlignHCenter);
        QTest::newRow("right") << rtf("\\qr a") << 0 << alignment << align(Qt::AlignRight);
        QTest::newRow("justified") << rtf("\\qj a") << 0 << alignment << align(Qt::AlignJustify);
        QTest::newRow("taken at the paragraph mark")
            << rtf("a\\qc\\par b") << 0 << alignment << align(Qt::AlignHCenter);
        QTest::newRow("pard resets") << rtf("\\qc a\\par\\pard b") << 1 << alignment << align(Qt::AlignLeft);
        QTest::newRow("left indent") << rtf("\\li720 a") << 0 << int(QTextFormat::BlockLeftMargin) << QVariant(48.0);
        QTest::newRow("right indent") << rtf("\\ri300 a") << 0 << int(QTextFormat::BlockRightMargin) << QVariant(20.0);
        QTest::newRow("first line") << rtf("\\fi-360 a") << 0 << int(QTextFormat::TextIndent) << QVariant(-24.0);
        QTest::newRow("space before") << rtf("\\sb240 a") << 0 << int(QTextFormat::BlockTopMargin) << QVariant(16.0);
        QTest::newRow("space after") << rtf("\\sa120 a") << 0 << int(QTextFormat::BlockBottomMargin) << QVariant(8.0);
        QTest::newRow("huge indent clamped")
            << rtf("\\li2147483647 a") << 0 << int(QTextFormat::BlockLeftMargin) << QVariant(2112.0);
        QTest::newRow("huge space before clamped")
            << rtf("\\sb31680 a") << 0 << int(QTextFormat::BlockTopMargin) << QVariant(192.0);
        QTest::newRow("negative space after")
            << rtf("\\sa-240 a") << 0 << int(QTextFormat::BlockBottomMargin) << QVariant(0.0);
        QTest::newRow("exact line spacing") << rtf("\\sl-276 a") << 0 << int(QTextFormat::LineHeight) << QVariant(18.4);
        QTest::newRow("huge line spacing clamped")
            << rtf("\\sl-31680 a") << 0 << int(QTextFormat::LineHeight) << QVariant(192.0);
        QTest::newRow("shading colour") << rtf(Tables + "\\cbpat3 a") << 0 << background
                                        << QVariant(QBrush(QColor(0, 0, 255)));
        QTest::newRow("shading percentage")
            << rtf(Tables + "\\shading5000\\cfpat1 a") << 0 << background << QVariant(QBrush(QColor(255, 128, 128)));
        QTest::newRow("no shading") << rtf(Tables + "a") << 0 << background << QVariant();
    }
    void paragraphFormat()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(int, block);
        QFETCH(int, property);
        QFETCH(QVariant, value);
        QTextDocument document;
        LoadRtf(document, rtf);
        QCOMPARE(document.findBlockByNumber(block).blockFormat().property(property), value);
    }

    // Inputs of a few kilobytes whose formatting kept Qt's layout busy for
    // seconds or minutes: the reader hands it bounded spacing, sizes, fonts
    // and format changes, and the whole text still shows.
    void boundsWhatItHandsTheLayout_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("lastText");
        QTest::addColumn<qreal>("maxSpacing");
        QTest::addColumn<qreal>("maxPointSize");

        QTest::newRow("2000 paragraphs 22 inches apart") << HostileDocuments::wideSpacing() << "a1999" << 192.0 << 12.0;
        QTest::newRow("3500 words at 1638 points") << HostileDocuments::hugeFont() << "word3499" << 0.0 << 720.0;
        QTest::newRow("4000 groups of their own size and colour")
            << HostileDocuments::formatVariety() << QString(4000, u'x') << 0.0 << 720.0;
    }
    void boundsWhatItHandsTheLayout()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, lastText);
        QFETCH(qreal, maxSpacing);
        QFETCH(qreal, maxPointSize);
        QTextDocument document;
        LoadRtf(document, rtf);
        QVERIFY(::visibleText(document).trimmed().endsWith(lastText));

        QSet<QString> fonts;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextBlockFormat paragraph = block.blockFormat();
            QVERIFY(paragraph.topMargin() <= maxSpacing && paragraph.bottomMargin() <= maxSpacing);
            QVERIFY(paragraph.lineHeight() <= maxSpacing);
            int formatChanges = -1; // no paragraph of these inputs offers a line break between formats
            for (auto it = block.begin(); !it.atEnd(); ++it, ++formatChanges) {
                const QTextCharFormat format = it.fragment().charFormat();
                QVERIFY(format.fontPointSize() <= maxPointSize);
                fonts.insert(format.font().key());
            }
            QVERIFY(formatChanges <= RtfLayoutBounds::MaxStretchChanges + 1); // + 1: to the plain size
        }
        QVERIFY(fonts.size() <= RtfLayoutBounds::MaxFonts + 1); // the plain font stands in for the others

        // Past 2^23 pixels Qt's layout slows down by orders of magnitude.
        document.setTextWidth(400);
        QVERIFY(document.documentLayout()->documentSize().height() < 4'200'000);
    }

    // Format changes where a line may break, and a few inside a word, are
    // kept as written.
    void keepsFormatChangesOfRealText()
    {
        QByteArray body = "{\\colortbl;";
        for (int n = 1; n <= 200; ++n)
            body += "\\red" + QByteArray::number(n) + "\\green0\\blue0;";
        body += '}';
        for (int n = 1; n <= 200; ++n)
            body += "{\\cf" + QByteArray::number(n) + " x" + QByteArray::number(n) + "} ";
        body += "{\\b a}{\\i b}{\\ul c}";
        QTextDocument document;
        LoadRtf(document, rtf(body));
        for (int n = 1; n <= 200; ++n)
            QCOMPARE(formatOf(document, QStringLiteral("x") + QString::number(n)).foreground().color(),
                     QColor(n, 0, 0));
        QCOMPARE(formatOf(document, QStringLiteral("a")).fontWeight(), QFont::Bold);
        QVERIFY(formatOf(document, QStringLiteral("b")).fontItalic());
        QCOMPARE(formatOf(document, QStringLiteral("c")).underlineStyle(), QTextCharFormat::SingleUnderline);
    }

    void plainTextInput()
    {
        QTextDocument document;
        QCOMPARE(load(document, "Not RTF: {\\b x}\nw\xf6rld \x80"), u"Not RTF: {\\b x}\nwörld €"_s);
        QCOMPARE(load(document, ""), QString());
    }

    // The built-in table stands in when the system has no Windows-1252
    // codec; it must agree with the codec on every assigned byte.
    void builtInWindows1252MatchesCodec()
    {
        QStringDecoder codec("windows-1252");
        if (!codec.isValid())
            QSKIP("no windows-1252 codec to compare with");
        for (int byte = 0; byte < 256; ++byte) {
            if (QByteArrayView("\x81\x8d\x8f\x90\x9d").contains(char(byte)))
                continue; // unassigned in Windows-1252
            const QByteArray bytes(1, char(byte));
            QCOMPARE(DecodeWindows1252(bytes), codec.decode(bytes));
        }
    }

    void replacesEarlierContent()
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("old"));
        QCOMPARE(load(document, rtf("new")), u"new"_s);
        QVERIFY(!document.isUndoAvailable());
    }

    void realDocuments_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("alignments");
        QTest::addColumn<QStringList>("probes");
        QTest::addColumn<QList<RunFormat>>("runs");
        QTest::newRow("saved by LibreOffice")
            << fixture("libreoffice.rtf")
            << u"A conjectura de Collatz\n"
               "Começa-se com um número inteiro positivo; se for par, divide-se por dois, e se for ímpar, "
               "multiplica-se por três e soma-se um. Custa 5 € — “nada”.\n"
               "Exemplo: 5, 16, 8, 4, 2, 1\n"
               "Ciclo 4 → 2 → 1; α ≠ β"_s
            << QList<int>{Qt::AlignHCenter, Qt::AlignJustify, Qt::AlignRight, Qt::AlignLeft}
            << QStringList{QStringLiteral("A conjectura"), QStringLiteral("Começa-se"),
                           QStringLiteral("inteiro positivo"), QStringLiteral("multiplica-se"),
                           QStringLiteral("Exemplo")}
            << QList<RunFormat>{{true, false, QColor(31, 56, 100)},
                                {false, false, {}},
                                {true, false, {}},
                                {false, true, {}},
                                {false, false, QColor(192, 0, 0)}};
        QTest::newRow("Word-style")
            << fixture("word.rtf")
            << u"A Conjectura de Collatz\n"
               "Em 1937, Lothar Collatz propôs uma regra simples: um número par é dividido por dois; "
               "um número ímpar é multiplicado por três e somado a um.\n"
               "Exemplo:\t5 → 16 → 8 → 4 → 2 → 1\u2028Todo o início chega ao ciclo 4, 2, 1—“sequências de granizo”.\n"
               "·\tMais em example.org"_s
            << QList<int>{Qt::AlignHCenter, Qt::AlignJustify, Qt::AlignJustify, Qt::AlignLeft}
            << QStringList{QStringLiteral("A Conjectura"), QStringLiteral("Em 1937"), QStringLiteral("par é dividido"),
                           QStringLiteral("ímpar é multiplicado"), QStringLiteral("example.org")}
            << QList<RunFormat>{{true, false, QColor(31, 56, 100)},
                                {false, false, {}},
                                {true, false, {}},
                                {false, true, QColor(255, 0, 0)},
                                {false, false, QColor(5, 99, 193)}};
    }
    void realDocuments()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QFETCH(QList<int>, alignments);
        QFETCH(QStringList, probes);
        QFETCH(QList<RunFormat>, runs);
        QTextDocument document;
        QCOMPARE(load(document, rtf), text);
        QCOMPARE(document.blockCount(), alignments.size());
        for (int n = 0; n < alignments.size(); ++n)
            QCOMPARE(int(document.findBlockByNumber(n).blockFormat().alignment()), alignments[n]);
        for (int n = 0; n < probes.size(); ++n) {
            const QTextCharFormat format = formatOf(document, probes[n]);
            QCOMPARE(format.fontWeight() == QFont::Bold, runs[n].bold);
            QCOMPARE(format.fontItalic(), runs[n].italic);
            QCOMPARE(format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor(),
                     runs[n].foreground);
        }
    }

    void wordStyleShadingAndIndents()
    {
        QTextDocument document;
        LoadRtf(document, fixture("word.rtf"));
        const QTextBlockFormat shaded = document.findBlockByNumber(2).blockFormat();
        QCOMPARE(shaded.background().color(), QColor(222, 234, 246));
        QCOMPARE(shaded.leftMargin(), 567 / 15.0);
        QCOMPARE(shaded.rightMargin(), 567 / 15.0);
        QCOMPARE(formatOf(document, QStringLiteral("Em 1937")).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Georgia")});
        QCOMPARE(formatOf(document, QStringLiteral("Em 1937")).fontPointSize(), 11.0);
    }

    // Damaged input must load in bounded time and memory and leave a
    // document that lays out.
    // Lines of Tahoma lie as far apart as Windows lays them out: fonts-wine's
    // Tahoma declares a typographic height some 20 % smaller, by which the
    // accents and descenders of neighbouring lines would touch.
    void linesKeepTheirDesignedSpacing_data()
    {
        QTest::addColumn<QByteArray>("spacing");
        QTest::newRow("single") << QByteArray();
        QTest::newRow("1.15 lines") << QByteArray("\\sl276\\slmult1");
    }
    void linesKeepTheirDesignedSpacing()
    {
        QFETCH(QByteArray, spacing);
        if (QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")) < 0)
            QSKIP("fonts-wine's Tahoma is not installed");
        QTextDocument document;
        LoadRtf(document,
                "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs16" + spacing
                    + " \\'c1\\'c9gjp\\par \\'c1\\'c9gjp\\par \\'c1\\'c9gjp\\par}");
        document.setTextWidth(300);
        QAbstractTextDocumentLayout *layout = document.documentLayout();
        const QTextBlock first = document.begin();
        const double pitch = layout->blockBoundingRect(first.next()).top() - layout->blockBoundingRect(first).top();
        // usWinAscent 2049 and usWinDescent 423 per 2048 units, at 8 points.
        const double windows = (2049.0 + 423) / 2048 * QFontInfo(first.charFormat().font()).pixelSize();
        const double factor = spacing.isEmpty() ? 1.0 : 276.0 / 240;
        QVERIFY2(pitch >= windows * factor - 1,
                 qPrintable(QStringLiteral("lines %1 px apart, designed %2").arg(pitch).arg(windows * factor)));
    }

    void malformedInput_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        const int depth = 100000;
        QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}}b") << u"a"_s;
        QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 {\\b a{\\i b") << u"ab"_s;
        QTest::newRow("truncated hex escape") << QByteArray("{\\rtf1 a\\'4") << u"a"_s;
        QTest::newRow("invalid hex escape") << QByteArray("{\\rtf1 a\\'zzb}") << u"azzb"_s;
        QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << u"a"_s;
        QTest::newRow("bin longer than the input") << QByteArray("{\\rtf1 a\\bin99999 bcd}") << u"a"_s;
        QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << u"ab"_s;
        QTest::newRow("deep nesting") << "{\\rtf1 a" + QByteArray(depth, '{') + "deep" + QByteArray(depth, '}') + "b}"
                                      << u"ab"_s;
        QTest::newRow("deep nesting unclosed") << "{\\rtf1 a" + QByteArray(depth, '{') + "deep" << u"a"_s;
        QTest::newRow("nesting within the limit")
            << "{\\rtf1 a" + QByteArray(500, '{') + "b" + QByteArray(500, '}') + "c}" << u"abc"_s;
        QTest::newRow("huge unicode") << QByteArray("{\\rtf1 \\u99999999?\\u-99999999?}") << u"\uFFFD\uFFFD"_s;
        QTest::newRow("astral unicode") << QByteArray("{\\rtf1 \\u128512?}") << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("huge uc") << QByteArray("{\\rtf1 \\uc999999999\\u65 bcd}") << u"A"_s;
        QTest::newRow("huge parameter digits") << QByteArray("{\\rtf1 \\fs99999999999999999999999 a}") << u"a"_s;
        QTest::newRow("huge colour table index")
            << QByteArray("{\\rtf1{\\colortbl;\\red999;}\\cf2147483647 a}") << u"a"_s;
        QTest::newRow("unknown code page") << QByteArray("{\\rtf1\\ansicpg99999 caf\\'e9}") << u"café"_s;
        QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b}", 10) << QString::fromUtf16(u"a\0b", 3);
        QTest::newRow("star without word") << QByteArray("{\\rtf1 {\\* x}y}") << u" xy"_s;
    }
    void malformedInput()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QTextDocument document;
        QCOMPARE(load(document, rtf), text);
        document.setTextWidth(400);
        QVERIFY(document.documentLayout()->documentSize().height() > 0);
    }
};

QTEST_MAIN(RtfReaderTest)
#include "tst_rtfreader.moc"
