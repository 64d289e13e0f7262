// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "WebUpdateWizardRoute.h"

#include <QWizardPage>

struct InstallProblem;
class ProgramTrial;
class QAction;
class QLabel;
class QProgressBar;
class QTextBrowser;
class UpdateDownload;
class WebUpdate;
class WebUpdateWizardLanguage;

// Each page knows its texts and what it does; where the wizard goes from it is
// the route's (WebUpdateWizardRoute.h), and what a page learns goes into the
// wizard's state for the route to read.
struct WebUpdateWizardContext
{
    WebUpdate &update;
    const WebUpdateWizardLanguage &texts;
    WizardState &state;
};

// A page of the update wizard: it may be left when the route says so.
class WebUpdateWizardPage : public QWizardPage
{
    Q_OBJECT
public:
    WebUpdateWizardPage(const WebUpdateWizardContext &context, WizardPage page, const QString &objectName);
    bool isComplete() const override;

protected:
    WebUpdateWizardContext m_context;

private:
    WizardPage m_page;
};

class WelcomePage : public WebUpdateWizardPage
{
    Q_OBJECT
public:
    WelcomePage(const WebUpdateWizardContext &context);
};

// Asks the server again when shown and says what it found.
class CheckPage : public WebUpdateWizardPage
{
    Q_OBJECT
public:
    CheckPage(const WebUpdateWizardContext &context);
    void initializePage() override;

private:
    QLabel *m_message;
    QLabel *m_versions;
};

// The what's-new or the licence text in the wizard's language, with a
// context-menu entry that opens it in the desktop's text viewer, and on the
// licence page the choice to accept it.
class TextPage : public WebUpdateWizardPage
{
    Q_OBJECT
public:
    TextPage(const WebUpdateWizardContext &context, bool licence);
    void initializePage() override;

private:
    // Shows the text in the desktop's viewer; where none can show it, or
    // the viewer fails, the entry says so.
    void openInViewer(QAction *entry);
    void viewerFailed(QAction *entry, const QString &why);

    bool m_licence;
    QTextBrowser *m_text;
};

class ComponentsPage : public WebUpdateWizardPage
{
    Q_OBJECT
public:
    ComponentsPage(const WebUpdateWizardContext &context);
    void initializePage() override;
};

// Downloads, verifies and installs the update; on success it moves on by
// itself, on failure it says so.
class DownloadPage : public WebUpdateWizardPage
{
    Q_OBJECT
public:
    DownloadPage(const WebUpdateWizardContext &context);
    void initializePage() override;

    void cancel();

private:
    void downloaded(bool ok);
    void showFailure(const QString &message);

    UpdateDownload *m_download = nullptr;
    ProgramTrial *m_trial;
    QLabel *m_file;
    QProgressBar *m_current;
    QProgressBar *m_total;
    QLabel *m_message;
};

class DonePage : public WebUpdateWizardPage
{
    Q_OBJECT
public:
    DonePage(const WebUpdateWizardContext &context);
};

// The download page's text after a failed installation: the designed
// failure, the cause, and that nothing was changed.
QString InstallFailureText(const InstallProblem &problem, const WebUpdateWizardLanguage &texts);
