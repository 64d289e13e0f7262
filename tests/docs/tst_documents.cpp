// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include <QFile>
#include <QTest>

#include <vector>

namespace {

// What a reader would show of a document, and what it would keep hidden.
// Deliberately small: enough of RTF to tell visible text from hidden text and
// from the tables and destinations that carry no text.
struct Content
{
    QByteArray visible;
    QByteArray hidden;
    int hiddenRuns = 0;
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSkippedDestination(const QByteArray &word)
{
    return word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info";
}

Content readContent(const QByteArray &rtf)
{
    struct State
    {
        bool hidden = false;
        bool skipped = false;
    };
    std::vector<State> groups{State{}};
    Content content;
    bool lastWasHidden = false;
    int fallbackToSkip = 0;

    const auto put = [&](char c) {
        const State &state = groups.back();
        if (state.skipped)
            return;
        if (fallbackToSkip > 0) {
            --fallbackToSkip;
            return;
        }
        if (state.hidden) {
            content.hiddenRuns += lastWasHidden ? 0 : 1;
            content.hidden += c;
        } else {
            content.visible += c;
        }
        lastWasHidden = state.hidden;
    };

    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            groups.push_back(groups.back());
        } else if (c == '}') {
            if (groups.size() > 1)
                groups.pop_back();
        } else if (c == '\r' || c == '\n') {
            continue;
        } else if (c != '\\') {
            put(c);
        } else if (i + 1 < rtf.size() && isLetter(rtf[i + 1])) {
            qsizetype end = i + 1;
            while (end < rtf.size() && isLetter(rtf[end]))
                ++end;
            const QByteArray word = rtf.mid(i + 1, end - i - 1);
            const qsizetype digits = end;
            if (end < rtf.size() && rtf[end] == '-')
                ++end;
            while (end < rtf.size() && isDigit(rtf[end]))
                ++end;
            const QByteArray parameter = rtf.mid(digits, end - digits);
            if (end < rtf.size() && rtf[end] == ' ')
                ++end;
            i = end - 1;
            if (word == "v")
                groups.back().hidden = parameter.isEmpty() || parameter.toInt() != 0;
            else if (word == "plain")
                groups.back().hidden = false;
            else if (isSkippedDestination(word))
                groups.back().skipped = true;
            else if (word == "par" || word == "line")
                put('\n');
            else if (word == "tab")
                put('\t');
            else if (word == "u") {
                // Characters beyond the code page stand as '?' here.
                put('?');
                fallbackToSkip = 1;
            }
        } else if (i + 3 < rtf.size() && rtf[i + 1] == '\'') {
            put(char(rtf.mid(i + 2, 2).toInt(nullptr, 16)));
            i += 3;
        } else if (i + 1 < rtf.size()) {
            const char symbol = rtf[++i];
            if (symbol == '*')
                groups.back().skipped = true;
            else if (symbol == '~')
                put(' ');
            else if (symbol == '\\' || symbol == '{' || symbol == '}')
                put(symbol);
        }
    }
    return content;
}

// Depth of the group nesting after every brace; escaped braces do not count.
// Empty when a group closes that was never opened.
QList<int> groupDepths(const QByteArray &rtf)
{
    QList<int> depths;
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{' || rtf[i] == '}') {
            depth += rtf[i] == '{' ? 1 : -1;
            if (depth < 0)
                return {};
            depths << depth;
        }
    }
    return depths;
}

QByteArray document(const char *name)
{
    QFile file(QStringLiteral(":/docs/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class DocumentsTest : public QObject
{
    Q_OBJECT

    void documents()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<bool>("explanation");
        for (const char *language : {"PT", "DE", "EN", "ES", "FR", "IT"}) {
            for (const char *kind : {"INFO", "WARNING"}) {
                const QByteArray name = QByteArray(kind) + '_' + language;
                const QByteArray rtf = document(name.constData());
                QVERIFY2(!rtf.isEmpty(), name.constData());
                QTest::newRow(name.constData()) << rtf << (qstrcmp(kind, "INFO") == 0);
            }
        }
    }

private slots:
    void header_data() { documents(); }
    void header()
    {
        QFETCH(QByteArray, rtf);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
        const qsizetype codePage = rtf.indexOf("\\ansicpg1252");
        QVERIFY(codePage > 0);
        QVERIFY(!isDigit(rtf.at(codePage + qstrlen("\\ansicpg1252"))));
    }

    // Everything outside printable ASCII is written as an escape, so the bytes
    // mean the same under any code page and no byte-order mark can slip in.
    void onlyPrintableAscii_data() { documents(); }
    void onlyPrintableAscii()
    {
        QFETCH(QByteArray, rtf);
        for (qsizetype i = 0; i < rtf.size(); ++i) {
            const uchar c = uchar(rtf[i]);
            const bool allowed = (c >= 0x20 && c < 0x7f) || c == '\r' || c == '\n' || c == '\t';
            QVERIFY2(allowed, qPrintable(QStringLiteral("byte 0x%1 at %2").arg(c, 2, 16, QLatin1Char('0')).arg(i)));
        }
    }

    void groupsBalanced_data() { documents(); }
    void groupsBalanced()
    {
        QFETCH(QByteArray, rtf);
        const QList<int> depths = groupDepths(rtf);
        QVERIFY2(!depths.isEmpty(), "a group closes that was never opened");
        QCOMPARE(depths.last(), 0);
        QCOMPARE(depths.count(0), 1); // the document is one group, closed at its end
        QCOMPARE(rtf.mid(rtf.lastIndexOf('}') + 1).trimmed(), QByteArray());
    }

    // The explanation hides its formula in one run; the usage notes hide nothing.
    void hiddenText_data() { documents(); }
    void hiddenText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(bool, explanation);
        const Content content = readContent(rtf);
        QCOMPARE(content.hiddenRuns, explanation ? 1 : 0);
        if (explanation) {
            QVERIFY(content.hidden.startsWith("f(n) = n/2"));
            QVERIFY(content.hidden.contains("3n + 1"));
        }
        QVERIFY(!content.visible.contains("f(n)"));
    }

    void visibleText_data() { documents(); }
    void visibleText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(bool, explanation);
        const QByteArray visible = readContent(rtf).visible;
        if (explanation) {
            QVERIFY(visible.contains("Lothar Collatz"));
            QVERIFY(visible.contains("1937"));
            QVERIFY(visible.contains("5 ? 16 ? 8 ? 4 ? 2 ? 1"));
            QVERIFY(visible.contains("4, 2"));
            for (const char *name : {"3n", "Ulam", "Kakutani", "Thwaites", "Hasse"})
                QVERIFY2(visible.contains(name), name);
            QVERIFY(visible.contains("Syracuse") || visible.contains("Siracusa"));
        } else {
            QVERIFY(visible.contains("Quillora"));
        }
    }
};

QTEST_GUILESS_MAIN(DocumentsTest)
#include "tst_documents.moc"
