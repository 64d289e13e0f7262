// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "RtfParser.h"

#include "RtfDestinations.h"
#include "RtfFormats.h"

#include <utility>

namespace {

// Turns the token stream into document text. run() feeds each token to token(), which drops
// skipped content and passes the rest to the group, control word, symbol or byte handlers. These
// act on the top of the group stack, whose destination decides whether input becomes text, a table
// entry or nothing. Body text gathers in m_run until flush() writes it in the current format, so a
// handler must flush before it changes the format or the stack.
std::string_view view(QByteArrayView bytes)
{
    return {bytes.data(), std::size_t(bytes.size())};
}

} // namespace

RtfParser::RtfParser(QTextDocument &document, QByteArrayView rtf)
    : m_tokens(rtf)
    , m_builder(document)
    , m_groups(1)
    , m_run(m_codePages)
{
    // Holds the initial state plus MaxDepth groups, the most that groupStart() lets the stack
    // reach, so references from state() survive a push.
    m_groups.reserve(MaxDepth + 1);
}

void RtfParser::run()
{
    for (RtfToken next = m_tokens.next(); next.kind != RtfToken::End; next = m_tokens.next()) {
        if (!token(next))
            return; // the document's outer group has closed
    }
    finish(); // the input ended inside the document
}

// False once the document is complete.
bool RtfParser::token(RtfToken &token)
{
    // Comes before the skipping below because the raw bytes may contain braces, which would
    // otherwise be counted as groups.
    if (token.kind == RtfToken::ControlWord && token.text == "bin") {
        m_tokens.skipBytes(token.parameter); // raw bytes, meaningful nowhere we show
        return true;
    }
    if (m_ignoredDepth > 0) {
        m_ignoredDepth += token.kind == RtfToken::GroupStart ? 1 : token.kind == RtfToken::GroupEnd ? -1 : 0;
        return true;
    }
    if (skipFallback(token))
        return true;
    // Clearing the flag on each token that gets here limits \* to the token right after it.
    const bool ignorable = std::exchange(m_ignorable, false);
    switch (token.kind) {
    case RtfToken::GroupStart: groupStart(); return true;
    case RtfToken::GroupEnd: return groupEnd();
    case RtfToken::ControlWord: controlWord(token, ignorable); return true;
    case RtfToken::ControlSymbol: controlSymbol(token.symbol); return true;
    case RtfToken::HexByte: bytes(QByteArrayView(&token.symbol, 1)); return true;
    case RtfToken::Text: bytes(token.text); return true;
    case RtfToken::End: break;
    }
    return true;
}

// Skips what stands in a \uN's place for readers without Unicode: \uc
// characters, where a \'hh or a control word counts as one character and a
// group boundary ends the fallback. True when nothing of the token is left.
bool RtfParser::skipFallback(RtfToken &token)
{
    if (m_fallbackLeft == 0)
        return false;
    if (token.kind == RtfToken::GroupStart || token.kind == RtfToken::GroupEnd) {
        m_fallbackLeft = 0;
        return false;
    }
    if (token.kind != RtfToken::Text) {
        --m_fallbackLeft;
        return true;
    }
    // With one character left to skip, the text "?abc" becomes "abc" and is then handled as usual;
    // a shorter text is used up and the rest of the count carries over to the next token.
    const qsizetype skipped = std::min<qsizetype>(m_fallbackLeft, token.text.size());
    m_fallbackLeft -= int(skipped);
    token.text = token.text.sliced(skipped);
    return token.text.isEmpty();
}

void RtfParser::groupStart()
{
    flush();
    if (m_groups.size() > MaxDepth)
        ++m_ignoredDepth;
    else
        m_groups.push_back(state());
}

bool RtfParser::groupEnd()
{
    flush();
    // Stores a last font whose name has no closing semicolon.
    if (state().destination == RtfDestination::FontTable)
        m_tables.fonts.endEntry(m_codePages, m_tables.codePage);
    // The stack holds the initial state and the document's outer group, so a size of 2 means that
    // the outer group is closing. Finishing before any pop lets the last paragraph use that
    // group's format.
    if (m_groups.size() <= 2) {
        finish();
        return false;
    }
    m_groups.pop_back();
    return true;
}

void RtfParser::controlWord(const RtfToken &token, bool ignorable)
{
    const std::string_view word = view(token.text);
    RtfGroupState &group = state();
    // Nested groups copy the destination, so everything inside stays skipped until the group that
    // set it closes.
    if (group.destination == RtfDestination::Skipped)
        return;
    if (ignorable || IsSkippedDestination(word)) {
        flush();
        group.destination = RtfDestination::Skipped;
    } else if (word == "u") {
        if (group.destination == RtfDestination::Body)
            m_run.appendUnicode(token.parameter, codePage());
        // Set outside the body too, so that the fallback does not end up in a font name.
        m_fallbackLeft = group.unicodeSkip;
    } else if (group.destination == RtfDestination::Body) {
        bodyWord(word, token);
    } else {
        tableWord(word, token);
    }
}

void RtfParser::bodyWord(std::string_view word, const RtfToken &token)
{
    // A special character joins the pending run without a flush, as it leaves the format alone.
    if (const QChar character = SpecialCharacter(word); !character.isNull()) {
        m_run.appendCharacter(character, codePage());
        return;
    }
    // The words below may change the font or the code page, and flush() decodes pending bytes by
    // both.
    flush();
    if (word == "par" || word == "sect" || word == "page" || word == "row")
        endParagraph();
    else if (word == "fonttbl")
        state().destination = RtfDestination::FontTable;
    else if (word == "colortbl")
        state().destination = RtfDestination::ColourTable;
    else if (word == "ansicpg" && token.parameter > 0)
        m_tables.codePage = token.parameter;
    else if (word == "ansi")
        m_tables.codePage = 1252;
    else if (word == "mac")
        m_tables.codePage = 10000;
    else if (word == "pc")
        m_tables.codePage = 437;
    else if (word == "pca")
        m_tables.codePage = 850;
    else if (word == "deff")
        m_tables.defaultFont = token.parameter;
    else
        ApplyFormattingWord(word, token.hasParameter, token.parameter, state());
}

void RtfParser::tableWord(std::string_view word, const RtfToken &token)
{
    if (state().destination == RtfDestination::FontTable) {
        if (word == "f")
            m_tables.fonts.beginEntry(token.parameter);
        else if (word == "fcharset")
            m_tables.fonts.setCharset(token.parameter);
    } else if (word == "red" || word == "green" || word == "blue") {
        m_tables.colours.setComponent(word.front(), token.parameter);
    }
}

void RtfParser::controlSymbol(char symbol)
{
    if (symbol == '*') {
        m_ignorable = true;
        return;
    }
    const QChar character = SpecialSymbol(symbol);
    if (!character.isNull() && state().destination == RtfDestination::Body)
        m_run.appendCharacter(character, codePage());
}

void RtfParser::bytes(QByteArrayView bytes)
{
    switch (state().destination) {
    case RtfDestination::Body: m_run.appendBytes(bytes); break;
    case RtfDestination::FontTable: m_tables.fonts.text(bytes, m_codePages, m_tables.codePage); break;
    case RtfDestination::ColourTable: m_tables.colours.text(bytes); break;
    case RtfDestination::Skipped: break;
    }
}

// Writes the pending text in the current format; called before anything
// changes the format.
void RtfParser::flush()
{
    // Hidden text is taken from the run as well, but neither written nor counted in m_bounds.
    const QString text = m_run.take(codePage());
    if (!text.isEmpty() && !state().chars.hidden)
        m_builder.appendText(text, ToCharFormat(m_bounds.run(state().chars, text), m_tables));
}

void RtfParser::endParagraph()
{
    // Made in a statement of its own because m_bounds.paragraph() resets the paragraph's counts,
    // which must already include the mark; C++ does not fix the order in which arguments are
    // evaluated.
    const QTextCharFormat mark = paragraphMark();
    m_builder.endParagraph(ToBlockFormat(m_bounds.paragraph(state().paragraph), m_tables), mark);
}

void RtfParser::finish()
{
    flush();
    const QTextCharFormat mark = paragraphMark();
    m_builder.finish(ToBlockFormat(m_bounds.paragraph(state().paragraph), m_tables), mark);
}

// The format of the paragraph mark: it gives an empty paragraph its height.
QTextCharFormat RtfParser::paragraphMark()
{
    return ToCharFormat(m_bounds.run(state().chars, QString(QChar::ParagraphSeparator)), m_tables);
}

int RtfParser::codePage() const
{
    // A font that is not in the table, or has code page 0, falls back to the document's code page.
    const RtfFont *font = m_tables.font(m_groups.back().chars.font);
    return font && font->codePage ? font->codePage : m_tables.codePage;
}
