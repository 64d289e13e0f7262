// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "CommaText.h"

#include <algorithm>

namespace {

// Blanks and control characters separate and surround items.
bool isBlank(QChar c)
{
    return c.unicode() <= u' ';
}

qsizetype skipBlanks(const QString &text, qsizetype i)
{
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// Reads the quoted item that starts at `i` (on its opening quote); an item
// whose closing quote is missing runs to the end of the text.
QString readQuoted(const QString &text, qsizetype &i)
{
    QString item;
    ++i;
    while (i < text.size()) {
        if (text[i] != u'"') {
            item += text[i++];
        } else if (i + 1 < text.size() && text[i + 1] == u'"') {
            item += u'"';
            i += 2;
        } else {
            ++i;
            break;
        }
    }
    return item;
}

QString readBare(const QString &text, qsizetype &i)
{
    const qsizetype start = i;
    while (i < text.size() && !isBlank(text[i]) && text[i] != u',')
        ++i;
    return text.mid(start, i - start);
}

} // namespace

QStringList ReadCommaText(const QString &text)
{
    QStringList items;
    qsizetype i = skipBlanks(text, 0);
    while (i < text.size()) {
        items.append(text[i] == u'"' ? readQuoted(text, i) : readBare(text, i));
        i = skipBlanks(text, i);
        if (i < text.size() && text[i] == u',') {
            i = skipBlanks(text, i + 1);
            if (i == text.size())
                items.append(QString());
        }
    }
    return items;
}
