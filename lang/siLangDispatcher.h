#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class TsiLang;

// Holds the program's active interface language (1 Portuguese, 2 German,
// 3 English, 4 Spanish, 5 French, 6 Italian) and has the translators of all
// existing windows apply it when it changes.
class TsiLangDispatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int NumOfLanguages = 6;

    explicit TsiLangDispatcher(QObject *parent = nullptr);

    int ActiveLanguage() const { return m_active; }
    // Ignores the active number and numbers outside 1 to NumOfLanguages.
    // Otherwise every registered translator applies the new language, in
    // registration order, before Language names it.
    void setActiveLanguage(int language);

    static QStringList LangNames();
    QString Language() const { return m_language; }

    // Properties that no window translates (see IsExcluded for the lines).
    QStringList GlobalExclusionList() const { return m_globalExclusions; }
    void setGlobalExclusionList(const QStringList &lines) { m_globalExclusions = lines; }

    // Called by the translators themselves (TsiLang::setLangDispatcher and
    // their destruction).
    void RegisterTranslator(TsiLang *translator);
    void UnregisterTranslator(TsiLang *translator);
    QList<TsiLang *> Translators() const;

signals:
    void activeLanguageChanged(int language);

private:
    int m_active = 1;
    QString m_language = LangNames().first();
    QStringList m_globalExclusions{QStringLiteral("!TVirtualImageListItem.CollectionName"),
                                   QStringLiteral("!TVirtualImageList.DisabledSuffix")};
    QList<QPointer<TsiLang>> m_translators;
};
