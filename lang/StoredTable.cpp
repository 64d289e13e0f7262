// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "StoredTable.h"

#include "ExtendedEntries.h"
#include "TableLine.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QLatin1String LineEnd("\r\n");

QString decode(QStringDecoder &decoder, QByteArrayView bytes, QStringList &problems)
{
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        problems.append(QStringLiteral("The table holds bytes that are no valid text."));
    return text;
}

QString decodeStored(QByteArray bytes, QStringList &problems)
{
    if (bytes.size() >= 2 && bytes[1] == '\0') {
        if (bytes.size() % 2 != 0) {
            problems.append(QStringLiteral("The table ends inside a character."));
            bytes.chop(1);
        }
        QStringDecoder utf16(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return decode(utf16, bytes, problems);
    }
    QStringDecoder ansi("windows-1252", QStringDecoder::Flag::Stateless);
    if (!ansi.isValid())
        return QString::fromLatin1(bytes);
    return decode(ansi, bytes, problems);
}

} // namespace

TableReadResult ReadStoredTable(const QByteArray &bytes)
{
    TableBuilder builder;
    QStringList problems;
    const QString text = decodeStored(bytes, problems);
    for (const QString &problem : std::as_const(problems))
        builder.addProblem(problem);

    QStringList lines = text.split(LineEnd);
    if (lines.last().isEmpty())
        lines.removeLast();
    else
        builder.addProblem(QStringLiteral("The table ends inside a line."));
    for (qsizetype n = 0; n < lines.size(); ++n)
        builder.addLine(lines[n], QStringLiteral("Line %1: ").arg(n + 1));
    return builder.finish();
}

QByteArray WriteStoredTable(const TranslationTable &table)
{
    QString text;
    for (const TranslationSection &section : table.sections) {
        text += section.name + LineEnd;
        for (const TranslationEntry &entry : section.entries)
            text += WriteEntryLine(entry) + LineEnd;
    }
    return QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless).encode(text);
}

QStringList StorableFaults(const TranslationTable &table)
{
    QStringList faults;
    QStringList names;
    for (const TranslationSection &section : table.sections)
        names.append(section.name);
    if (names != TranslationTable::SectionNames())
        faults.append(QStringLiteral("The table does not hold the eleven sections in their order."));
    for (const TranslationSection &section : table.sections) {
        for (const TranslationEntry &entry : section.entries) {
            const QString where = section.name + u'/' + entry.name + QLatin1String(": ");
            for (const QString &fault : EntryLineFaults(entry))
                faults.append(where + fault);
        }
    }
    return faults + ExtendedEntryFaults(table.extended);
}
