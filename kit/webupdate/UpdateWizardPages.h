// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QWizardPage>

struct InstallProblem;
class QAction;
class QLabel;
class QProgressBar;
class QRadioButton;
class QTextBrowser;
class UpdateDownload;
class WebUpdate;
class WebUpdateWizardLanguage;

// The pages of the update wizard, in the order they are shown. Pages that
// do not apply to an update (no what's-new or licence text in the chosen
// language) are passed over.
enum UpdateWizardPageId {
    WelcomePageId,
    CheckPageId,
    WhatsNewPageId,
    LicencePageId,
    ComponentsPageId,
    DownloadPageId,
    DonePageId
};

struct UpdateWizardContext
{
    WebUpdate &update;
    const WebUpdateWizardLanguage &texts;
};

class WelcomePage : public QWizardPage
{
    Q_OBJECT
public:
    WelcomePage(const UpdateWizardContext &context);
};

// Asks the server again when shown and says what it found.
class CheckPage : public QWizardPage
{
    Q_OBJECT
public:
    CheckPage(const UpdateWizardContext &context);
    void initializePage() override;
    int nextId() const override;

private:
    UpdateWizardContext m_context;
    QLabel *m_message;
    QLabel *m_versions;
};

// The what's-new or the licence text in the wizard's language, with a
// context-menu entry that opens it in the desktop's text viewer. The
// licence page goes on only once the licence is accepted.
class TextPage : public QWizardPage
{
    Q_OBJECT
public:
    TextPage(const UpdateWizardContext &context, bool licence);
    void initializePage() override;
    bool isComplete() const override;
    int nextId() const override;

private:
    // Shows the text in the desktop's viewer; where none can show it, the
    // entry says so.
    void openInViewer(QAction *entry);

    UpdateWizardContext m_context;
    bool m_licence;
    bool m_loaded = false;
    QTextBrowser *m_text;
    QRadioButton *m_accept = nullptr;
};

class ComponentsPage : public QWizardPage
{
    Q_OBJECT
public:
    ComponentsPage(const UpdateWizardContext &context);
    void initializePage() override;

private:
    UpdateWizardContext m_context;
};

// Downloads, verifies and installs the update; on success it moves on by
// itself, on failure it says so and becomes the last page.
class DownloadPage : public QWizardPage
{
    Q_OBJECT
public:
    DownloadPage(const UpdateWizardContext &context);
    void initializePage() override;
    bool isComplete() const override;
    int nextId() const override { return m_failed ? -1 : DonePageId; }

    bool isRunning() const;
    void cancel();

private:
    void downloaded(bool ok);
    void showFailure(const QString &message);

    UpdateWizardContext m_context;
    UpdateDownload *m_download = nullptr;
    QLabel *m_file;
    QProgressBar *m_current;
    QProgressBar *m_total;
    QLabel *m_message;
    bool m_installed = false;
    bool m_failed = false;
};

class DonePage : public QWizardPage
{
    Q_OBJECT
public:
    DonePage(const UpdateWizardContext &context);
};

// Where an update with texts in the wizard's language goes after the check.
int FirstPageAfterCheck(const WebUpdate &update);
// What the check page says when the check gave no answer: cancelled,
// unable to run (and why), or no server to be reached.
QString CheckFailureText(const WebUpdate &update, const WebUpdateWizardLanguage &texts);
// The download page's text after a failed installation: the designed
// failure, the cause, and that nothing was changed.
QString InstallFailureText(const InstallProblem &problem, const WebUpdateWizardLanguage &texts);
