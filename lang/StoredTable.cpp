// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "StoredTable.h"

#include <QBuffer>
#include <QDataStream>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr QChar StoredCR = QChar(0x0019);
constexpr QChar StoredLF = QChar(0x001A);
const QLatin1String LineEnd("\r\n");
constexpr QDataStream::Version ExtendedStreamVersion = QDataStream::Qt_6_0;

QString unescapeCell(QString cell)
{
    return cell.replace(StoredCR, u'\r').replace(StoredLF, u'\n');
}

QString escapeCell(QString cell)
{
    return cell.replace(u'\r', StoredCR).replace(u'\n', StoredLF);
}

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

namespace {

QString entryLine(const TranslationEntry &entry)
{
    QString line = entry.name + LangDelim;
    for (const QString &cell : entry.cells)
        line += escapeCell(cell) + LangDelim;
    return line + entry.unread;
}

QByteArray encodeUtf16(const QString &text)
{
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless);
    return utf16.encode(text);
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

void TableBuilder::addLine(const QString &line, const QString &where)
{
    if (line.isEmpty()) {
        m_result.problems.append(where + QStringLiteral("empty line."));
    } else if (const std::optional<TranslationEntry> entry = ReadEntryLine(line)) {
        if (m_current)
            m_current->entries.append(*entry);
        else
            m_result.problems.append(where + QStringLiteral("entry outside a known section."));
    } else {
        m_current = m_result.table.section(line);
        if (m_current)
            m_headers.insert(line);
        else
            m_result.problems.append(where + QStringLiteral("unknown section; its entries are passed over."));
    }
}

void TableBuilder::addProblem(const QString &problem)
{
    m_result.problems.append(problem);
}

TableReadResult TableBuilder::finish()
{
    for (const QString &name : TranslationTable::SectionNames()) {
        if (!m_headers.contains(name))
            m_result.problems.append(QStringLiteral("Section %1 is missing.").arg(name));
    }
    return std::move(m_result);
}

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
            text += entryLine(entry) + LineEnd;
    }
    return encodeUtf16(text);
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
            if (entry.name.isEmpty() || holdsAny(entry.name, {LangDelim, u'\r', u'\n', StoredCR, StoredLF}))
                faults.append(where + QStringLiteral("the name is empty or holds a control character."));
            for (const QString &cell : entry.cells) {
                if (holdsAny(cell, {LangDelim, StoredCR, StoredLF}))
                    faults.append(where + QStringLiteral("a cell holds U+0001, U+0019 or U+001A."));
            }
            if (holdsAny(entry.unread, {LangDelim, u'\r', u'\n'}))
                faults.append(where + QStringLiteral("the unread text holds a delimiter or a line break."));
        }
    }
    for (const ExtendedEntry &entry : table.extended) {
        for (const QString &cell : entry.cells) {
            if (cell.contains(LangDelim))
                faults.append(entry.identifier + QStringLiteral(": a cell holds U+0001."));
        }
    }
    return faults;
}

QByteArray WriteValuesEx(const QStringList &cells)
{
    QString text;
    for (const QString &cell : cells)
        text += cell + LangDelim;
    return QByteArray("\xFF\xFE", 2) + encodeUtf16(text);
}

bool ReadValuesEx(const QByteArray &block, QStringList *cells)
{
    cells->clear();
    if (!block.startsWith("\xFF\xFE"))
        return false;
    QByteArrayView text = QByteArrayView(block).sliced(2);
    const bool whole = text.size() % 2 == 0;
    QStringDecoder utf16(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
    QStringList parts = QString(utf16.decode(text.first(text.size() - text.size() % 2))).split(LangDelim);
    parts.removeLast(); // text after the last delimiter is no cell
    *cells = parts;
    return whole && !utf16.hasError();
}

QByteArray WriteExtendedEntries(const QList<ExtendedEntry> &entries)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ExtendedStreamVersion);
    out << quint32(entries.size());
    for (const ExtendedEntry &entry : entries)
        out << entry.identifier << entry.propertyType << WriteValuesEx(entry.cells);
    return bytes;
}

bool ReadExtendedEntries(const QByteArray &bytes, QList<ExtendedEntry> *entries)
{
    entries->clear();
    QDataStream in(bytes);
    in.setVersion(ExtendedStreamVersion);
    quint32 count = 0;
    in >> count;
    for (quint32 n = 0; n < count && in.status() == QDataStream::Ok; ++n) {
        ExtendedEntry entry;
        QByteArray block;
        in >> entry.identifier >> entry.propertyType >> block;
        if (in.status() != QDataStream::Ok || !ReadValuesEx(block, &entry.cells))
            return false;
        entries->append(entry);
    }
    return in.status() == QDataStream::Ok && in.atEnd();
}
