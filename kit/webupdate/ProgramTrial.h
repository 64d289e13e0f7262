// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QEventLoop;
class QProcess;

// How a trial run of a program ended.
struct TrialOutcome
{
    enum class Kind {
        Passed,      // it ended with exit code 0
        CannotStart, // it could not be run at all, or the loader gave up on it (exit code 127)
        Failed,      // it ended with another exit code
        Crashed,     // a signal ended it
        TimedOut,    // it did not end within the bound, and was killed
        Cancelled,   // cancel() ended it
    };
    Kind kind = Kind::Passed;
    int code = 0; // the exit code, the signal, the error number of the start, or the bound in seconds
    QString said; // the last line it wrote on its error output, in its own words
};

// How the trial went, in English for the log: "did not start: ...".
QString TrialOutcomeText(const TrialOutcome &outcome);

// Runs a program once to see that it starts and passes its own checks,
// before it is trusted with anything: in a process of its own that inherits
// no descriptor of ours beyond its standard input and outputs (so it holds
// none of our locks), without a display, in a process group of its own that
// is killed whole when the bound passes or the trial is cancelled, and that
// dies with us. Blocks in a local event loop, so that the window stays
// answerable and cancel() can end it at once.
class ProgramTrial : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~ProgramTrial() override;

    TrialOutcome run(const QString &program, const QStringList &arguments, int boundMs);
    // Ends a running trial at once (it answers Cancelled); nothing otherwise.
    void cancel();

private:
    void killGroup();

    QPointer<QProcess> m_process;
    QPointer<QEventLoop> m_loop;
    bool m_cancelled = false;
};
