// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "RtfLineHeights.h"

#include <QHash>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtEndian>

#include <algorithm>

namespace {

// Raises the line height of paragraphs whose fonts declare taller Windows metrics than Qt lays
// out. KeepDesignedLineHeights takes the tallest heights among a block's fragments, measuring each
// distinct font once through heightsOf, and scales the block by their ratio. Each call multiplies
// the proportion already set, so it should run once, on a finished document.
struct LineHeights
{
    double designed = 0; // as Windows lays the font's lines out
    double shown = 0;    // as Qt does
};

quint16 bigEndian16(const QByteArray &table, int offset)
{
    return table.size() >= offset + 2 ? qFromBigEndian<quint16>(table.constData() + offset) : 0;
}

LineHeights heightsOf(const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const double shown = raw.ascent() + raw.descent();
    const QByteArray os2 = raw.fontTable("OS/2");
    const quint16 unitsPerEm = bigEndian16(raw.fontTable("head"), 18);
    // Equal heights mean that no change is wanted. 78 bytes reach just past the second value read
    // below, at offset 76.
    if (!raw.isValid() || unitsPerEm == 0 || os2.size() < 78)
        return {shown, shown};
    // Font units become pixels: 1900 + 500 units at 16 pixels and 2048 units per em give 18.75.
    const double windows = (bigEndian16(os2, 74) + bigEndian16(os2, 76)) * raw.pixelSize() / unitsPerEm;
    return {windows, shown};
}

} // namespace

void KeepDesignedLineHeights(QTextDocument &document)
{
    QHash<QString, LineHeights> known;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int type = block.blockFormat().lineHeightType();
        if (type != QTextBlockFormat::SingleHeight && type != QTextBlockFormat::ProportionalHeight)
            continue;
        LineHeights tallest;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QFont font = it.fragment().charFormat().font().resolve(document.defaultFont());
            const QString key = font.key();
            if (!known.contains(key))
                known.insert(key, heightsOf(font));
            tallest.designed = std::max(tallest.designed, known[key].designed);
            tallest.shown = std::max(tallest.shown, known[key].shown);
        }
        // A block without fragments keeps zeros and is skipped here; lines are never made lower.
        if (tallest.shown <= 0 || tallest.designed <= tallest.shown)
            continue;
        const double proportion = type == QTextBlockFormat::ProportionalHeight ? block.blockFormat().lineHeight() : 100;
        QTextBlockFormat format;
        // At 150 percent, heights of 24 and 20 give 180.
        format.setLineHeight(proportion * tallest.designed / tallest.shown, QTextBlockFormat::ProportionalHeight);
        QTextCursor(block).mergeBlockFormat(format);
    }
}
