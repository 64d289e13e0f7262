// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "TableSource.h"

#include "TableLine.h"

namespace {

const QString ExtendedHeader = QStringLiteral("ExtendedTranslations");

// Turns a source line into the stored line it stands for; an escape keeps
// an escaped bar from becoming a delimiter.
QString storedLine(const QString &line, const QString &where, QStringList &problems)
{
    QString stored;
    stored.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'|') {
            stored += LangDelim;
        } else if (c == LangDelim || c == StoredCR || c == StoredLF) {
            problems.append(where + QStringLiteral("raw control character; write it as an escape."));
        } else if (c != u'\\') {
            stored += c;
        } else if (i + 1 < line.size() && QStringLiteral("rn|\\").contains(line[i + 1])) {
            const QChar e = line[++i];
            stored += e == u'r' ? StoredCR : e == u'n' ? StoredLF : e;
        } else {
            problems.append(where + QStringLiteral("unknown escape."));
        }
    }
    return stored;
}

void addExtendedEntry(const QString &line, const QString &where, QList<ExtendedEntry> &entries, QStringList &problems)
{
    const std::optional<TranslationEntry> parsed = ReadEntryLine(line);
    const QStringList head = parsed ? parsed->name.split(u' ') : QStringList();
    if (head.size() != 2 || !parsed->unread.isEmpty()) {
        problems.append(where + QStringLiteral("an extended entry is \"identifier type|cell|...|\"."));
        return;
    }
    entries.append({head[0], head[1], parsed->cells});
}

} // namespace

TableReadResult ReadTableSource(const QString &source)
{
    TableBuilder builder;
    QStringList problems;
    QList<ExtendedEntry> extended;
    bool inExtended = false;
    const QStringList lines = source.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString where = QStringLiteral("Source line %1: ").arg(n + 1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line == ExtendedHeader) {
            inExtended = true;
            continue;
        }
        const QString stored = storedLine(line, where, problems);
        if (inExtended)
            addExtendedEntry(stored, where, extended, problems);
        else
            builder.addLine(stored, where);
    }
    for (const QString &problem : std::as_const(problems))
        builder.addProblem(problem);
    TableReadResult result = builder.finish();
    result.table.extended = extended;
    return result;
}
