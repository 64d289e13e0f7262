// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "WebUpdateWizardPages.h"

#include <QWizard>

// The update wizard's window: welcome, check, what's new, licence,
// components, download and install, restart. It follows the route
// (WebUpdateWizardRoute.h) from the state its pages fill in.
class WebUpdateWizardDialog : public QWizard
{
    Q_OBJECT
public:
    WebUpdateWizardDialog(WebUpdate &update, const WebUpdateWizardLanguage &texts, QWidget *parent = nullptr);

    // Whether the user pressed Restart after a completed installation.
    bool restartChosen() const { return result() == Accepted && currentId() == int(WizardPage::Done); }

    int nextId() const override;
    // Cancel, Escape or the window's close button: as the route says.
    void reject() override;

private:
    // Only the buttons that make sense on the current page, in its state.
    void showButtons();

    WizardState m_state;
    DownloadPage *m_download;
};
