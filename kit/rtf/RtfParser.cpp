#include "RtfParser.h"

#include "RtfDestinations.h"
#include "RtfFormats.h"

#include <utility>

namespace {

std::string_view view(QByteArrayView bytes) { return {bytes.data(), std::size_t(bytes.size())}; }

} // namespace

RtfParser::RtfParser(QTextDocument &document, QByteArrayView rtf)
    : m_tokens(rtf), m_builder(document), m_groups(1)
{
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
    const bool ignorable = std::exchange(m_ignorable, false);
    switch (token.kind) {
    case RtfToken::GroupStart:
        groupStart();
        return true;
    case RtfToken::GroupEnd:
        return groupEnd();
    case RtfToken::ControlWord:
        controlWord(token, ignorable);
        return true;
    case RtfToken::ControlSymbol:
        controlSymbol(token.symbol);
        return true;
    case RtfToken::HexByte:
        bytes(QByteArrayView(&token.symbol, 1));
        return true;
    case RtfToken::Text:
        bytes(token.text);
        return true;
    case RtfToken::End:
        break;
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
    if (state().destination == RtfDestination::FontTable)
        m_tables.fonts.endEntry(m_codePages, m_tables.codePage);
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
    if (group.destination == RtfDestination::Skipped)
        return;
    if (ignorable || IsSkippedDestination(word)) {
        flush();
        group.destination = RtfDestination::Skipped;
    } else if (word == "u") {
        appendUnicode(token.parameter);
        m_fallbackLeft = group.unicodeSkip;
    } else if (group.destination == RtfDestination::Body) {
        bodyWord(word, token);
    } else {
        tableWord(word, token);
    }
}

void RtfParser::bodyWord(std::string_view word, const RtfToken &token)
{
    if (const QChar character = SpecialCharacter(word); !character.isNull()) {
        appendCharacter(character);
        return;
    }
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
        appendCharacter(character);
}

void RtfParser::bytes(QByteArrayView bytes)
{
    switch (state().destination) {
    case RtfDestination::Body:
        m_bytes += bytes;
        break;
    case RtfDestination::FontTable:
    case RtfDestination::ColourTable:
        tableText(bytes);
        break;
    case RtfDestination::Skipped:
        break;
    }
}

// Table entries end at semicolons.
void RtfParser::tableText(QByteArrayView text)
{
    const bool fonts = state().destination == RtfDestination::FontTable;
    for (qsizetype end = text.indexOf(';'); end >= 0; end = text.indexOf(';')) {
        if (fonts) {
            m_tables.fonts.appendName(text.first(end));
            m_tables.fonts.endEntry(m_codePages, m_tables.codePage);
        } else {
            m_tables.colours.endEntry();
        }
        text = text.sliced(end + 1);
    }
    if (fonts)
        m_tables.fonts.appendName(text);
}

// \uN is a signed 16-bit number; larger values are taken as code points,
// and what is neither becomes the replacement character.
void RtfParser::appendUnicode(int code)
{
    if (state().destination != RtfDestination::Body)
        return;
    if (code < 0 && code >= -32768)
        code += 65536;
    takeBytes();
    if (code >= 0 && code <= 0xFFFF)
        m_run += QChar(char16_t(code)); // surrogate halves pair up in the run
    else if (const char32_t point = char32_t(code); code > 0xFFFF && code <= 0x10FFFF)
        m_run += QString::fromUcs4(&point, 1);
    else
        m_run += QChar(QChar::ReplacementCharacter);
}

void RtfParser::appendCharacter(QChar character)
{
    takeBytes();
    m_run += character;
}

void RtfParser::takeBytes()
{
    if (!m_bytes.isEmpty()) {
        m_run += m_codePages.decode(m_bytes, codePage());
        m_bytes.clear();
    }
}

// Writes the pending text in the current format; called before anything
// changes the format.
void RtfParser::flush()
{
    takeBytes();
    if (m_run.isEmpty())
        return;
    if (!state().chars.hidden)
        m_builder.appendText(m_run, ToCharFormat(state().chars, m_tables));
    m_run.clear();
}

void RtfParser::endParagraph()
{
    m_builder.endParagraph(ToBlockFormat(state().paragraph, m_tables),
                           ToCharFormat(state().chars, m_tables));
}

void RtfParser::finish()
{
    flush();
    m_builder.finish(ToBlockFormat(state().paragraph, m_tables), ToCharFormat(state().chars, m_tables));
}

int RtfParser::codePage() const
{
    const RtfFont *font = m_tables.font(m_groups.back().chars.font);
    return font && font->codePage ? font->codePage : m_tables.codePage;
}
