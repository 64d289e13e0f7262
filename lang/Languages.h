// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QLatin1String>
#include <QStringView>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

// The six interface languages, numbered as the settings file stores them and
// as the translation tables order their columns.
enum class LanguageNumber { Portuguese = 1, German, English, Spanish, French, Italian };

// Everything the program knows about one interface language.
struct InterfaceLanguage
{
    LanguageNumber number;
    QStringView menuCaption;      // its entry in the Language menu, the same in every language
    QLatin1String action;         // the action that selects it, an entry of the Language menu
    QLatin1String flag;           // the flag beside the entry
    QLatin1String documentCode;   // suffix of its documents (INFO_PT, WARNING_PT, ...)
    QLatin1String updateCode;     // its sections in the update server's control file
    QStringView dispatcherName;   // the dispatcher's name for it, which names a table column
    QLatin1String locale;         // the locale whose Qt translations (qtbase_<locale>.qm) it uses
    QLatin1String wizardLanguage; // the update wizard's language component for it
};

// In the order of their numbers. Spanish is "SP" to the update server, "ES"
// everywhere else.
inline constexpr InterfaceLanguage InterfaceLanguages[] = {
    {LanguageNumber::Portuguese, u"Português", QLatin1String("ActionPortugues"), QLatin1String(":/ui/flag-1.svg"),
     QLatin1String("PT"), QLatin1String("PT"), u"PORTUGUÊS", QLatin1String("pt_PT"),
     QLatin1String("WebUpdateWizardPortugese")},
    {LanguageNumber::German, u"Deutsch", QLatin1String("ActionDeutsch"), QLatin1String(":/ui/flag-2.svg"),
     QLatin1String("DE"), QLatin1String("DE"), u"DEUTSCHE", QLatin1String("de_DE"),
     QLatin1String("WebUpdateWizardGerman")},
    {LanguageNumber::English, u"English", QLatin1String("ActionEnglish"), QLatin1String(":/ui/flag-3.svg"),
     QLatin1String("EN"), QLatin1String("EN"), u"ENGLISH", QLatin1String("en_GB"),
     QLatin1String("WebUpdateWizardEnglish")},
    {LanguageNumber::Spanish, u"Español", QLatin1String("ActionEspanhol"), QLatin1String(":/ui/flag-4.svg"),
     QLatin1String("ES"), QLatin1String("SP"), u"ESPAÑOL", QLatin1String("es_ES"),
     QLatin1String("WebUpdateWizardSpanish")},
    {LanguageNumber::French, u"Français", QLatin1String("ActionFrancais"), QLatin1String(":/ui/flag-5.svg"),
     QLatin1String("FR"), QLatin1String("FR"), u"FRANÇAIS", QLatin1String("fr_FR"),
     QLatin1String("WebUpdateWizardFrench")},
    {LanguageNumber::Italian, u"Italiano", QLatin1String("ActionItaliano"), QLatin1String(":/ui/flag-6.svg"),
     QLatin1String("IT"), QLatin1String("IT"), u"ITALIANO", QLatin1String("it_IT"),
     QLatin1String("WebUpdateWizardItalian")},
};

inline constexpr int NumOfLanguages = int(std::size(InterfaceLanguages));

// The Language menu lists the languages by their captions.
inline constexpr std::array<LanguageNumber, NumOfLanguages> LanguageMenuOrder{
    LanguageNumber::German, LanguageNumber::English, LanguageNumber::Spanish,
    LanguageNumber::French, LanguageNumber::Italian, LanguageNumber::Portuguese};

// The language with that number; none for numbers outside 1 to 6, which
// come from files and are ignored.
constexpr std::optional<LanguageNumber> ToLanguageNumber(int number)
{
    if (number < 1 || number > NumOfLanguages)
        return std::nullopt;
    return LanguageNumber(number);
}

constexpr const InterfaceLanguage &LanguageOf(LanguageNumber language)
{
    return InterfaceLanguages[std::size_t(language) - 1];
}

static_assert(
    [] {
        for (int n = 1; n <= NumOfLanguages; ++n)
            if (int(InterfaceLanguages[std::size_t(n) - 1].number) != n)
                return false;
        return true;
    }(),
    "InterfaceLanguages must be in the order of their numbers");

// A language left out of the menu order would leave a LanguageNumber(0) in
// its place.
static_assert(
    [] {
        for (const InterfaceLanguage &language : InterfaceLanguages)
            if (std::count(LanguageMenuOrder.begin(), LanguageMenuOrder.end(), language.number) != 1)
                return false;
        return true;
    }(),
    "LanguageMenuOrder must name every language of InterfaceLanguages once");
