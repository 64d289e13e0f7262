// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Languages.h"
#include "TranslationTable.h"

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QTranslator>

// Translates the program's own messages (Message, QCoreApplication::
// translate) from the message table: a text asked for by its English cell
// comes back in the translator's language. Qt's own texts are passed on to
// Qt's translations installed beside it, but for the few the table words
// itself where Qt has none for the language's country. The table is read
// when the first text is asked for, and only the language's own column is
// kept: a start that shows no message pays nothing for it.
class MessageTranslator : public QTranslator
{
    Q_OBJECT
public:
    explicit MessageTranslator(QObject *parent = nullptr);
    // The table read from its stored form (":/lang/Messages.sil").
    static TranslationTable LoadTable();

    LanguageNumber language() const;
    void setLanguage(LanguageNumber language);

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    void loadColumn() const;

    mutable QMutex m_lock; // translate() may be called from any thread
    LanguageNumber m_language = LanguageNumber::Portuguese;
    mutable bool m_loaded = false;
    mutable QHash<QString, QString> m_rows;   // English cell -> the language's cell
    mutable QHash<QString, QString> m_qtRows; // Qt's context and English text -> the language's cell
};
