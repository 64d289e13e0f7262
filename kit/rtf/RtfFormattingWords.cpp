// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "RtfState.h"

#include <algorithm>
#include <unordered_map>

namespace {

using Setter = void (*)(RtfGroupState &, bool hasParameter, int parameter);

// Toggle words such as \b switch on without a parameter and off with \b0.
bool toggle(bool hasParameter, int parameter)
{
    // The value counts only when a parameter was written: \b gives true whatever parameter holds,
    // \b0 gives false and \b1 gives true.
    return !hasParameter || parameter != 0;
}

// Word limits its lengths to 22 inches; anything beyond is damage, and
// clamping keeps the layout sane.
int twips(int parameter)
{
    // With 1440 twips to the inch, 22 inches are 31680. Both signs are kept, as a hanging first
    // line has a negative indent: \fi-360 stays -360, while \li40000 becomes 31680.
    return std::clamp(parameter, -31680, 31680);
}

// Space around a paragraph and line spacing up to two inches (144 points):
// more than documents use, and little enough that a few paragraphs cannot
// make a document kilometres tall. Space around a paragraph is never
// negative.
constexpr int MaxSpacingTwips = 2880;
int spacing(int parameter)
{
    // A value of -200 becomes 0 and 5000 becomes 2880, so the sum of both spaces stays within 5760
    // twips.
    return std::clamp(parameter, 0, MaxSpacingTwips);
}
// Unlike spacing(), this keeps the sign, because in RTF a negative \sl asks for an exact line
// height and a positive one for a minimum. Under \slmult the value counts in 240ths of a line, so
// the limit of 2880 then means 12 lines.
int lineSpacing(int parameter)
{
    return std::clamp(parameter, -MaxSpacingTwips, MaxSpacingTwips);
}

// Font sizes from 1 to 720 points: a 720-point glyph is ten inches, taller
// than a screen (Word goes up to 1638 points).
int halfPoints(bool hasParameter, int parameter)
{
    // A bare \fs goes back to 24 half points, which is 12 points. \fs0 becomes 2, so a size is
    // never zero or negative, and \fs3000 becomes 1440.
    return hasParameter ? std::clamp(parameter, 2, 1440) : RtfCharState::DefaultHalfPoints;
}

void underline(RtfGroupState &state, bool on, QTextCharFormat::UnderlineStyle style)
{
    state.chars.underline = on ? style : QTextCharFormat::NoUnderline;
}

// Maps each word, without its backslash, to a function that writes its effect into the group
// state. The lambdas capture nothing, which is what lets them convert to plain Setter pointers.
// Font and colour numbers are stored as read, without a range check, since the tables are
// consulted later and answer unknown numbers with a null pointer or an invalid colour.
const std::unordered_map<std::string_view, Setter> &setters()
{
    using F = QTextCharFormat;
    // Built once, on the first call. The string_view keys stay valid because they point at string
    // literals; a key made from a temporary string would dangle.
    static const std::unordered_map<std::string_view, Setter> table = {
        {"plain", [](RtfGroupState &s, bool, int) { s.chars = RtfCharState(); }},
        {"f", [](RtfGroupState &s, bool, int p) { s.chars.font = p; }},
        {"fs", [](RtfGroupState &s, bool h, int p) { s.chars.halfPoints = halfPoints(h, p); }},
        {"b", [](RtfGroupState &s, bool h, int p) { s.chars.bold = toggle(h, p); }},
        {"i", [](RtfGroupState &s, bool h, int p) { s.chars.italic = toggle(h, p); }},
        {"strike", [](RtfGroupState &s, bool h, int p) { s.chars.strikeOut = toggle(h, p); }},
        {"striked", [](RtfGroupState &s, bool h, int p) { s.chars.strikeOut = toggle(h, p); }},
        {"v", [](RtfGroupState &s, bool h, int p) { s.chars.hidden = toggle(h, p); }},
        {"ul", [](RtfGroupState &s, bool h, int p) { underline(s, toggle(h, p), F::SingleUnderline); }},
        {"ulw", [](RtfGroupState &s, bool h, int p) { underline(s, toggle(h, p), F::SingleUnderline); }},
        {"uldb", [](RtfGroupState &s, bool h, int p) { underline(s, toggle(h, p), F::SingleUnderline); }},
        {"ulth", [](RtfGroupState &s, bool h, int p) { underline(s, toggle(h, p), F::SingleUnderline); }},
        {"uld", [](RtfGroupState &s, bool h, int p) { underline(s, toggle(h, p), F::DotLine); }},
        {"uldash", [](RtfGroupState &s, bool h, int p) { underline(s, toggle(h, p), F::DashUnderline); }},
        {"ulwave", [](RtfGroupState &s, bool h, int p) { underline(s, toggle(h, p), F::WaveUnderline); }},
        {"ulnone", [](RtfGroupState &s, bool, int) { s.chars.underline = F::NoUnderline; }},
        {"super", [](RtfGroupState &s, bool, int) { s.chars.verticalAlignment = F::AlignSuperScript; }},
        {"sub", [](RtfGroupState &s, bool, int) { s.chars.verticalAlignment = F::AlignSubScript; }},
        {"nosupersub", [](RtfGroupState &s, bool, int) { s.chars.verticalAlignment = F::AlignNormal; }},
        {"cf", [](RtfGroupState &s, bool, int p) { s.chars.foreground = p; }},
        {"cb", [](RtfGroupState &s, bool, int p) { s.chars.background = p; }},
        {"chcbpat", [](RtfGroupState &s, bool, int p) { s.chars.background = p; }},
        {"highlight", [](RtfGroupState &s, bool, int p) { s.chars.background = p; }},

        {"pard", [](RtfGroupState &s, bool, int) { s.paragraph = RtfParagraphState(); }},
        {"ql", [](RtfGroupState &s, bool, int) { s.paragraph.alignment = Qt::AlignLeft; }},
        {"qc", [](RtfGroupState &s, bool, int) { s.paragraph.alignment = Qt::AlignHCenter; }},
        {"qr", [](RtfGroupState &s, bool, int) { s.paragraph.alignment = Qt::AlignRight; }},
        {"qj", [](RtfGroupState &s, bool, int) { s.paragraph.alignment = Qt::AlignJustify; }},
        {"qd", [](RtfGroupState &s, bool, int) { s.paragraph.alignment = Qt::AlignJustify; }},
        {"li", [](RtfGroupState &s, bool, int p) { s.paragraph.leftIndent = twips(p); }},
        {"ri", [](RtfGroupState &s, bool, int p) { s.paragraph.rightIndent = twips(p); }},
        {"fi", [](RtfGroupState &s, bool, int p) { s.paragraph.firstLineIndent = twips(p); }},
        {"sb", [](RtfGroupState &s, bool, int p) { s.paragraph.spaceBefore = spacing(p); }},
        {"sa", [](RtfGroupState &s, bool, int p) { s.paragraph.spaceAfter = spacing(p); }},
        {"sl", [](RtfGroupState &s, bool, int p) { s.paragraph.lineSpacing = lineSpacing(p); }},
        {"slmult", [](RtfGroupState &s, bool h, int p) { s.paragraph.lineSpacingMultiple = toggle(h, p); }},
        {"shading", [](RtfGroupState &s, bool, int p) { s.paragraph.shadingPercent = std::clamp(p, 0, 10000); }},
        {"cfpat", [](RtfGroupState &s, bool, int p) { s.paragraph.shadingForeground = p; }},
        {"cbpat", [](RtfGroupState &s, bool, int p) { s.paragraph.shadingBackground = p; }},

        {"uc", [](RtfGroupState &s, bool, int p) { s.unicodeSkip = std::clamp(p, 0, 255); }},
    };
    return table;
}

} // namespace

// Changes only the state passed in, so the effect ends when the parser drops that group's state.
// Text read before the word has to be written out first, or it would take on the new format.
bool ApplyFormattingWord(std::string_view word, bool hasParameter, int parameter, RtfGroupState &state)
{
    const auto &table = setters();
    const auto found = table.find(word);
    // An unknown word leaves the state untouched.
    if (found == table.end())
        return false;
    found->second(state, hasParameter, parameter);
    return true;
}
