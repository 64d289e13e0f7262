// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

// One language of the update wizard: its 28 designed texts, as properties so
// that a translator can address them by name, and the texts and locale of its
// own. The program makes one for each of its languages, names it
// (WebUpdateWizardPortugese ... WebUpdateWizardItalian) and fills it from its
// translation tables.
class WebUpdateWizardLanguage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Welcome MEMBER Welcome)
    Q_PROPERTY(QString StartButton MEMBER StartButton)
    Q_PROPERTY(QString NextButton MEMBER NextButton)
    Q_PROPERTY(QString ExitButton MEMBER ExitButton)
    Q_PROPERTY(QString RestartButton MEMBER RestartButton)
    Q_PROPERTY(QString CancelButton MEMBER CancelButton)
    Q_PROPERTY(QString FailedDownload MEMBER FailedDownload)
    Q_PROPERTY(QString GetUpdateButton MEMBER GetUpdateButton)
    Q_PROPERTY(QString NewVersionFound MEMBER NewVersionFound)
    Q_PROPERTY(QString NewVersion MEMBER NewVersion)
    Q_PROPERTY(QString NoNewVersionAvail MEMBER NoNewVersionAvail)
    Q_PROPERTY(QString NewVersionAvail MEMBER NewVersionAvail)
    Q_PROPERTY(QString CurrentVersion MEMBER CurrentVersion)
    Q_PROPERTY(QString NoFilesFound MEMBER NoFilesFound)
    Q_PROPERTY(QString NoUpdateOnServer MEMBER NoUpdateOnServer)
    Q_PROPERTY(QString CannotConnect MEMBER CannotConnect)
    Q_PROPERTY(QString WhatsNew MEMBER WhatsNew)
    Q_PROPERTY(QString License MEMBER License)
    Q_PROPERTY(QString AcceptLicense MEMBER AcceptLicense)
    Q_PROPERTY(QString NotAcceptLicense MEMBER NotAcceptLicense)
    Q_PROPERTY(QString ComponentsAvail MEMBER ComponentsAvail)
    Q_PROPERTY(QString DownloadingFiles MEMBER DownloadingFiles)
    Q_PROPERTY(QString CurrentProgress MEMBER CurrentProgress)
    Q_PROPERTY(QString TotalProgress MEMBER TotalProgress)
    Q_PROPERTY(QString UpdateComplete MEMBER UpdateComplete)
    Q_PROPERTY(QString RestartInfo MEMBER RestartInfo)
    Q_PROPERTY(QString WhatsNewPopup MEMBER WhatsNewPopup)
    Q_PROPERTY(QString LicensePopup MEMBER LicensePopup)

public:
    using QObject::QObject;

    // Sets the text of that name, a property or one of the texts beyond the
    // designed ones; other names are passed over.
    void setText(const QString &name, const QString &text);

    QString Welcome;
    QString StartButton;
    QString NextButton;
    QString ExitButton;
    QString RestartButton;
    QString CancelButton;
    QString FailedDownload;
    QString GetUpdateButton;
    QString NewVersionFound;
    QString NewVersion;
    QString NoNewVersionAvail;
    QString NewVersionAvail;
    QString CurrentVersion;
    QString NoFilesFound;
    QString NoUpdateOnServer;
    QString CannotConnect;
    QString WhatsNew;
    QString License;
    QString AcceptLicense;
    QString NotAcceptLicense;
    QString ComponentsAvail;
    QString DownloadingFiles;
    QString CurrentProgress;
    QString TotalProgress;
    QString UpdateComplete;
    QString RestartInfo;
    QString WhatsNewPopup;
    QString LicensePopup;

    // Beyond the designed texts: the small window of a slow check or fetch,
    // and the end of a download the user stopped.
    QString LookingForUpdate;
    QString FetchingText;
    QString DownloadCancelled;
    // Why a check did not answer: stopped by the user, or unable to run
    // (%1: the module's file and the loader's words).
    QString CheckCancelled;
    QString NoNetworkModule;
    QString NoTrustedKey;
    // Why an update was not fetched or installed: %1 the file, %2 the
    // cause (the program's words for the system's, the transfer's or the
    // module check's).
    QString CannotFetchFile;
    QString FileNotAsAnnounced;
    QString CannotWriteFile;
    QString CannotReplaceFile;
    QString ModuleDoesNotWork;
    QString FileNotReplaceable;
    QString NothingInstalled;
    // The heading of a failed installation, once the download is complete.
    QString InstallFailed;
    // A label and its value on one line ("%1: %2"), as the language writes
    // it (French: a space before the colon).
    QString LabelledValue;
    // The text entry's caption where no program can show the text.
    QString NoTextViewer;
    // Dates and sizes are written as this language writes them.
    QLocale locale;
};
