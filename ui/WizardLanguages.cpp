// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WizardLanguages.h"

#include "Languages.h"
#include "TableResource.h"
#include "WebUpdateWizardLanguage.h"

QList<WebUpdateWizardLanguage *> CreateWizardLanguages(QObject *parent)
{
    // The table is built into the program, and its test makes sure that it
    // reads without a fault and fills every text.
    const TranslationTable table = LoadTranslationTable(QStringLiteral("WebUpdateWizardLanguage")).table;
    const TranslationSection *texts = table.section(QStringLiteral("stStrings_Unicode"));
    const TranslationEntry *locale = table.entry(QStringLiteral("stLocales_Unicode"), QStringLiteral("locale"));
    QList<WebUpdateWizardLanguage *> languages;
    for (const InterfaceLanguage &language : InterfaceLanguages) {
        const int number = int(language.number);
        auto *wizardLanguage = new WebUpdateWizardLanguage(parent);
        wizardLanguage->setObjectName(language.wizardLanguage);
        languages << wizardLanguage;
        for (const TranslationEntry &entry : texts->entries)
            wizardLanguage->setText(entry.name, entry.cell(number));
        if (locale)
            wizardLanguage->locale = QLocale(locale->cell(number));
    }
    return languages;
}
