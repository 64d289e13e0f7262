// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "RtfCodePage.h"

#include <array>

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the five unassigned ones map to
// themselves, as Windows does.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QByteArray codecName(int codePage)
{
    switch (codePage) {
    case 65001: return "UTF-8";
    case 10000: return "macintosh";
    default: return "windows-" + QByteArray::number(codePage);
    }
}

} // namespace

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : char16_t(byte));
    }
    return text;
}

int RtfCodePage::forCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
    }
}

QString RtfCodePage::decode(QByteArrayView bytes, int codePage)
{
    QStringDecoder *codec = decoder(codePage);
    if (!codec)
        return DecodeWindows1252(bytes);
    QString text = codec->decode(bytes);
    codec->resetState(); // a broken multi-byte sequence must not reach the next run
    return text;
}

// Null when the system has no codec for the code page: such text is read as
// Windows-1252, the code page of nearly every RTF document.
QStringDecoder *RtfCodePage::decoder(int codePage)
{
    auto found = m_decoders.find(codePage);
    if (found == m_decoders.end()) {
        auto codec = std::make_unique<QStringDecoder>(codecName(codePage).constData());
        if (!codec->isValid())
            codec = std::make_unique<QStringDecoder>(("cp" + QByteArray::number(codePage)).constData());
        if (!codec->isValid())
            codec.reset();
        found = m_decoders.emplace(codePage, std::move(codec)).first;
    }
    return found->second.get();
}
