// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Languages.h"

#include <QObject>
#include <QStringList>

// Holds the program's active interface language and announces each change;
// the windows' translators follow it (TsiLang::setLangDispatcher).
class TsiLangDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit TsiLangDispatcher(QObject *parent = nullptr);

    LanguageNumber ActiveLanguage() const { return m_active; }
    // Ignores the active language. Otherwise announces the new one, so that
    // the translators apply it in the order they started following, before
    // Language names it.
    void setActiveLanguage(LanguageNumber language);
    // The same for a number read from a file; numbers outside 1 to 6 are
    // ignored.
    void setActiveLanguage(int number);

    QString Language() const { return m_language; }

    // Properties that no window translates (see IsExcluded for the lines).
    QStringList GlobalExclusionList() const { return m_globalExclusions; }
    void setGlobalExclusionList(const QStringList &lines) { m_globalExclusions = lines; }

signals:
    void activeLanguageChanged(LanguageNumber language);

private:
    LanguageNumber m_active = LanguageNumber::Portuguese;
    QString m_language = LanguageOf(m_active).dispatcherName.toString();
    QStringList m_globalExclusions{QStringLiteral("!TVirtualImageListItem.CollectionName"),
                                   QStringLiteral("!TVirtualImageList.DisabledSuffix")};
};
