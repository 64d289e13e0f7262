// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WorkFolder.h"

#include "PermissionCause.h"
#include "SystemCause.h"
#include "UniqueFd.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder itself, never a link to one.
int openFolder(const QByteArray &path)
{
    return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

Result<> checkOwnFolder(const QString &folder, const QByteArray &path)
{
    struct stat info;
    if (::lstat(path.constData(), &info) != 0)
        return Failure(Message("Cannot use the working folder \"%1\". %2.").arg(folder).arg(SystemCause(errno)));
    if (S_ISLNK(info.st_mode))
        return Failure(Message("The working folder \"%1\" is a symbolic link. The program does not follow it; "
                               "remove the link and start the program again.")
                           .arg(folder));
    if (!S_ISDIR(info.st_mode))
        return Failure(Message("\"%1\" is not a folder, but the program keeps its working folder under this name. "
                               "Move it away and start the program again.")
                           .arg(folder));
    if (info.st_uid != ::geteuid())
        return Failure(Message("The working folder \"%1\" belongs to another user. Remove it and start the "
                               "program again.")
                           .arg(folder));
    return {};
}

// Unlinks every entry but sub-folders; unlinking never follows a link.
Result<> clearFolder(const QString &folder, int fd)
{
    // The listing gets a descriptor of its own, which closedir() closes;
    // taking it fails when no descriptor is left (EMFILE).
    const int listed = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        const int error = errno;
        if (listed >= 0)
            ::close(listed);
        return Failure(Message("Cannot read the working folder \"%1\". %2.").arg(folder).arg(SystemCause(error)));
    }
    while (const dirent *entry = ::readdir(entries)) {
        const char *name = entry->d_name;
        struct stat info;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0
            || ::fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode))
            continue;
        if (::unlinkat(fd, name, 0) != 0 && errno != ENOENT) {
            const int error = errno;
            ::closedir(entries);
            return Failure(Message("Cannot remove \"%1/%2\" left from an earlier run. %3.")
                               .arg(folder)
                               .arg(QFile::decodeName(name))
                               .arg(SystemCause(error)));
        }
    }
    ::closedir(entries);
    return {};
}

} // namespace

Result<> PrepareWorkFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return Failure(Message("Cannot create the working folder \"%1\". %2.").arg(folder).arg(SystemCause(errno)));
    if (const Result<> own = checkOwnFolder(folder, path); !own)
        return own;

    const UniqueFd fd(openFolder(path));
    if (!fd.valid())
        return Failure(Message("Cannot use the working folder \"%1\". %2.").arg(folder).arg(SystemCause(errno)));
    struct stat info;
    if (::fstat(fd.get(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return Failure(
            Message("The working folder \"%1\" changed while it was checked. Start the program again.").arg(folder));
    if ((info.st_mode & 07777) != S_IRWXU && ::fchmod(fd.get(), S_IRWXU) != 0)
        return Failure(
            Message("Cannot make the working folder \"%1\" private. %2.").arg(folder).arg(PermissionCause(errno)));
    return clearFolder(folder, fd.get());
}

void RemoveWorkFolder(const QString &folder, const QStringList &fileNames)
{
    const QByteArray path = QFile::encodeName(folder);
    {
        const UniqueFd fd(openFolder(path));
        if (!fd.valid())
            return; // gone, or not a folder of ours to clear
        for (const QString &name : fileNames)
            ::unlinkat(fd.get(), QFile::encodeName(name).constData(), 0);
    }
    ::rmdir(path.constData()); // only an empty folder goes
}
