// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "RtfState.h"

#include <QChar>
#include <QSet>
#include <QString>

// Keeps what the reader hands Qt's text layout within what it lays out in
// bounded time, whatever the input. Qt's layout slows down by orders of
// magnitude once a document is more than 2^23 pixels tall, its line breaking
// measures every format change of an unbreakable stretch again for each line
// the stretch wraps onto, and each new font costs a font-database look-up.
// Documents that word processors write stay far inside these bounds and are
// shown exactly as written; hostile or damaged input keeps all its text but
// loses the formatting beyond the bounds.
class RtfLayoutBounds
{
public:
    // Height a document may gain from sizes and spacing beyond what its text
    // takes at the default size, single-spaced, without paragraph spacing.
    static constexpr double ExtraHeightPixels = 2'000'000;
    // Fonts (family, size, weight, slant) a document may use; further ones
    // show in the plain default font.
    static constexpr qsizetype MaxFonts = 64;
    // Format changes within a stretch of text that offers no line break;
    // further text of the stretch keeps the format it has (but for one more
    // change, to the plain size, when the height budget runs out).
    static constexpr int MaxStretchChanges = 64;

    // The character properties to show `text` with.
    RtfCharState run(const RtfCharState &chars, const QString &text);
    // The properties to end the current paragraph with; its mark has been
    // given to run() before.
    RtfParagraphState paragraph(const RtfParagraphState &paragraph);

private:
    RtfCharState continueStretch(const RtfCharState &chars, const QString &text);
    void admitFont(RtfCharState &chars);
    double paragraphExtraHeight(const RtfParagraphState &paragraph) const;

    double m_extraHeight = 0;
    bool m_spent = false;  // the budget is used up: only plain sizes and spacing follow
    QSet<quint64> m_fonts; // font number, size, weight and slant of each font used
    RtfCharState m_last;   // what the last run was shown with
    QChar m_lastCharacter; // null at the start of a paragraph
    int m_stretchChanges = 0;
    qsizetype m_paragraphCharacters = 0;
    double m_paragraphLineHeight = 0;
};
