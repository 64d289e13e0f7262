// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>
#include <QString>

class RtfCodePage;

// Text in one format that is not yet written. Its 8-bit bytes stay undecoded
// until a character of another kind follows, so that a multi-byte character
// written as several \'hh escapes decodes whole.
class RtfTextRun
{
public:
    explicit RtfTextRun(RtfCodePage &codePages)
        : m_codePages(codePages)
    {
    }

    void appendBytes(QByteArrayView bytes) { m_bytes += bytes; }
    void appendCharacter(QChar character, int codePage);
    // \uN is a signed 16-bit number; larger values are taken as code points,
    // and what is neither becomes the replacement character.
    void appendUnicode(int code, int codePage);
    // The run's text; the run is empty afterwards.
    QString take(int codePage);

private:
    void decodeBytes(int codePage);

    RtfCodePage &m_codePages;
    QByteArray m_bytes;
    QString m_text;
};
