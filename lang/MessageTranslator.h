// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Languages.h"
#include "TranslationTable.h"

#include <QHash>
#include <QStringList>
#include <QTranslator>

// Translates the program's own messages (Message, QCoreApplication::
// translate) from the message table: a text asked for by its English cell
// comes back in the translator's language. Qt's own texts are passed on to
// Qt's translations installed beside it, but for the few the table words
// itself where Qt has none for the language's country.
class MessageTranslator : public QTranslator
{
    Q_OBJECT
public:
    explicit MessageTranslator(QObject *parent = nullptr);
    // The table read from its stored form (":/lang/Messages.sil").
    static TranslationTable LoadTable();

    LanguageNumber language() const { return m_language; }
    void setLanguage(LanguageNumber language) { m_language = language; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    QHash<QString, QStringList> m_rows;   // English cell -> the six cells
    QHash<QString, QStringList> m_qtRows; // Qt's context and English text -> the six cells
    LanguageNumber m_language = LanguageNumber::Portuguese;
};
