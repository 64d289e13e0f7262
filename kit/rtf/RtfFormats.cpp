// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "RtfFormats.h"

#include "RtfTables.h"

namespace {

// Document layout units are pixels at 96 dpi, the resolution that Qt's
// text layout gives point sizes on screen: one pixel is 15 twips.
qreal pixels(int twips)
{
    return twips / 15.0;
}

// A shading percentage mixes the pattern colour into the background colour;
// RTF's automatic colours are black for the pattern and white for the ground.
QColor shadingColour(const RtfParagraphState &paragraph, const RtfColourTable &colours)
{
    QColor ground = colours.colour(paragraph.shadingBackground);
    if (paragraph.shadingPercent == 0)
        return ground;
    if (!ground.isValid())
        ground = Qt::white;
    QColor pattern = colours.colour(paragraph.shadingForeground);
    if (!pattern.isValid())
        pattern = Qt::black;
    const qreal share = paragraph.shadingPercent / 10000.0;
    auto mix = [share](int from, int to) { return qRound(from + (to - from) * share); };
    return QColor(mix(ground.red(), pattern.red()), mix(ground.green(), pattern.green()),
                  mix(ground.blue(), pattern.blue()));
}

} // namespace

QTextCharFormat ToCharFormat(const RtfCharState &chars, const RtfDocumentTables &tables)
{
    QTextCharFormat format;
    if (const RtfFont *font = tables.font(chars.font))
        format.setFontFamilies({font->family});
    format.setFontPointSize(chars.halfPoints / 2.0);
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setUnderlineStyle(chars.underline);
    format.setFontStrikeOut(chars.strikeOut);
    format.setVerticalAlignment(chars.verticalAlignment);
    if (const QColor colour = tables.colours.colour(chars.foreground); colour.isValid())
        format.setForeground(colour);
    if (const QColor colour = tables.colours.colour(chars.background); colour.isValid())
        format.setBackground(colour);
    return format;
}

QTextBlockFormat ToBlockFormat(const RtfParagraphState &paragraph, const RtfDocumentTables &tables)
{
    QTextBlockFormat format;
    format.setAlignment(paragraph.alignment);
    format.setLeftMargin(pixels(paragraph.leftIndent));
    format.setRightMargin(pixels(paragraph.rightIndent));
    format.setTextIndent(pixels(paragraph.firstLineIndent));
    format.setTopMargin(pixels(paragraph.spaceBefore));
    format.setBottomMargin(pixels(paragraph.spaceAfter));
    if (paragraph.lineSpacingMultiple && paragraph.lineSpacing > 0)
        format.setLineHeight(paragraph.lineSpacing * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
    else if (paragraph.lineSpacing > 0)
        format.setLineHeight(pixels(paragraph.lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (paragraph.lineSpacing < 0)
        format.setLineHeight(pixels(-paragraph.lineSpacing), QTextBlockFormat::FixedHeight);
    if (const QColor colour = shadingColour(paragraph, tables.colours); colour.isValid())
        format.setBackground(colour);
    return format;
}
