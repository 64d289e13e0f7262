// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "RtfTokenizer.h"

#include <algorithm>
#include <limits>

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfToken RtfTokenizer::next()
{
    RtfToken token;
    while (m_pos < m_input.size()) {
        const char c = m_input[m_pos];
        if (isLineEnd(c)) {
            ++m_pos;
        } else if (c == '{' || c == '}') {
            ++m_pos;
            token.kind = c == '{' ? RtfToken::GroupStart : RtfToken::GroupEnd;
            return token;
        } else if (c != '\\') {
            text(token);
            return token;
        } else if (controlSequence(token)) {
            return token;
        }
    }
    return token;
}

void RtfTokenizer::skipBytes(qint64 count)
{
    m_pos += qsizetype(std::clamp<qint64>(count, 0, m_input.size() - m_pos));
}

// Reads the sequence after a backslash; false when it yields no token (a
// broken \'hh escape, or a backslash at the very end).
bool RtfTokenizer::controlSequence(RtfToken &token)
{
    ++m_pos;
    if (m_pos >= m_input.size())
        return false;
    const char c = m_input[m_pos];
    if (isLetter(c)) {
        controlWord(token);
        return true;
    }
    ++m_pos;
    if (c == '\'')
        return hexByte(token);
    if (isLineEnd(c)) {
        // A backslash before a line end is an old spelling of \par.
        token.kind = RtfToken::ControlWord;
        token.text = "par";
        return true;
    }
    token.kind = RtfToken::ControlSymbol;
    token.symbol = c;
    return true;
}

void RtfTokenizer::controlWord(RtfToken &token)
{
    const qsizetype start = m_pos;
    while (m_pos < m_input.size() && isLetter(m_input[m_pos]))
        ++m_pos;
    token.kind = RtfToken::ControlWord;
    token.text = m_input.sliced(start, m_pos - start);

    const bool negative = m_pos + 1 < m_input.size() && m_input[m_pos] == '-' && isDigit(m_input[m_pos + 1]);
    if (negative)
        ++m_pos;
    qint64 value = 0;
    constexpr qint64 limit = std::numeric_limits<int>::max();
    while (m_pos < m_input.size() && isDigit(m_input[m_pos])) {
        token.hasParameter = true;
        value = std::min(value * 10 + (m_input[m_pos] - '0'), limit);
        ++m_pos;
    }
    token.parameter = int(negative ? -value : value);
    if (m_pos < m_input.size() && m_input[m_pos] == ' ')
        ++m_pos; // the delimiter belongs to the word
}

bool RtfTokenizer::hexByte(RtfToken &token)
{
    int value = 0;
    for (int digit = 0; digit < 2; ++digit) {
        const int nibble = m_pos < m_input.size() ? hexValue(m_input[m_pos]) : -1;
        if (nibble < 0)
            return false;
        value = value * 16 + nibble;
        ++m_pos;
    }
    token.kind = RtfToken::HexByte;
    token.symbol = char(value);
    return true;
}

void RtfTokenizer::text(RtfToken &token)
{
    const qsizetype start = m_pos;
    while (m_pos < m_input.size()) {
        const char c = m_input[m_pos];
        if (c == '{' || c == '}' || c == '\\' || isLineEnd(c))
            break;
        ++m_pos;
    }
    token.kind = RtfToken::Text;
    token.text = m_input.sliced(start, m_pos - start);
}
