// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "siLangDispatcher.h"

TsiLangDispatcher::TsiLangDispatcher(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("siLangDispatcher"));
}

void TsiLangDispatcher::setActiveLanguage(LanguageNumber language)
{
    if (language == m_active)
        return;
    m_active = language;
    // Language still names the previous language while the translators apply
    // the new one.
    emit activeLanguageChanged(language);
    m_language = LanguageOf(language).dispatcherName.toString();
}

void TsiLangDispatcher::setActiveLanguage(int number)
{
    if (const std::optional<LanguageNumber> language = ToLanguageNumber(number))
        setActiveLanguage(*language);
}
