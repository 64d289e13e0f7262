// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "RtfLayoutBounds.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Estimated line height in pixels of text in half points: at 96 dpi a half
// point is 2/3 pixel, and a line is about 1.2 times the font size.
double lineHeight(int halfPoints)
{
    return halfPoints * 0.8;
}

const double PlainLineHeight = lineHeight(RtfCharState::DefaultHalfPoints);

// Height that characters at this size may add over plain text: each may end
// up on a line of its own in a narrow enough box.
double extraHeight(const RtfCharState &chars, qsizetype characters)
{
    return std::max(0.0, lineHeight(chars.halfPoints) - PlainLineHeight) * double(characters);
}

// Where Qt may break a line in `text` that follows `before` (null at the
// start of a paragraph): right before it, or anywhere inside.
struct Breaks
{
    bool before = false;
    bool inside = false;
};

Breaks lineBreaks(QChar before, const QString &text)
{
    if (before.isNull())
        return {true, true};
    const QString context = before + text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, context);
    finder.setPosition(1);
    if (finder.isAtBoundary())
        return {true, true};
    const qsizetype next = finder.toNextBoundary();
    return {false, next > 0 && next < context.size()};
}

} // namespace

RtfCharState RtfLayoutBounds::run(const RtfCharState &chars, const QString &text)
{
    RtfCharState shown = continueStretch(chars, text);
    if (!m_spent && m_extraHeight + extraHeight(shown, text.size()) > ExtraHeightPixels)
        m_spent = true;
    if (m_spent)
        shown.halfPoints = std::min(shown.halfPoints, int(RtfCharState::DefaultHalfPoints));
    admitFont(shown);

    m_extraHeight += extraHeight(shown, text.size());
    m_paragraphCharacters += text.size();
    m_paragraphLineHeight = std::max(m_paragraphLineHeight, lineHeight(shown.halfPoints));
    m_last = shown;
    if (!text.isEmpty())
        m_lastCharacter = text.back();
    return shown;
}

// Every format change inside a stretch that Qt cannot break is measured
// again for each line the stretch wraps onto.
RtfCharState RtfLayoutBounds::continueStretch(const RtfCharState &chars, const QString &text)
{
    const Breaks breaks = lineBreaks(m_lastCharacter, text);
    if (breaks.before)
        m_stretchChanges = 0;
    RtfCharState shown = chars;
    if (!breaks.before && chars != m_last) {
        if (m_stretchChanges < MaxStretchChanges)
            ++m_stretchChanges;
        else
            shown = m_last;
    }
    if (breaks.inside)
        m_stretchChanges = 0;
    return shown;
}

void RtfLayoutBounds::admitFont(RtfCharState &chars)
{
    const quint64 key = quint64(quint32(chars.font)) << 32 | quint64(chars.halfPoints) << 2 | quint64(chars.bold) << 1
        | quint64(chars.italic);
    if (m_fonts.contains(key))
        return;
    if (m_fonts.size() < MaxFonts) {
        m_fonts.insert(key);
        return;
    }
    const RtfCharState plain;
    chars.font = plain.font;
    chars.halfPoints = plain.halfPoints;
    chars.bold = plain.bold;
    chars.italic = plain.italic;
}

RtfParagraphState RtfLayoutBounds::paragraph(const RtfParagraphState &paragraph)
{
    RtfParagraphState shown = paragraph;
    const double extra = paragraphExtraHeight(paragraph);
    if (!m_spent && m_extraHeight + extra > ExtraHeightPixels)
        m_spent = true;
    if (m_spent) {
        shown.spaceBefore = 0;
        shown.spaceAfter = 0;
        shown.lineSpacing = 0;
    } else {
        m_extraHeight += extra;
    }
    m_lastCharacter = QChar(); // Qt lays out each paragraph on its own
    m_stretchChanges = 0;
    m_paragraphCharacters = 0;
    m_paragraphLineHeight = 0;
    return shown;
}

// Spacing around the paragraph, and line spacing for each of its lines (at
// most one a character).
double RtfLayoutBounds::paragraphExtraHeight(const RtfParagraphState &paragraph) const
{
    const double spacing = (paragraph.spaceBefore + paragraph.spaceAfter) / 15.0;
    double perLine = 0;
    if (paragraph.lineSpacingMultiple && paragraph.lineSpacing > 0)
        perLine = (paragraph.lineSpacing / 240.0 - 1) * std::max(m_paragraphLineHeight, PlainLineHeight);
    else if (paragraph.lineSpacing != 0)
        perLine = std::abs(paragraph.lineSpacing) / 15.0 - PlainLineHeight;
    return std::max(0.0, spacing) + std::max(0.0, perLine) * double(m_paragraphCharacters);
}
