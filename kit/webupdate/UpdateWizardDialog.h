// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "UpdateWizardPages.h"

#include <QWizard>

// The update wizard's window: welcome, check, what's new, licence,
// components, download and install, restart.
class UpdateWizardDialog : public QWizard
{
    Q_OBJECT
public:
    UpdateWizardDialog(const UpdateWizardContext &context, QWidget *parent = nullptr);

    // Whether the user pressed Restart after a completed installation.
    bool restartChosen() const { return result() == Accepted && currentId() == DonePageId; }

    // Cancel while files download stops the download and stays open to
    // say so; once the files are installed, only Restart leaves; at any
    // other time it closes the wizard.
    void reject() override;

private:
    // Only the buttons that make sense on the current page, in its state.
    void showButtons();

    WebUpdate &m_update;
    DownloadPage *m_download;
};
