// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <unordered_map>

// Decodes the 8-bit text of an RTF document in the code page its header
// (\ansicpg) or a font's character set names.
class RtfCodePage
{
public:
    static constexpr int Windows1252 = 1252;

    // The code page of a font's \fcharset, or 0 when the charset names none
    // of its own (the document's code page applies).
    static int forCharset(int charset);

    QString decode(QByteArrayView bytes, int codePage);

private:
    QStringDecoder *decoder(int codePage);

    std::unordered_map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};

// Windows-1252 without a codec: Latin-1 except for the printable characters
// Windows puts in 0x80 to 0x9F.
QString DecodeWindows1252(QByteArrayView bytes);
