// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArrayView>

struct RtfToken
{
    enum Kind { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text };

    Kind kind = End;
    QByteArrayView text; // a control word's letters, or a run of plain text
    int parameter = 0;
    bool hasParameter = false;
    char symbol = 0; // a control symbol's character, or the byte of a \'hh escape
};

// Splits RTF bytes into tokens. It never reads past its input: an escape cut
// off by the end of the input is dropped, and numeric parameters outside the
// range of int are clamped to it. Line ends outside escapes carry no meaning
// in RTF and are skipped.
class RtfTokenizer
{
public:
    explicit RtfTokenizer(QByteArrayView input)
        : m_input(input)
    {
    }

    RtfToken next();
    // Skips the raw bytes of a \binN run, or what is left of the input.
    void skipBytes(qint64 count);

private:
    bool controlSequence(RtfToken &token);
    void controlWord(RtfToken &token);
    bool hexByte(RtfToken &token);
    void text(RtfToken &token);

    QByteArrayView m_input;
    qsizetype m_pos = 0;
};
