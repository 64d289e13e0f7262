// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class MessageBoxDialog;
class QWidget;
class TextList;
class TsiLangDispatcher;
class WebUpdate;
class WebUpdateWizard;
class WebUpdateWizardLanguage;
struct UpdateServer;

// The main window's update check: the update component set up from the
// installation, the update wizard and its six languages. The window asks it
// at start and from its Help menu, both in the dispatcher's active language.
class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    UpdateCheck(const UpdateServer &server, const TsiLangDispatcher *dispatcher, QWidget *window);

    // The paths of the window's translation table that name the update
    // component's settings: they belong to the installation, whatever the
    // table says, so the window's translator leaves them alone.
    static QStringList InstallationPaths();

    // Runs the wizard when a new version is available.
    void checkAtStart();
    // The same, and otherwise a notice in box, from the window's messages
    // as they are once the check is over: that there is no new version, or
    // why the check could not answer.
    void checkFromMenu(MessageBoxDialog *box, const TextList &messages);

    WebUpdate *update() const { return m_update; }
    // WebUpdateWizardPortugese ... WebUpdateWizardItalian, in the order of
    // the language numbers.
    QList<WebUpdateWizardLanguage *> languages() const { return m_languages; }

signals:
    // The wizard installed a new version: program is to be started once this
    // one has run its close steps and ended.
    void restartWanted(const QString &program);

private:
    bool askForNewVersion();
    void runWizard();
    WebUpdateWizardLanguage *activeLanguage() const;

    const TsiLangDispatcher *m_dispatcher;
    QWidget *m_window;
    WebUpdate *m_update;
    QList<WebUpdateWizardLanguage *> m_languages;
    WebUpdateWizard *m_wizard;
    bool m_checkAtStart = true;
};
