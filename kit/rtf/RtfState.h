// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QTextCharFormat>

#include <string_view>

// Character properties as RTF states them; resolved against the font and
// colour tables only when text is written.
struct RtfCharState
{
    static constexpr int DefaultFont = -1; // the document's \deff font
    static constexpr int DefaultHalfPoints = 24;

    int font = DefaultFont;
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    bool strikeOut = false;
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;
    bool hidden = false;
    int foreground = 0; // colour table indexes; 0 is the automatic colour
    int background = 0;

    bool operator==(const RtfCharState &) const = default;
};

// Paragraph properties; lengths in twips.
struct RtfParagraphState
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0; // \sl: 0 is single spacing
    bool lineSpacingMultiple = false;
    int shadingPercent = 0; // \shading, in hundredths of a percent
    int shadingForeground = 0;
    int shadingBackground = 0;
};

// What the text of a group is: visible content, table entries, or
// something this reader does not render.
enum class RtfDestination { Body, FontTable, ColourTable, Skipped };

struct RtfGroupState
{
    RtfCharState chars;
    RtfParagraphState paragraph;
    RtfDestination destination = RtfDestination::Body;
    int unicodeSkip = 1; // \uc: fallback characters after each \uN
};

// Applies a character or paragraph formatting word; false when the word is
// not one.
bool ApplyFormattingWord(std::string_view word, bool hasParameter, int parameter, RtfGroupState &state);
