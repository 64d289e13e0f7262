// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UpdateWizardDialog.h"

#include "WebUpdate.h"
#include "WebUpdateWizardLanguage.h"

UpdateWizardDialog::UpdateWizardDialog(const UpdateWizardContext &context, QWidget *parent)
    : QWizard(parent)
    , m_update(context.update)
    , m_download(new DownloadPage(context))
{
    setObjectName(QStringLiteral("UpdateWizardDialog"));
    // The same title in every language.
    setWindowTitle(QStringLiteral("New version available"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    setFont(font);
    setWizardStyle(ClassicStyle);
    setMinimumHeight(220);
    // There is no going back: a check or a download is not undone.
    setButtonText(CancelButton, context.texts.CancelButton);
    const auto &texts = context.texts;
    context.update.setBusyWindow(this, {texts.LookingForUpdate, texts.FetchingText, texts.CancelButton});

    setPage(WelcomePageId, new WelcomePage(context));
    setPage(CheckPageId, new CheckPage(context));
    setPage(WhatsNewPageId, new TextPage(context, false));
    setPage(LicencePageId, new TextPage(context, true));
    setPage(ComponentsPageId, new ComponentsPage(context));
    setPage(DownloadPageId, m_download);
    setPage(DonePageId, new DonePage(context));
    // Every text of the wizard in its designed font, set on each widget: the
    // application's style sheet keeps a parent's font from reaching them.
    for (QWidget *widget : findChildren<QWidget *>())
        widget->setFont(font);
    for (int id : pageIds())
        connect(page(id), &QWizardPage::completeChanged, this, &UpdateWizardDialog::showButtons);
    connect(this, &QWizard::currentIdChanged, this, &UpdateWizardDialog::showButtons);
    showButtons();
}

void UpdateWizardDialog::showButtons()
{
    switch (currentId()) {
    case CheckPageId:
        if (m_update.lastOutcome() == WebUpdate::Outcome::NewVersion)
            setButtonLayout({Stretch, NextButton, CancelButton});
        else
            setButtonLayout({Stretch, FinishButton}); // Exit
        break;
    case DownloadPageId:
        if (m_download->isRunning())
            setButtonLayout({Stretch, CancelButton});
        else
            setButtonLayout({Stretch, FinishButton}); // Exit after a failure
        break;
    case DonePageId:
        setButtonLayout({Stretch, FinishButton}); // Restart
        break;
    default: setButtonLayout({Stretch, NextButton, CancelButton});
    }
}

void UpdateWizardDialog::reject()
{
    if (currentId() == DownloadPageId && m_download->isRunning()) {
        m_download->cancel();
        return;
    }
    if (currentId() == DonePageId)
        return;
    QWizard::reject();
}
