// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ModuleCheck.h"

#include "ChartPrintModule.h"
#include "HttpModule.h"
#include "SoundModule.h"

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
// the interface, writes what went wrong to the pipe and ends without
// running anything of the parent's.
[[noreturn]] void checkInChild(int answer, const QString &path, const char *iid)
{
    QPluginLoader loader(path);
    loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    QObject *root = loader.instance();
    QByteArray why;
    if (!root)
        why = loader.errorString().toUtf8();
    else if (!root->qt_metacast(iid))
        why = QByteArray("it does not offer the interface ") + iid;
    ssize_t ignored = ::write(answer, why.constData(), size_t(why.size()));
    (void)ignored;
    ::_exit(why.isEmpty() ? 0 : 1);
}

QByteArray readAnswer(int fd, pid_t child, bool *timedOut)
{
    QByteArray answer;
    pollfd wait{fd, POLLIN, 0};
    char buffer[512];
    while (true) {
        const int ready = ::poll(&wait, 1, AnswerWithinMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            *timedOut = true;
            ::kill(child, SIGKILL);
            return answer;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return answer;
        answer.append(buffer, got);
    }
}

} // namespace

QString CheckProgramModuleFile(const QString &name, const QString &path)
{
    const auto known = std::find_if(std::begin(KnownModules), std::end(KnownModules),
                                    [&](const KnownModule &module) { return name == QLatin1String(module.file); });
    if (known == std::end(KnownModules))
        return {};
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return QStringLiteral("it cannot be tried: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        checkInChild(pipeFds[1], path, known->iid);
    }
    ::close(pipeFds[1]);
    if (child < 0) {
        const int error = errno;
        ::close(pipeFds[0]);
        return QStringLiteral("it cannot be tried: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
    bool timedOut = false;
    const QByteArray answer = readAnswer(pipeFds[0], child, &timedOut);
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (timedOut)
        return QStringLiteral("it did not load within %1 seconds").arg(AnswerWithinMs / 1000);
    if (WIFSIGNALED(status))
        return QStringLiteral("loading it ended with signal %1 (%2)")
            .arg(WTERMSIG(status))
            .arg(QString::fromLocal8Bit(::strsignal(WTERMSIG(status))));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    return answer.isEmpty() ? QStringLiteral("it could not be loaded") : QString::fromUtf8(answer);
}
