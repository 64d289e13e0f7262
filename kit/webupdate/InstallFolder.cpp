// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "InstallFolder.h"

#include "FolderSync.h"
#include "UniqueFd.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

int writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        data += written;
        left -= written;
    }
    return 0;
}

} // namespace

QString InstallFolder::filePath(const QString &name) const
{
    return QDir(m_path).filePath(name);
}

bool InstallFolder::exists(const QString &name) const
{
    struct stat info;
    return ::lstat(encoded(filePath(name)).constData(), &info) == 0;
}

std::optional<unsigned> InstallFolder::regularFileMode(const QString &name) const
{
    struct stat info;
    if (::lstat(encoded(filePath(name)).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return unsigned(info.st_mode & 0777);
}

int InstallFolder::writeNew(const QString &name, const QByteArray &bytes, std::optional<unsigned> mode) const
{
    UniqueFd file(
        ::open(encoded(filePath(name)).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0777));
    if (file.get() < 0)
        return errno;
    if (mode && ::fchmod(file.get(), *mode) != 0)
        return errno;
    if (const int error = writeAll(file.get(), bytes))
        return error;
    if (::fsync(file.get()) != 0)
        return errno;
    return file.close();
}

int InstallFolder::rename(const QString &from, const QString &to) const
{
    if (::rename(encoded(filePath(from)).constData(), encoded(filePath(to)).constData()) != 0)
        return errno;
    return sync();
}

int InstallFolder::link(const QString &from, const QString &to) const
{
    if (::link(encoded(filePath(from)).constData(), encoded(filePath(to)).constData()) != 0)
        return errno;
    return sync();
}

int InstallFolder::keep(const QString &from, const QString &to) const
{
    const int linked = link(from, to);
    if (linked != EPERM && linked != EOPNOTSUPP && linked != ENOSYS && linked != EMLINK)
        return linked;
    const QString copy = copying(from);
    if (const int error = remove(copy))
        return error;
    const auto bytes = read(from);
    if (!bytes)
        return EIO;
    if (const int error = writeNew(copy, *bytes, regularFileMode(from)))
        return error;
    return rename(copy, to);
}

int InstallFolder::remove(const QString &name) const
{
    // Looked for first: a read-only folder refuses even to unlink what
    // is not there.
    if (!exists(name))
        return 0;
    if (::unlink(encoded(filePath(name)).constData()) != 0 && errno != ENOENT)
        return errno;
    return 0;
}

int InstallFolder::sync() const
{
    return SyncFolder(m_path);
}

std::optional<QByteArray> InstallFolder::read(const QString &name) const
{
    if (!regularFileMode(name))
        return std::nullopt;
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}
