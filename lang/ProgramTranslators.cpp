// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProgramTranslators.h"

#include "siLangDispatcher.h"

#include <QCoreApplication>

ProgramTranslators::ProgramTranslators(LanguageNumber language, QObject *parent)
    : QObject(parent)
    , m_qt(language)
{
    m_messages.setLanguage(language);
    QCoreApplication::installTranslator(&m_qt);
    QCoreApplication::installTranslator(&m_messages);
}

ProgramTranslators::~ProgramTranslators()
{
    QCoreApplication::removeTranslator(&m_messages);
    QCoreApplication::removeTranslator(&m_qt);
}

void ProgramTranslators::setLanguage(LanguageNumber language)
{
    if (language == m_messages.language())
        return;
    m_messages.setLanguage(language);
    // Installing again tells every widget that the language changed, so that
    // Qt's own buttons and menus take the new texts; the message table is
    // asked first, as it words some of Qt's texts itself.
    QCoreApplication::removeTranslator(&m_messages);
    QCoreApplication::removeTranslator(&m_qt);
    m_qt.setLanguage(language);
    QCoreApplication::installTranslator(&m_qt);
    QCoreApplication::installTranslator(&m_messages);
}

void ProgramTranslators::follow(TsiLangDispatcher *dispatcher)
{
    connect(dispatcher, &TsiLangDispatcher::activeLanguageChanged, this, &ProgramTranslators::setLanguage);
}

LanguageNumber LanguageOfEnvironment()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (value.isEmpty())
            continue;
        const QString code = value.section(u'.', 0, 0).section(u'@', 0, 0).section(u'_', 0, 0);
        for (const InterfaceLanguage &language : InterfaceLanguages)
            if (code == QLatin1String(language.locale).left(2))
                return language.number;
        return LanguageNumber::English;
    }
    return LanguageNumber::English;
}
