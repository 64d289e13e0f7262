// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "ReleaseTrial.h"
#include "UpdateTrust.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Where the update check asks, and whom it believes.
struct UpdateServer
{
    QString host; // empty: never ask
    int timeoutSeconds = 15;
    TrustedRoot root; // no keys: trust no update
    QString installFolder;
    // What the server's control file must be meant for, and the only files
    // an update may replace.
    QString product;
    QString channel;
    QStringList releaseFiles;
    TrustRecords records; // where the newest accepted root, key list and serial are remembered
    // The programs of a release that must start before it is installed.
    QList<TrialProgram> trialPrograms = {};
    // The newest release that could not start here: neither it nor an older
    // one is offered again.
    QString refusedVersion = {};
    // Whether the main window's creation asks at all.
    bool checkAtStart = true;
};

// The steps of the main window's life that belong to the program as a whole:
// the program supplies them, the window runs them at its moments.
struct MainWindowHooks
{
    std::function<void(QWidget *window)> loadSettings; // first step of FormCreate
    std::function<void(QWidget *window)> saveSettings; // last step of FormClose
    std::function<void()> protectFiles;                // FormDestroy
    // The update wizard installed a new version: the program is to be started
    // again once this one has ended.
    std::function<void(const QString &program)> restartWith;
    UpdateServer updateServer;
};
