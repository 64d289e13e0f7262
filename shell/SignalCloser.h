// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into the program's normal close, from the
// moment it is made: open modal windows (a start-up box, the update wizard,
// the wait for the update server) are dismissed, the main window is closed
// when there is one, and every running event loop is left, so that the start
// sequence sees requested() at its next step and ends through the close steps.
class SignalCloser : public QObject
{
    Q_OBJECT
public:
    SignalCloser();
    ~SignalCloser() override;

    void setMainWindow(QWidget *mainWindow) { m_mainWindow = mainWindow; }
    bool requested() const { return m_requested; }

private:
    void closeProgram();

    QPointer<QWidget> m_mainWindow;
    QSocketNotifier *m_notifier = nullptr;
    bool m_requested = false;
};
