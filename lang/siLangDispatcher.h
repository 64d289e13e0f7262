#pragma once

#include <QObject>
#include <QStringList>

// Holds the program's active interface language (1 Portuguese, 2 German,
// 3 English, 4 Spanish, 5 French, 6 Italian) and tells the windows when it
// changes.
class TsiLangDispatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int NumOfLanguages = 6;

    explicit TsiLangDispatcher(QObject *parent = nullptr);

    int ActiveLanguage() const { return m_active; }
    // Ignores the active number and numbers outside 1 to NumOfLanguages.
    void setActiveLanguage(int language);

    static QStringList LangNames();
    QString Language() const;

signals:
    void activeLanguageChanged(int language);

private:
    int m_active = 1;
};
