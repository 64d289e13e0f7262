// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "uCreateMutex.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstanceGuard::SingleInstanceGuard(const QString &dataFolder, const QString &name)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(runtime);
    const QByteArray sessionLock = QFile::encodeName(QDir(runtime).filePath(name + QStringLiteral(".lock")));
    m_sessionFd = ::open(sessionLock.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    lock(m_sessionFd);
    // A folder can be locked like a file, and even a read-only one.
    m_folderFd = ::open(QFile::encodeName(dataFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    lock(m_folderFd);
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    // Closing releases the locks.
    if (m_sessionFd >= 0)
        ::close(m_sessionFd);
    if (m_folderFd >= 0)
        ::close(m_folderFd);
}

void SingleInstanceGuard::lock(int fd)
{
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        m_alreadyExisted = true;
}
