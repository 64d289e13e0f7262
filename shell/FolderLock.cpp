// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "FolderLock.h"

#include "SystemCause.h"
#include "UserName.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FolderLock::FolderLock(const QString &folder)
{
    const QString path = QDir(folder).filePath(FileName);
    m_state = open(path);
    if (m_state != State::Unusable)
        return;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

Result<> FolderLock::usable() const
{
    if (m_state == State::Unusable)
        return Failure(m_problem);
    return {};
}

FolderLock::State FolderLock::open(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Opened for writing: read access alone never lets anyone hold it.
    m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (m_fd < 0) {
        const int error = errno;
        struct stat existing;
        if ((error == EACCES || error == EROFS) && ::lstat(name.constData(), &existing) != 0)
            return State::NotWritable;
        if (error == ELOOP)
            m_problem = Message("The lock file \"%1\" is a symbolic link. The program does not follow it; "
                                "remove the link and start the program again.")
                            .arg(path);
        else
            m_problem = Message("Cannot use the lock file \"%1\". %2.").arg(path).arg(SystemCause(error));
        return State::Unusable;
    }
    struct stat info;
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_problem =
            Message("The lock file \"%1\" is not a regular file. Remove it and start the program again.").arg(path);
        return State::Unusable;
    }
    if (info.st_uid != ::geteuid()) {
        // Removing it would let a second writer in beside a program that
        // still runs; only its owner can work on these files.
        m_problem = Message("The lock file \"%1\" belongs to the user %2. Only %2 can work on these files: run the "
                            "program or quillora-cipher as %2, once Quillora has ended if it runs on them. Do not "
                            "remove the lock file.")
                        .arg(path)
                        .arg(UserName(info.st_uid));
        return State::Unusable;
    }
    if ((info.st_mode & 077) != 0)
        ::fchmod(m_fd, S_IRUSR | S_IWUSR);
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return State::Taken;
    if (errno == EWOULDBLOCK)
        return State::Held;
    m_problem = Message("Cannot lock \"%1\". %2.").arg(path).arg(SystemCause(errno));
    return State::Unusable;
}
