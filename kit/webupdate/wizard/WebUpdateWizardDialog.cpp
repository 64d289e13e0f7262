// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WebUpdateWizardDialog.h"

#include "WebUpdate.h"
#include "WebUpdateWizardLanguage.h"

namespace {

QWizard::WizardButton QtButton(WizardButton button)
{
    switch (button) {
    case WizardButton::Next: return QWizard::NextButton;
    case WizardButton::Cancel: return QWizard::CancelButton;
    case WizardButton::Finish: return QWizard::FinishButton;
    }
    return QWizard::NoButton;
}

} // namespace

WebUpdateWizardDialog::WebUpdateWizardDialog(WebUpdate &update, const WebUpdateWizardLanguage &texts, QWidget *parent)
    : QWizard(parent)
{
    setObjectName(QStringLiteral("WebUpdateWizardDialog"));
    // The same title in every language.
    setWindowTitle(QStringLiteral("New version available"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    setFont(font);
    setWizardStyle(ClassicStyle);
    setMinimumHeight(220);
    setButtonText(CancelButton, texts.CancelButton);
    update.setBusyWindow(this, {texts.LookingForUpdate, texts.FetchingText, texts.CancelButton});

    const WebUpdateWizardContext context{update, texts, m_state};
    m_download = new DownloadPage(context);
    setPage(int(WizardPage::Welcome), new WelcomePage(context));
    setPage(int(WizardPage::Check), new CheckPage(context));
    setPage(int(WizardPage::WhatsNew), new TextPage(context, false));
    setPage(int(WizardPage::Licence), new TextPage(context, true));
    setPage(int(WizardPage::Components), new ComponentsPage(context));
    setPage(int(WizardPage::Download), m_download);
    setPage(int(WizardPage::Done), new DonePage(context));
    // Every text of the wizard in its designed font, set on each widget: the
    // application's style sheet keeps a parent's font from reaching them.
    for (QWidget *widget : findChildren<QWidget *>())
        widget->setFont(font);
    for (int id : pageIds())
        connect(page(id), &QWizardPage::completeChanged, this, &WebUpdateWizardDialog::showButtons);
    connect(this, &QWizard::currentIdChanged, this, &WebUpdateWizardDialog::showButtons);
    showButtons();
}

int WebUpdateWizardDialog::nextId() const
{
    const std::optional<WizardPage> next = NextPage(WizardPage(currentId()), m_state);
    return next ? int(*next) : -1;
}

void WebUpdateWizardDialog::showButtons()
{
    // Before the wizard opens, it is laid out as it opens, on its first page.
    WizardPage page = WizardPage::Welcome;
    if (currentPage()) {
        page = WizardPage(currentId());
        // Qt reads the way on again when a page's last-page mark is set.
        currentPage()->setFinalPage(nextId() == -1);
    }
    QList<QWizard::WizardButton> layout{Stretch};
    for (const auto button : Buttons(page, m_state))
        layout << QtButton(button);
    setButtonLayout(layout);
}

void WebUpdateWizardDialog::reject()
{
    switch (WhatCancelDoes(WizardPage(currentId()), m_state)) {
    case CancelEffect::CloseWizard: QWizard::reject(); break;
    case CancelEffect::StopDownload: m_download->cancel(); break;
    case CancelEffect::Nothing: break;
    }
}
