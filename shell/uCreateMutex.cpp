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

namespace {

int sessionLock(const QString &name)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(runtime);
    const QByteArray path = QFile::encodeName(QDir(runtime).filePath(name + QStringLiteral(".lock")));
    return ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString &dataFolder, const QString &name)
    : m_sessionFd(sessionLock(name))
    , m_folderLock(dataFolder)
{
    const bool sessionHeld = m_sessionFd >= 0 && ::flock(m_sessionFd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    m_alreadyExisted = sessionHeld || m_folderLock.state() == FolderLock::State::Held;
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (m_sessionFd >= 0)
        ::close(m_sessionFd); // releases the session's lock
}
