// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ReleaseJudge.h"

#include "ChildSetup.h"
#include "InstallFolder.h"
#include "ReleaseProof.h"
#include "ReleaseRecord.h"
#include "SystemCause.h"
#include "UniqueFd.h"
#include "UpdateInstaller.h"
#include "UpdateLog.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using Kind = Judgement::Kind;

std::atomic<pid_t> g_child{0};
volatile std::sig_atomic_t g_interrupted = 0;

void passOn(int signal)
{
    g_interrupted = 1;
    if (const pid_t child = g_child.load(); child > 0)
        ::kill(child, signal);
}

// While the new program runs, the signals that end a program end it, through
// its own close steps; the start's own handlers come back afterwards.
class PassedOnSignals
{
public:
    explicit PassedOnSignals(pid_t child)
    {
        g_interrupted = 0;
        g_child = child;
        struct sigaction action = {};
        action.sa_handler = passOn;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (std::size_t n = 0; n < std::size(Signals); ++n)
            ::sigaction(Signals[n], &action, &m_before[n]);
    }
    ~PassedOnSignals()
    {
        for (std::size_t n = 0; n < std::size(Signals); ++n)
            ::sigaction(Signals[n], &m_before[n], nullptr);
        g_child = 0;
    }
    PassedOnSignals(const PassedOnSignals &) = delete;
    PassedOnSignals &operator=(const PassedOnSignals &) = delete;

private:
    static constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
    struct sigaction m_before[std::size(Signals)];
};

int exitCodeOf(const QProcess &process)
{
    return process.exitStatus() == QProcess::CrashExit ? 128 + process.exitCode() : process.exitCode();
}

TrialOutcome endedBeforeProof(const QProcess &process, bool timedOut, int boundMs)
{
    using Trial = TrialOutcome::Kind;
    if (timedOut)
        return {Trial::TimedOut, (boundMs + 999) / 1000, {}};
    if (process.error() == QProcess::FailedToStart && process.exitCode() == 0)
        return {Trial::CannotStart, ENOEXEC, {}};
    if (process.exitStatus() == QProcess::CrashExit)
        return {Trial::Crashed, process.exitCode(), {}};
    if (process.exitCode() == 127)
        return {Trial::CannotStart, 127, {}};
    return {Trial::Failed, process.exitCode(), {}};
}

// Starts the new program and waits for its proof, its end or the bound.
// Answers whether it proved itself; otherwise how is set.
bool awaitProof(QProcess &process, const QString &program, const QStringList &arguments, int boundMs, TrialOutcome &how)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        how = {TrialOutcome::Kind::CannotStart, errno, {}};
        return false;
    }
    UniqueFd reading(ends[0]);
    UniqueFd writing(ends[1]);
    const int kept = writing.get();
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent, kept] { SetUpChild(parent, SIGTERM, kept); });
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(program, arguments + QStringList{QStringLiteral("--%1=%2").arg(ReleaseTrialOption).arg(kept)});
    writing = UniqueFd(); // the child holds it now: its end is an end of the pipe
    if (!process.waitForStarted(-1)) {
        how = endedBeforeProof(process, false, boundMs);
        return false;
    }

    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    bool proved = false;
    bool timedOut = false;
    QByteArray said;
    QSocketNotifier notifier(reading.get(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
        char buffer[64];
        const ssize_t got = ::read(reading.get(), buffer, sizeof buffer);
        if (got > 0)
            said.append(buffer, got);
        else if (got == 0 || errno != EINTR)
            notifier.setEnabled(false); // nothing more will come
        proved = said.startsWith(Proved);
        if (proved)
            loop.quit();
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&bound, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    bound.start(boundMs);
    {
        const PassedOnSignals passedOn(pid_t(process.processId()));
        if (process.state() != QProcess::NotRunning)
            loop.exec();
    }
    if (proved)
        return true;
    if (process.state() != QProcess::NotRunning) {
        // It has shown nothing for a minute: its group goes at once, before
        // its close steps could write anything of the user's.
        ::kill(-pid_t(process.processId()), SIGKILL);
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished(-1);
    }
    how = endedBeforeProof(process, timedOut, boundMs);
    return false;
}

Judgement refuse(const QString &folder, const QStringList &releaseFiles, const TrialOutcome &how)
{
    const QString version = RefusePendingRelease(folder, releaseFiles);
    qCWarning(lcWebUpdate).noquote() << "version" << version << TrialOutcomeText(how)
                                     << "- the previous version was kept and runs";
    return {Kind::Refused, version, 0, how};
}

} // namespace

Judgement JudgePendingRelease(const QString &path, const QStringList &releaseFiles, const QStringList &arguments,
                              int boundMs)
{
    const InstallFolder folder(path);
    if (!folder.exists(ReleaseRecord::FileName))
        return {};
    // A second start waits here until the first has judged.
    const UniqueFd lock(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    while (lock.valid() && ::flock(lock.get(), LOCK_EX) != 0 && errno == EINTR) {}
    auto record = ReleaseRecord::read(folder);
    if (!record) {
        qCWarning(lcWebUpdate).noquote() << folder.filePath(ReleaseRecord::FileName)
                                         << "is not a release record; no new version is tried";
        return {};
    }
    // With a journal, the release has proved itself already: the start's
    // recovery finishes its installation.
    if (record->pending.isEmpty() || folder.exists(InstallFolder::JournalName))
        return {};
    const QString version = record->pending;
    if (record->tries >= ReleaseRecord::MaxTries)
        return refuse(
            path, releaseFiles,
            {TrialOutcome::Kind::TimedOut, 0,
             QStringLiteral("was started %1 times and never ended while a start watched").arg(record->tries)});
    record->tries += 1;
    if (const int error = record->write(folder)) {
        qCWarning(lcWebUpdate).noquote() << "version" << version
                                         << "is not tried:" << folder.filePath(ReleaseRecord::FileName)
                                         << "cannot be written:" << SystemCause(error).english();
        return {};
    }
    // The release brings its own program, or runs the one in place with
    // its own modules.
    const QString staged = InstallFolder::staged(QStringLiteral("quillora"));
    const QString program = folder.filePath(folder.exists(staged) ? staged : QStringLiteral("quillora"));
    qCInfo(lcWebUpdate).noquote() << "version" << version << "starts for the first time, try" << record->tries << "of"
                                  << ReleaseRecord::MaxTries;
    QProcess process;
    TrialOutcome how;
    if (!awaitProof(process, program, arguments, boundMs, how)) {
        if (g_interrupted)
            return {Kind::Interrupted, version, exitCodeOf(process), how};
        return refuse(path, releaseFiles, how);
    }
    if (const InstallProblem problem = CommitPendingRelease(path, releaseFiles))
        qCCritical(lcWebUpdate).noquote() << "version" << version << "started, but:" << problem.toString();
    // The judgement is made: a start that waits for it need not wait for
    // the end of this session too.
    ::flock(lock.get(), LOCK_UN);
    const PassedOnSignals passedOn(pid_t(process.processId()));
    process.waitForFinished(-1);
    return {Kind::Proved, version, exitCodeOf(process), {}};
}
