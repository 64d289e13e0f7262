// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "RtfTextRun.h"

#include "RtfCodePage.h"

#include <utility>

void RtfTextRun::appendCharacter(QChar character, int codePage)
{
    decodeBytes(codePage);
    m_text += character;
}

void RtfTextRun::appendUnicode(int code, int codePage)
{
    if (code < 0 && code >= -32768)
        code += 65536;
    decodeBytes(codePage);
    if (code >= 0 && code <= 0xFFFF)
        m_text += QChar(char16_t(code)); // surrogate halves pair up in the run
    else if (const char32_t point = char32_t(code); code > 0xFFFF && code <= 0x10FFFF)
        m_text += QString::fromUcs4(&point, 1);
    else
        m_text += QChar(QChar::ReplacementCharacter);
}

QString RtfTextRun::take(int codePage)
{
    decodeBytes(codePage);
    return std::exchange(m_text, QString());
}

void RtfTextRun::decodeBytes(int codePage)
{
    if (!m_bytes.isEmpty()) {
        m_text += m_codePages.decode(m_bytes, codePage);
        m_bytes.clear();
    }
}
