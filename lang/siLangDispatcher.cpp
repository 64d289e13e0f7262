#include "siLangDispatcher.h"

TsiLangDispatcher::TsiLangDispatcher(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("siLangDispatcher"));
}

void TsiLangDispatcher::setActiveLanguage(int language)
{
    if (language == m_active || language < 1 || language > NumOfLanguages)
        return;
    m_active = language;
    emit activeLanguageChanged(language);
}

QStringList TsiLangDispatcher::LangNames()
{
    return {QStringLiteral("PORTUGUÊS"), QStringLiteral("DEUTSCHE"), QStringLiteral("ENGLISH"),
            QStringLiteral("ESPAÑOL"), QStringLiteral("FRANÇAIS"), QStringLiteral("ITALIANO")};
}

QString TsiLangDispatcher::Language() const
{
    return LangNames().value(m_active - 1);
}
