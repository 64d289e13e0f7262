// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "TableLine.h"

namespace {

QString unescapeCell(QString cell)
{
    return cell.replace(StoredCR, u'\r').replace(StoredLF, u'\n');
}

QString escapeCell(QString cell)
{
    return cell.replace(u'\r', StoredCR).replace(u'\n', StoredLF);
}

bool holdsAny(const QString &text, std::initializer_list<QChar> chars)
{
    for (QChar c : chars) {
        if (text.contains(c))
            return true;
    }
    return false;
}

} // namespace

std::optional<TranslationEntry> ReadEntryLine(const QString &line)
{
    QStringList parts = line.split(LangDelim);
    if (parts.size() < 2)
        return std::nullopt; // a name needs a delimiter after it
    TranslationEntry entry;
    entry.name = parts.takeFirst();
    entry.unread = parts.takeLast();
    for (const QString &cell : std::as_const(parts))
        entry.cells.append(unescapeCell(cell));
    return entry;
}

QString WriteEntryLine(const TranslationEntry &entry)
{
    QString line = entry.name + LangDelim;
    for (const QString &cell : entry.cells)
        line += escapeCell(cell) + LangDelim;
    return line + entry.unread;
}

QStringList EntryLineFaults(const TranslationEntry &entry)
{
    QStringList faults;
    if (entry.name.isEmpty() || holdsAny(entry.name, {LangDelim, u'\r', u'\n', StoredCR, StoredLF}))
        faults.append(QStringLiteral("the name is empty or holds a control character."));
    for (const QString &cell : entry.cells) {
        if (holdsAny(cell, {LangDelim, StoredCR, StoredLF}))
            faults.append(QStringLiteral("a cell holds U+0001, U+0019 or U+001A."));
    }
    if (holdsAny(entry.unread, {LangDelim, u'\r', u'\n'}))
        faults.append(QStringLiteral("the unread text holds a delimiter or a line break."));
    return faults;
}
