// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

// Documents of a few kilobytes whose formatting, handed to Qt as written,
// keeps its layout busy for seconds to minutes.

#include <QByteArray>

namespace HostileDocuments {

inline QByteArray rtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi " + body + "}";
}

// 2000 paragraphs with 22 inches of space before, after and in each line.
inline QByteArray wideSpacing()
{
    QByteArray body = "\\sb31680\\sa31680\\sl-31680 ";
    for (int n = 0; n < 2000; ++n)
        body += "a" + QByteArray::number(n) + "\\par ";
    return rtf(body);
}

// 3500 words at 1638 points.
inline QByteArray hugeFont()
{
    QByteArray body = "\\fs3276 ";
    for (int n = 0; n < 3500; ++n)
        body += "word" + QByteArray::number(n) + ' ';
    return rtf(body);
}

// 4000 one-letter groups, each with a size and a colour of its own, that
// make one unbreakable word.
inline QByteArray formatVariety()
{
    QByteArray body = "{\\colortbl;";
    for (int n = 0; n < 250; ++n)
        body += "\\red" + QByteArray::number(n) + "\\green" + QByteArray::number(255 - n) + "\\blue9;";
    body += '}';
    for (int n = 0; n < 4000; ++n)
        body += "{\\fs" + QByteArray::number(2 + n * 7919 % 3275) + "\\cf" + QByteArray::number(n % 250) + " x}";
    return rtf(body);
}

} // namespace HostileDocuments
