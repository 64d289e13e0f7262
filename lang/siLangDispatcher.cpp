#include "siLangDispatcher.h"

#include "TsiLang.h"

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
    for (TsiLang *translator : Translators())
        translator->ApplyLanguage(language);
    m_language = LangNames().value(language - 1);
    emit activeLanguageChanged(language);
}

QStringList TsiLangDispatcher::LangNames()
{
    return {QStringLiteral("PORTUGUÊS"), QStringLiteral("DEUTSCHE"), QStringLiteral("ENGLISH"),
            QStringLiteral("ESPAÑOL"), QStringLiteral("FRANÇAIS"), QStringLiteral("ITALIANO")};
}

void TsiLangDispatcher::RegisterTranslator(TsiLang *translator)
{
    if (!m_translators.contains(translator))
        m_translators.append(translator);
}

void TsiLangDispatcher::UnregisterTranslator(TsiLang *translator)
{
    m_translators.removeAll(translator);
}

QList<TsiLang *> TsiLangDispatcher::Translators() const
{
    QList<TsiLang *> alive;
    for (const QPointer<TsiLang> &translator : m_translators) {
        if (translator)
            alive.append(translator);
    }
    return alive;
}
