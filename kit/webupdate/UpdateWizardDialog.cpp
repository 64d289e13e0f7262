#include "UpdateWizardDialog.h"

#include "WebUpdateWizardLanguage.h"

UpdateWizardDialog::UpdateWizardDialog(const UpdateWizardContext &context, QWidget *parent)
    : QWizard(parent), m_download(new DownloadPage(context))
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
    setButtonLayout({Stretch, NextButton, FinishButton, CancelButton});
    setButtonText(CancelButton, context.texts.CancelButton);

    setPage(WelcomePageId, new WelcomePage(context));
    setPage(CheckPageId, new CheckPage(context));
    setPage(WhatsNewPageId, new TextPage(context, false));
    setPage(LicencePageId, new TextPage(context, true));
    setPage(ComponentsPageId, new ComponentsPage(context));
    setPage(DownloadPageId, m_download);
    setPage(DonePageId, new DonePage(context));
}

void UpdateWizardDialog::reject()
{
    if (currentId() == DownloadPageId && m_download->isRunning()) {
        m_download->cancel();
        return;
    }
    QWizard::reject();
}
