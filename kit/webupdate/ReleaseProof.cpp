// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ReleaseProof.h"

#include "UniqueFd.h"
#include "UpdateLog.h"

#include <QCoreApplication>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int ProofDescriptor(const QString &option)
{
    bool number = false;
    const int fd = option.toInt(&number);
    if (!number || fd < 3 || ::fcntl(fd, F_GETFD) < 0)
        return -1;
    // Nothing this process starts inherits it.
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

void ProveRealStart(int fd)
{
    if (fd < 0)
        return;
    QTimer::singleShot(ProofSettleMs, qApp, [fd] {
        UniqueFd pipe(fd);
        ssize_t written = 0;
        do
            written = ::write(pipe.get(), Proved.constData(), size_t(Proved.size()));
        while (written < 0 && errno == EINTR);
        // A judge that is gone has nothing left to decide.
        if (written == Proved.size())
            qCInfo(lcWebUpdate) << "this new version has started for real and told the start that judges it";
        else
            qCWarning(lcWebUpdate) << "the start that judges this new version could not be told that it started";
    });
}
