// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WebUpdateWizardRoute.h"

namespace {

bool Downloading(WizardPage page, const WizardState &state)
{
    return page == WizardPage::Download && state.download == DownloadState::Running;
}

} // namespace

std::optional<WizardPage> NextPage(WizardPage page, const WizardState &state)
{
    switch (page) {
    case WizardPage::Welcome: return WizardPage::Check;
    case WizardPage::Check:
        if (!state.newVersion)
            return std::nullopt;
        if (state.whatsNew)
            return WizardPage::WhatsNew;
        [[fallthrough]]; // pages without a text in the wizard's language are passed over
    case WizardPage::WhatsNew:
        if (state.licence)
            return WizardPage::Licence;
        return WizardPage::Components;
    case WizardPage::Licence: return WizardPage::Components;
    case WizardPage::Components: return WizardPage::Download;
    case WizardPage::Download:
        if (state.download == DownloadState::Failed)
            return std::nullopt;
        return WizardPage::Done;
    case WizardPage::Done: return std::nullopt;
    }
    return std::nullopt;
}

QList<WizardButton> Buttons(WizardPage page, const WizardState &state)
{
    if (Downloading(page, state))
        return {WizardButton::Cancel};
    // Exit where nothing follows, Restart on the last page; once the download
    // ended, only Exit (after a failure) is left.
    if (page == WizardPage::Download || !NextPage(page, state))
        return {WizardButton::Finish};
    return {WizardButton::Next, WizardButton::Cancel};
}

bool MayGoOn(WizardPage page, const WizardState &state)
{
    switch (page) {
    case WizardPage::WhatsNew: return state.textShown;
    case WizardPage::Licence: return state.textShown && state.licenceAccepted;
    case WizardPage::Download: return state.download == DownloadState::Failed;
    default: return true;
    }
}

CancelEffect WhatCancelDoes(WizardPage page, const WizardState &state)
{
    if (Downloading(page, state))
        return CancelEffect::StopDownload;
    if (page == WizardPage::Done)
        return CancelEffect::Nothing;
    return CancelEffect::CloseWizard;
}
