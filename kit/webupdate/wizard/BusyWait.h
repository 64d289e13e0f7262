// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class HttpFetch;
class QDialog;
class QEventLoop;
class QWidget;

// What the update component says while it waits for its server.
struct BusyTexts
{
    QString lookingForUpdate; // while it asks whether a newer version exists
    QString fetching;         // while it fetches a text of the update
    QString cancel;           // the button that stops the wait
};

// Waits for fetches in a local event loop, so that a slow server never
// leaves the program looking dead. From half a second after it was made, a
// small window shows text and a Cancel button (when a text is given); Cancel,
// closing that window, or the application being told to quit ends the wait
// at once and stops the fetch. Until the window shows, user input waits for
// the answer rather than reaching other windows in the middle of a check.
class BusyWait : public QObject
{
    Q_OBJECT
public:
    static constexpr int ShowAfterMs = 500;

    BusyWait(const QString &text, const QString &cancel, QWidget *parent);
    ~BusyWait() override;

    // Runs until fetch has finished, true then; false when the wait was
    // cancelled, and the fetch is stopped.
    bool waitFor(HttpFetch &fetch);
    bool cancelled() const { return m_cancelled; }

private:
    void showWindow();
    void cancel();

    QString m_text;
    QString m_cancelText;
    QPointer<QWidget> m_parent;
    QTimer m_showTimer;
    QDialog *m_window = nullptr;
    QEventLoop *m_loop = nullptr;
    bool m_reenter = false;
    bool m_cancelled = false;
};
