// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "TsiLang.h"

#include "CommaText.h"
#include "PropertyPath.h"
#include "siLangDispatcher.h"

#include <algorithm>
#include <utility>

namespace {

enum class CellKind { Text, List };

struct SectionRule
{
    QLatin1String section;
    QLatin1String propertySuffix; // appended to the entry name to make its path
    CellKind kind;
};

// Sections not named here (dialog texts, free texts, formats, character sets)
// set nothing on the window.
constexpr SectionRule SectionRules[] = {
    {QLatin1String("stCaptions_Unicode"), QLatin1String(".Caption"), CellKind::Text},
    {QLatin1String("stHints_Unicode"), QLatin1String(".Hint"), CellKind::Text},
    {QLatin1String("stDisplayLabels_Unicode"), QLatin1String(".DisplayLabel"), CellKind::Text},
    {QLatin1String("stFonts_Unicode"), QLatin1String(".Font.Name"), CellKind::Text},
    {QLatin1String("stMultiLines_Unicode"), QLatin1String(""), CellKind::List},
    {QLatin1String("stOtherStrings_Unicode"), QLatin1String(""), CellKind::Text},
    {QLatin1String("stCollections_Unicode"), QLatin1String(""), CellKind::Text},
};

const QLatin1String TextPropertyType("tkUString");

} // namespace

TsiLang::TsiLang(QObject *window, TranslationTable table, PathResolver resolver, QStringList skippedPrefixes)
    : QObject(window)
    , m_window(window)
    , m_table(std::move(table))
    , m_resolver(std::move(resolver))
    , m_skippedPrefixes(std::move(skippedPrefixes))
{
    setObjectName(QStringLiteral("siLang"));
}

TsiLang::TsiLang(QObject *window, TableLoader loadTable, PathResolver resolver, QStringList skippedPrefixes)
    : TsiLang(window, TranslationTable(), std::move(resolver), std::move(skippedPrefixes))
{
    m_loadTable = std::move(loadTable);
}

QStringList TsiLang::DesignedExcludedProperties()
{
    return {QStringLiteral("Category"),
            QStringLiteral("SecondaryShortCuts"),
            QStringLiteral("HelpKeyword"),
            QStringLiteral("InitialDir"),
            QStringLiteral("HelpKeyword"),
            QStringLiteral("ActivePage"),
            QStringLiteral("ImeName"),
            QStringLiteral("DefaultExt"),
            QStringLiteral("FileName"),
            QStringLiteral("FieldName"),
            QStringLiteral("PickList"),
            QStringLiteral("DisplayFormat"),
            QStringLiteral("EditMask"),
            QStringLiteral("KeyList"),
            QStringLiteral("LookupDisplayFields"),
            QStringLiteral("DropDownSpecRow"),
            QStringLiteral("TableName"),
            QStringLiteral("DatabaseName"),
            QStringLiteral("IndexName"),
            QStringLiteral("MasterFields"),
            QStringLiteral("SQL"),
            QStringLiteral("DeleteSQL"),
            QStringLiteral("UpdateSQL"),
            QStringLiteral("ModifySQL"),
            QStringLiteral("KeyFields"),
            QStringLiteral("LookupKeyFields"),
            QStringLiteral("LookupResultField"),
            QStringLiteral("DataField"),
            QStringLiteral("KeyField"),
            QStringLiteral("ListField")};
}

void TsiLang::setLangDispatcher(TsiLangDispatcher *dispatcher)
{
    if (m_dispatcher)
        disconnect(m_dispatcher, nullptr, this, nullptr);
    m_dispatcher = dispatcher;
    if (!dispatcher)
        return;
    connect(dispatcher, &TsiLangDispatcher::activeLanguageChanged, this,
            [this](LanguageNumber language) { ApplyLanguage(int(language)); });
    if (int(dispatcher->ActiveLanguage()) != m_language)
        ApplyLanguage(int(dispatcher->ActiveLanguage()));
}

void TsiLang::ApplyLanguage(int language)
{
    if (!ToLanguageNumber(language))
        return;
    if (m_loadTable)
        m_table = std::exchange(m_loadTable, nullptr)();
    static const QStringList designedExclusions = DesignedExcludedProperties();
    const QStringList exclusions = designedExclusions
        + (m_dispatcher ? m_dispatcher->GlobalExclusionList() : QStringList());
    for (const SectionRule &rule : SectionRules) {
        const TranslationSection *section = m_table.section(rule.section);
        if (!section)
            continue;
        for (const TranslationEntry &entry : section->entries) {
            const QString cell = entry.cell(language);
            if (cell.isEmpty())
                continue;
            const QVariant value = rule.kind == CellKind::List ? QVariant(ReadCommaText(cell)) : QVariant(cell);
            applyPath(entry.name + rule.propertySuffix, value, exclusions);
        }
    }
    for (const ExtendedEntry &entry : std::as_const(m_table.extended)) {
        const QString cell = entry.cells.value(language - 1);
        if (!cell.isEmpty() && entry.propertyType == TextPropertyType)
            applyPath(entry.identifier, cell, exclusions);
    }
    m_language = language;
}

void TsiLang::applyPath(const QString &path, const QVariant &value, const QStringList &exclusions)
{
    const auto skipped = [&path](const QString &prefix) { return path.startsWith(prefix); };
    if (std::any_of(m_skippedPrefixes.cbegin(), m_skippedPrefixes.cend(), skipped))
        return;
    if (IsExcluded(exclusions, FindComponent(m_window, path.section(u'.', 0, 0)), path))
        return;
    if (m_resolver && m_resolver(m_window, path, value))
        return;
    SetPropertyPath(m_window, path, value);
}
