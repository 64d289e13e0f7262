// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ModuleCheck.h"

#include "ChartPrintModule.h"
#include "HttpModule.h"
#include "ProgramModule.h"
#include "SoundModule.h"
#include "SystemCause.h"

#include <QPluginLoader>

#include <algorithm>
#include <iterator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct KnownModule
{
    const char *file;
    const char *iid;
};

constexpr KnownModule KnownModules[] = {
    {"quillora-http.so", HttpModule_iid},
    {"quillora-print.so", ChartPrintModule_iid},
    {"quillora-sound.so", SoundModule_iid},
};

// A module that neither loads nor fails within this time is taken as broken.
constexpr int AnswerWithinMs = 30000;

// Runs in the child: loads the module with every symbol resolved, asks for
// the interface, and ends without running anything of the parent's. The
// exit code says how it went; a module that does not load is described by
// the parent.
[[noreturn]] void checkInChild(int pipeEnd, const QString &path, const char *iid)
{
    (void)pipeEnd; // closed by the exit, which the parent waits for
    QPluginLoader loader(path);
    loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    QObject *root = loader.instance();
    ::_exit(!root ? 1 : !root->qt_metacast(iid) ? 2 : 0);
}

// Waits until the child closes its end of the pipe by ending; false when
// it did not within the time, and then it is killed.
bool awaitEnd(int fd, pid_t child)
{
    pollfd wait{fd, POLLIN, 0};
    char buffer[64];
    while (true) {
        const int ready = ::poll(&wait, 1, AnswerWithinMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            ::kill(child, SIGKILL);
            return false;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return true;
    }
}

} // namespace

Message CheckProgramModuleFile(const QString &name, const QString &path)
{
    const auto known = std::find_if(std::begin(KnownModules), std::end(KnownModules),
                                    [&](const KnownModule &module) { return name == QLatin1String(module.file); });
    if (known == std::end(KnownModules))
        return {};
    if (const std::optional<Message> problem = ModuleFileProblem(name, path, known->iid))
        return *problem;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return Message("%1 cannot be tried: %2").arg(name).arg(SystemCause(errno));
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        checkInChild(pipeFds[1], path, known->iid);
    }
    const int forkError = errno;
    ::close(pipeFds[1]);
    if (child < 0) {
        ::close(pipeFds[0]);
        return Message("%1 cannot be tried: %2").arg(name).arg(SystemCause(forkError));
    }
    const bool ended = awaitEnd(pipeFds[0], child);
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (!ended)
        return Message("%1 did not load within %2 seconds").arg(name).arg(QString::number(AnswerWithinMs / 1000));
    if (WIFSIGNALED(status))
        return Message("loading %1 ended with the signal %2")
            .arg(name)
            .arg(QStringLiteral("SIG") + QString::fromLatin1(::sigabbrev_np(WTERMSIG(status))));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        return Message("%1 is another module, not the one this version of the program needs").arg(name);
    return ModuleLoadProblem(name, path);
}
