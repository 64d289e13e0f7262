// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One line of a translation table: the entry's name and its cells in
// language order (Portuguese, German, English, Spanish, French, Italian).
// A line may end before the sixth cell; `unread` keeps text that followed the
// last delimiter, which is never a cell but is written back unchanged.
struct TranslationEntry
{
    QString name;
    QStringList cells;
    QString unread;

    // The text for language `language` (1 to 6); empty when the line lacks it.
    QString cell(int language) const { return cells.value(language - 1); }
    bool operator==(const TranslationEntry &) const = default;
};

struct TranslationSection
{
    QString name;
    QList<TranslationEntry> entries;
    bool operator==(const TranslationSection &) const = default;
};

// A property deeper than the sections reach, such as an axis title of a chart.
struct ExtendedEntry
{
    QString identifier;   // property path from the window
    QString propertyType; // "tkUString" for a text
    QStringList cells;
    bool operator==(const ExtendedEntry &) const = default;
};

// A window's translation table: always the eleven sections, in their fixed
// order, plus the extended entries.
struct TranslationTable
{
    QList<TranslationSection> sections = EmptySections();
    QList<ExtendedEntry> extended;

    // Null when the section name is not one of the eleven.
    TranslationSection *section(const QString &name);
    const TranslationSection *section(const QString &name) const;
    const TranslationEntry *entry(const QString &sectionName, const QString &entryName) const;

    static const QStringList &SectionNames();
    static QList<TranslationSection> EmptySections();
    bool operator==(const TranslationTable &) const = default;
};
