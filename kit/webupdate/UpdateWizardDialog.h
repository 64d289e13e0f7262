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
    // say so; at any other time it closes the wizard.
    void reject() override;

private:
    DownloadPage *m_download;
};
