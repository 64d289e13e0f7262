// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "RtfTables.h"

#include "RtfCodePage.h"

#include <algorithm>

// Collects font and colour entries as the parser delivers them and looks them up by number. An
// entry builds up in members until a semicolon ends it, because its parts may arrive over several
// calls. Fonts are keyed by their stated number, colours by their position.
void RtfFontTable::beginEntry(int number)
{
    m_number = number;
    m_codePage = 0;
    m_name.clear();
}

void RtfFontTable::setCharset(int charset)
{
    m_codePage = RtfCodePage::forCharset(charset);
}

void RtfFontTable::text(QByteArrayView bytes, RtfCodePage &codePages, int documentCodePage)
{
    for (qsizetype end = bytes.indexOf(';'); end >= 0; end = bytes.indexOf(';')) {
        m_name += bytes.first(end);
        endEntry(codePages, documentCodePage);
        bytes = bytes.sliced(end + 1);
    }
    m_name += bytes;
}

void RtfFontTable::endEntry(RtfCodePage &codePages, int documentCodePage)
{
    const QString family = codePages.decode(m_name, m_codePage ? m_codePage : documentCodePage).trimmed();
    // An empty name stores nothing, so ending an entry again when its group closes does not
    // overwrite the font just stored.
    if (!family.isEmpty())
        m_fonts.insert(m_number, RtfFont{family, m_codePage});
    m_name.clear();
}

const RtfFont *RtfFontTable::font(int number) const
{
    const auto found = m_fonts.constFind(number);
    return found == m_fonts.constEnd() ? nullptr : &*found;
}

void RtfColourTable::setComponent(char component, int value)
{
    value = std::clamp(value, 0, 255);
    (component == 'r' ? m_red : component == 'g' ? m_green : m_blue) = value;
    m_hasComponent = true;
}

void RtfColourTable::text(QByteArrayView bytes)
{
    for (qsizetype entries = bytes.count(';'); entries > 0; --entries)
        endEntry();
}

void RtfColourTable::endEntry()
{
    // An entry without components still takes an index: in "\colortbl;\red255;" index 0 is an
    // invalid colour and index 1 is red.
    m_colours.append(m_hasComponent ? QColor(m_red, m_green, m_blue) : QColor());
    m_red = m_green = m_blue = 0;
    m_hasComponent = false;
}

QColor RtfColourTable::colour(int index) const
{
    return index >= 0 && index < m_colours.size() ? m_colours[index] : QColor();
}
