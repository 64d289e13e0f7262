// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UserFolder.h"

#include "AppPaths.h"
#include "CipherFile.h"
#include "FolderSync.h"
#include "LogCategories.h"
#include "PermissionCause.h"
#include "SystemCause.h"
#include "UserName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Failure failForeign(const Message &kind, const QString &path, uid_t owner)
{
    return Failure(Message("%1 \"%2\" belongs to the user %3, not to %4 who runs the program. Quillora works only "
                           "on the files of the user who runs it and changes no file's owner: start it as %3.")
                       .arg(kind)
                       .arg(path)
                       .arg(UserName(owner))
                       .arg(UserName(::geteuid())));
}

// Creates the folder and every missing folder above it, each private. A
// folder is never made inside another user's (root started with a user's
// HOME would leave that user a folder they cannot use); root's own folders,
// such as /tmp, may hold the folders of every user.
Result<> makePrivatePath(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return {};
    const QString parent = QFileInfo(folder).path();
    if (parent != folder)
        if (const Result<> above = makePrivatePath(parent); !above)
            return above;
    struct stat above;
    if (::stat(QFile::encodeName(parent).constData(), &above) == 0 && above.st_uid != ::geteuid() && above.st_uid != 0)
        return failForeign(Message("The folder"), parent, above.st_uid);
    if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0) {
        if (errno == EEXIST)
            return {};
        return Failure(
            Message("The folder for your files \"%1\" cannot be created: %2.").arg(folder).arg(SystemCause(errno)));
    }
    // The new folder's name is on the disk before anything is made in it: a
    // power cut must not take back the folder of a database already made.
    if (const int error = SyncFolder(parent))
        return Failure(
            Message("The folder for your files \"%1\" cannot be created: %2.").arg(folder).arg(SystemCause(error)));
    return {};
}

// A link is judged by what it points to, unless followLink is false (the
// log, which is never opened through a link).
Result<> checkOwner(const Message &kind, const QString &path, bool followLink = true)
{
    struct stat info;
    const QByteArray name = QFile::encodeName(path);
    if ((followLink ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) == 0
        && info.st_uid != ::geteuid())
        return failForeign(kind, path, info.st_uid);
    return {};
}

Result<> ensureWritableFolder(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-test-XXXXXX")));
    if (!probe.open())
        return Failure(
            Message("The folder for your files \"%1\" cannot be written: %2.").arg(folder).arg(SystemCause(probe)));
    return {};
}

} // namespace

Result<> ClaimDataFolder(const AppPaths &paths)
{
    const QString folder = paths.appFolder;
    if (folder.isEmpty())
        return Failure(Message("There is no folder for your files: neither XDG_DATA_HOME nor HOME is an absolute path, "
                               "and the system names no home folder for your user."));
    if (paths.layout == AppPaths::Layout::Installed) {
        if (const Result<> made = makePrivatePath(folder); !made)
            return made;
        struct stat info;
        const QByteArray path = QFile::encodeName(folder);
        if (::stat(path.constData(), &info) != 0)
            return Failure(
                Message("The folder for your files \"%1\" cannot be used: %2.").arg(folder).arg(SystemCause(errno)));
        if (!S_ISDIR(info.st_mode))
            return Failure(Message("The folder for your files \"%1\" cannot be created: %2.")
                               .arg(folder)
                               .arg(SystemCause(ENOTDIR)));
        if (info.st_uid != ::geteuid())
            return failForeign(Message("The folder"), folder, info.st_uid);
        if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), S_IRWXU) != 0)
            return Failure(Message("The folder for your files \"%1\" cannot be made private: %2.")
                               .arg(folder)
                               .arg(PermissionCause(errno)));
    } else if (const Result<> own = checkOwner(Message("The folder"), folder); !own) {
        return own;
    }
    for (const Result<> &own : {checkOwner(Message("The settings file"), paths.protectedSettings()),
                                checkOwner(Message("The database"), paths.protectedDatabase()),
                                checkOwner(Message("The log"), paths.log(), false)})
        if (!own)
            return own;
    return {};
}

Result<> PrepareUserFolder(const AppPaths &paths, const QString &password)
{
    if (paths.layout != AppPaths::Layout::Installed)
        return {};
    if (const Result<> writable = ensureWritableFolder(paths.appFolder); !writable)
        return writable;
    if (QFileInfo::exists(paths.protectedDatabase()))
        return {};
    const QString shipped = paths.shippedDatabase();
    if (!QFileInfo(shipped).isFile())
        return Failure(
            Message("The program's empty database \"%1\" is missing. Please reinstall Quillora.").arg(shipped));
    if (const Result<> made = CipherFile(shipped, paths.protectedDatabase(), password, true); !made)
        return made;
    qCInfo(lcFiles).noquote() << "made" << paths.protectedDatabase() << "from" << shipped;
    return {};
}
