// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QFont>
#include <QString>

// How the program's designed fonts and texts reach Qt's widgets.

// A font as the windows are designed with it: a family and a character
// height in pixels.
inline QFont DesignFont(const QString &family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The program's messages break lines with a lone carriage return; Qt's
// labels break them at line feeds.
inline QString WithLineBreaks(QString text)
{
    return text.replace(u'\r', u'\n');
}

// A caption shown as it is: an "&" in it is a character, not the mark of an
// access letter.
inline QString LiteralCaption(QString caption)
{
    return caption.replace(u'&', QLatin1String("&&"));
}
