// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

class RtfCodePage;

struct RtfFont
{
    QString family;
    int codePage = 0; // 0: the document's code page
};

// The \fonttbl: entries are numbered by \fN and their names end at ';'.
class RtfFontTable
{
public:
    void beginEntry(int number);
    void setCharset(int charset);
    // Name text; each ';' ends an entry.
    void text(QByteArrayView bytes, RtfCodePage &codePages, int documentCodePage);
    // Stores the entry being read, if it has a name.
    void endEntry(RtfCodePage &codePages, int documentCodePage);

    const RtfFont *font(int number) const;

private:
    QHash<int, RtfFont> m_fonts;
    int m_number = 0;
    int m_codePage = 0;
    QByteArray m_name;
};

// The \colortbl: entries end at ';'; an entry without components is the
// automatic colour, stored as an invalid QColor.
class RtfColourTable
{
public:
    void setComponent(char component, int value);
    // Text between components; each ';' ends an entry.
    void text(QByteArrayView bytes);

    QColor colour(int index) const;

private:
    void endEntry();

    QList<QColor> m_colours;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_hasComponent = false;
};

// The document-wide settings that character properties are resolved against.
struct RtfDocumentTables
{
    RtfFontTable fonts;
    RtfColourTable colours;
    int defaultFont = 0; // \deff
    int codePage = 1252; // \ansicpg

    const RtfFont *font(int number) const { return fonts.font(number < 0 ? defaultFont : number); }
};
