// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProgramTrial.h"

#include "ChildSetup.h"
#include "SystemCause.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

QString lastLine(const QByteArray &output)
{
    const QList<QByteArray> lines = output.trimmed().split('\n');
    return QString::fromLocal8Bit(lines.last().trimmed()).left(500);
}

} // namespace

QString TrialOutcomeText(const TrialOutcome &outcome)
{
    using Kind = TrialOutcome::Kind;
    QString text;
    switch (outcome.kind) {
    case Kind::Passed: text = QStringLiteral("passed its trial start"); break;
    case Kind::CannotStart:
        text = outcome.code == 127 ? QStringLiteral("cannot start (exit code 127)")
                                   : QStringLiteral("cannot be run: %1").arg(SystemCause(outcome.code).english());
        break;
    case Kind::Failed: text = QStringLiteral("failed its trial start with exit code %1").arg(outcome.code); break;
    case Kind::Crashed: text = QStringLiteral("was ended by signal %1 in its trial start").arg(outcome.code); break;
    case Kind::TimedOut:
        text = QStringLiteral("did not end its trial start within %1 seconds").arg(outcome.code);
        break;
    case Kind::Cancelled: text = QStringLiteral("was stopped in its trial start"); break;
    }
    return outcome.said.isEmpty() ? text : text + QStringLiteral(": ") + outcome.said;
}

ProgramTrial::~ProgramTrial()
{
    killGroup();
}

TrialOutcome ProgramTrial::run(const QString &path, const QStringList &arguments, int boundMs)
{
    const QString program = QFileInfo(path).absoluteFilePath();
    using Kind = TrialOutcome::Kind;
    m_cancelled = false;
    // What cannot be run at all is told by the system's error number.
    if (::access(QFile::encodeName(program).constData(), X_OK) != 0)
        return {Kind::CannotStart, errno, {}};

    QProcess process;
    m_process = &process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &display : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")})
        environment.remove(display);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] { SetUpChild(parent, SIGKILL); }); // dies with us, even when killed

    QEventLoop loop;
    m_loop = &loop;
    QTimer bound;
    bound.setSingleShot(true);
    bool timedOut = false;
    connect(&bound, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Only the end of what it says is kept: it may say a great deal.
    QByteArray said;
    connect(&process, &QProcess::readyReadStandardError, &loop,
            [&] { said = (said + process.readAllStandardError()).right(4096); });
    connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    process.start(program, arguments);
    bound.start(boundMs);
    if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart)
        loop.exec(); // the window answers, its Cancel above all
    m_loop.clear();

    TrialOutcome outcome;
    if (process.error() == QProcess::FailedToStart && process.state() == QProcess::NotRunning)
        outcome = {Kind::CannotStart, ENOEXEC, {}}; // runnable, yet the system would not start it
    else if (process.state() != QProcess::NotRunning) {
        killGroup();
        process.waitForFinished(-1);
        outcome = {m_cancelled || !timedOut ? Kind::Cancelled : Kind::TimedOut, (boundMs + 999) / 1000, {}};
    } else if (process.exitStatus() == QProcess::CrashExit)
        outcome = {Kind::Crashed, process.exitCode(), {}};
    else if (process.exitCode() == 127)
        outcome = {Kind::CannotStart, 127, {}};
    else if (process.exitCode() != 0)
        outcome = {Kind::Failed, process.exitCode(), {}};
    outcome.said = lastLine(said + process.readAllStandardError());
    m_process.clear();
    return outcome;
}

void ProgramTrial::cancel()
{
    if (!m_loop)
        return;
    m_cancelled = true;
    killGroup();
    m_loop->quit();
}

void ProgramTrial::killGroup()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    const qint64 pid = m_process->processId();
    if (pid > 0) {
        ::kill(pid_t(-pid), SIGKILL); // the group, when it has made its own
        ::kill(pid_t(pid), SIGKILL);
    }
}
