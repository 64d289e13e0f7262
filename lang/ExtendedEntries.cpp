// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ExtendedEntries.h"

#include "TableLine.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr QDataStream::Version ExtendedStreamVersion = QDataStream::Qt_6_0;
const QByteArray ByteOrderMark("\xFF\xFE", 2);

} // namespace

QByteArray WriteValuesEx(const QStringList &cells)
{
    QString text;
    for (const QString &cell : cells)
        text += cell + LangDelim;
    return ByteOrderMark + QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless).encode(text);
}

CellsReadResult ReadValuesEx(const QByteArray &block)
{
    CellsReadResult read;
    if (!block.startsWith(ByteOrderMark)) {
        read.problems.append(QStringLiteral("The cells lack their byte-order mark."));
        return read;
    }
    QByteArrayView text = QByteArrayView(block).sliced(ByteOrderMark.size());
    if (text.size() % 2 != 0) {
        read.problems.append(QStringLiteral("The cells end inside a character."));
        text.chop(1);
    }
    QStringDecoder utf16(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
    read.cells = QString(utf16.decode(text)).split(LangDelim);
    read.cells.removeLast(); // text after the last delimiter is no cell
    if (utf16.hasError())
        read.problems.append(QStringLiteral("The cells hold bytes that are no valid text."));
    return read;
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

ExtendedReadResult ReadExtendedEntries(const QByteArray &bytes)
{
    ExtendedReadResult read;
    QDataStream in(bytes);
    in.setVersion(ExtendedStreamVersion);
    quint32 count = 0;
    in >> count;
    for (quint32 n = 0; n < count; ++n) {
        ExtendedEntry entry;
        QByteArray block;
        in >> entry.identifier >> entry.propertyType >> block;
        if (in.status() != QDataStream::Ok)
            break;
        const CellsReadResult cells = ReadValuesEx(block);
        if (!cells.problems.isEmpty()) {
            read.problems.append(entry.identifier + QLatin1String(": ") + cells.problems.join(u' '));
            return read;
        }
        entry.cells = cells.cells;
        read.entries.append(entry);
    }
    if (in.status() != QDataStream::Ok)
        read.problems.append(QStringLiteral("The extended entries end before the last one is whole."));
    else if (!in.atEnd())
        read.problems.append(QStringLiteral("Bytes follow the last extended entry."));
    return read;
}

QStringList ExtendedEntryFaults(const QList<ExtendedEntry> &entries)
{
    QStringList faults;
    for (const ExtendedEntry &entry : entries) {
        for (const QString &cell : entry.cells) {
            if (cell.contains(LangDelim))
                faults.append(entry.identifier + QStringLiteral(": a cell holds U+0001."));
        }
    }
    return faults;
}
