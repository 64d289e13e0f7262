// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UpdateCheck.h"

#include "Languages.h"
#include "MainWindowHooks.h"
#include "MessageBoxDialog.h"
#include "MessageList.h"
#include "Placement.h"
#include "ProgramVersion.h"
#include "TextList.h"
#include "WebUpdate.h"
#include "WebUpdateWizard.h"
#include "WebUpdateWizardLanguage.h"
#include "WizardLanguages.h"
#include "siLangDispatcher.h"

#include <QWidget>

// The update component and the wizard are children of this object, and this object is a child of
// window, so they end with it. The settings come from server, except the current version, which is
// the running program's own.
UpdateCheck::UpdateCheck(const UpdateServer &server, const TsiLangDispatcher *dispatcher, QWidget *window)
    : QObject(window)
    , m_dispatcher(dispatcher)
    , m_window(window)
    , m_update(new WebUpdate(this))
    , m_languages(CreateWizardLanguages(this))
    , m_wizard(new WebUpdateWizard(this))
{
    setObjectName(QStringLiteral("updateCheck"));
    m_update->setHost(server.host);
    m_update->setTimeoutSeconds(server.timeoutSeconds);
    m_update->setRoot(server.root);
    m_update->setInstallFolder(server.installFolder);
    m_update->setProduct(server.product);
    m_update->setChannel(server.channel);
    m_update->setReleaseFiles(server.releaseFiles);
    m_update->setRecords(server.records);
    m_update->setTrialPrograms(server.trialPrograms);
    m_update->setCurrentVersion(ProgramVersion());
    m_update->setRefusedVersion(server.refusedVersion);
    m_checkAtStart = server.checkAtStart;
    m_wizard->setUpdate(m_update);
    // first() needs a list that is not empty. This language is only a starting value: runWizard
    // sets the active one before each run.
    m_wizard->setLanguage(m_languages.first());
    m_wizard->setParentWidget(window);
    m_wizard->setScreenPlacement(CentreOnDesktop);
}

QStringList UpdateCheck::InstallationPaths()
{
    return {QStringLiteral("WebUpdate.")};
}

void UpdateCheck::checkAtStart()
{
    // The flag is tested first, so when it is off nothing is asked. A check that finds no new
    // version or fails shows no notice here, unlike the one from the menu.
    if (m_checkAtStart && askForNewVersion())
        runWizard();
}

void UpdateCheck::checkFromMenu(MessageBoxDialog *box, const TextList &messageList)
{
    if (askForNewVersion()) {
        runWizard();
        return;
    }
    // The box keeps its settings between calls, so all three are set again before it is used.
    box->setButtons(MessageBoxDialog::Ok);
    box->setKind(MessageBoxDialog::Information);
    box->setSoundIndex(0);
    const QStringList messages = messageList.Items();
    // A check that was stopped or could not run is no answer: the notice
    // says so, and why, rather than that there is no new version.
    QString text = MessageText(messages, MessageItem::NoNewVersion) + QStringLiteral("\r\r")
        + MessageText(messages, MessageItem::ProgramUpToDate);
    // This is the outcome of the check that askForNewVersion has just made, so it must be read
    // before another one starts.
    const WebUpdate::Outcome outcome = m_update->lastOutcome();
    if (outcome == WebUpdate::Outcome::Cancelled || outcome == WebUpdate::Outcome::NoModule
        || outcome == WebUpdate::Outcome::NoKey || outcome == WebUpdate::Outcome::NoHost
        || outcome == WebUpdate::Outcome::DamagedRecord) {
        // A cancelled check was the user's own choice and keeps the information icon; the other
        // outcomes listed above get the warning icon.
        box->setKind(outcome == WebUpdate::Outcome::Cancelled ? MessageBoxDialog::Information
                                                              : MessageBoxDialog::Warning);
        text = CheckFailureText(*m_update, *activeLanguage());
    }
    box->Execute(MessageText(messages, MessageItem::Information), text, m_window);
}

WebUpdateWizardLanguage *UpdateCheck::activeLanguage() const
{
    // Language numbers start at 1 and the list at 0, so number 3 takes entry 2. A number outside
    // the list gives a null pointer.
    return m_languages.value(int(m_dispatcher->ActiveLanguage()) - 1);
}

// The texts are handed over again for each check, since the active language may have changed in
// between. While the main window is hidden, the busy window gets no parent.
bool UpdateCheck::askForNewVersion()
{
    // A slow server shows a small window in the active language, whose
    // Cancel answers "no new version" at once.
    if (const WebUpdateWizardLanguage *texts = activeLanguage())
        m_update->setBusyWindow(m_window->isVisible() ? m_window : nullptr,
                                {texts->LookingForUpdate, texts->FetchingText, texts->CancelButton});
    return m_update->NewVersionAvailable();
}

void UpdateCheck::runWizard()
{
    // The language is read at each run and given to both the update component, as its own code,
    // and the wizard, before Execute shows anything.
    const LanguageNumber language = m_dispatcher->ActiveLanguage();
    m_update->setLanguageID(LanguageOf(language).updateCode);
    m_wizard->setLanguage(activeLanguage());
    // Nothing is started here: the signal passes the program on, and results other than Restart
    // end without one.
    if (m_wizard->Execute() == WebUpdateWizard::Result::Restart)
        emit restartWanted(m_wizard->restartProgram());
}
