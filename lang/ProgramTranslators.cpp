// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProgramTranslators.h"

#include "siLangDispatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

ProgramTranslators::ProgramTranslators(LanguageNumber language, QObject *parent)
    : QObject(parent)
{
    m_messages.setLanguage(language);
    loadQtTranslation(language);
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
    loadQtTranslation(language);
    QCoreApplication::installTranslator(&m_qt);
    QCoreApplication::installTranslator(&m_messages);
}

void ProgramTranslators::follow(TsiLangDispatcher *dispatcher)
{
    connect(dispatcher, &TsiLangDispatcher::activeLanguageChanged, this, &ProgramTranslators::setLanguage);
}

// Qt's translation for the language's own country, or else for another
// country of the same language (Qt ships Portuguese only as pt_BR).
void ProgramTranslators::loadQtTranslation(LanguageNumber language)
{
    (void)m_qt.load(QString());              // empty: every text passes on
    if (language == LanguageNumber::English) // Qt's own language
        return;
    const QDir folder(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const QString locale = LanguageOf(language).locale;
    if (m_qt.load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"), folder.path()))
        return;
    const QStringList others = folder.entryList({QStringLiteral("qtbase_%1_*.qm").arg(locale.left(2))}, QDir::Files,
                                                QDir::Name);
    if (!others.isEmpty())
        (void)m_qt.load(others.first(), folder.path());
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
