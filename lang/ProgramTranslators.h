// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Languages.h"
#include "MessageTranslator.h"
#include "QtTranslation.h"

#include <QObject>

class TsiLangDispatcher;

// Everything the program says beyond its windows' tables, in one interface
// language: its own messages (MessageTranslator) and Qt's own texts (context
// menus, standard buttons, dialogs: Qt's translations qtbase_<locale>.qm).
// Installed into the application while it exists; follows the dispatcher's
// active language once told to. Each reads its file only when a text is
// first asked for, and only for the active language.
class ProgramTranslators : public QObject
{
    Q_OBJECT
public:
    explicit ProgramTranslators(LanguageNumber language = LanguageNumber::Portuguese, QObject *parent = nullptr);
    ~ProgramTranslators() override;

    LanguageNumber language() const { return m_messages.language(); }
    void setLanguage(LanguageNumber language);
    // Takes the dispatcher's active language at every change.
    void follow(TsiLangDispatcher *dispatcher);

    const MessageTranslator &messages() const { return m_messages; }
    // Whether Qt's translation of the language is loaded (English needs none).
    bool hasQtTranslation() const { return m_qt.isLoaded(); }

private:
    MessageTranslator m_messages;
    QtTranslation m_qt;
};

// The language a command-line program speaks: the one of LC_ALL,
// LC_MESSAGES or LANG (the first that is set) when it is one of the six,
// English otherwise.
LanguageNumber LanguageOfEnvironment();
