// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "TranslationTable.h"

#include <algorithm>

const QStringList &TranslationTable::SectionNames()
{
    static const QStringList names{
        QStringLiteral("stCaptions_Unicode"),      QStringLiteral("stHints_Unicode"),
        QStringLiteral("stDisplayLabels_Unicode"), QStringLiteral("stFonts_Unicode"),
        QStringLiteral("stMultiLines_Unicode"),    QStringLiteral("stDlgsCaptions_Unicode"),
        QStringLiteral("stStrings_Unicode"),       QStringLiteral("stOtherStrings_Unicode"),
        QStringLiteral("stLocales_Unicode"),       QStringLiteral("stCollections_Unicode"),
        QStringLiteral("stCharSets_Unicode"),
    };
    return names;
}

QList<TranslationSection> TranslationTable::EmptySections()
{
    QList<TranslationSection> sections;
    for (const QString &name : SectionNames())
        sections.append({name, {}});
    return sections;
}

TranslationSection *TranslationTable::section(const QString &name)
{
    auto it = std::find_if(sections.begin(), sections.end(),
                           [&](const TranslationSection &s) { return s.name == name; });
    return it == sections.end() ? nullptr : &*it;
}

const TranslationSection *TranslationTable::section(const QString &name) const
{
    return const_cast<TranslationTable *>(this)->section(name);
}

const TranslationEntry *TranslationTable::entry(const QString &sectionName, const QString &entryName) const
{
    const TranslationSection *s = section(sectionName);
    if (!s)
        return nullptr;
    auto it = std::find_if(s->entries.begin(), s->entries.end(),
                           [&](const TranslationEntry &e) { return e.name == entryName; });
    return it == s->entries.end() ? nullptr : &*it;
}
