// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UserFolder.h"

#include "AppPaths.h"
#include "CipherFile.h"
#include "LogCategories.h"
#include "SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

QString userName(uid_t uid)
{
    std::vector<char> buffer(16384);
    passwd entry;
    passwd *found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QFile::decodeName(found->pw_name);
    return QString::number(uid);
}

[[noreturn]] void failForeign(const QString &kind, const QString &path, uid_t owner)
{
    fail(QStringLiteral("%1 \"%2\" belongs to the user %3, not to %4 who runs the program. Quillora works only "
                        "on the files of the user who runs it and changes no file's owner: start it as %3.")
             .arg(kind, path, userName(owner), userName(::geteuid())));
}

// Creates the folder and every missing folder above it, each private. A
// folder is never made inside another user's (root started with a user's
// HOME would leave that user a folder they cannot use); root's own folders,
// such as /tmp, may hold the folders of every user.
void makePrivatePath(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return;
    const QString parent = QFileInfo(folder).path();
    if (parent != folder)
        makePrivatePath(parent);
    struct stat above;
    if (::stat(QFile::encodeName(parent).constData(), &above) == 0 && above.st_uid != ::geteuid() && above.st_uid != 0)
        failForeign(QStringLiteral("The folder"), parent, above.st_uid);
    if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST)
        fail(QStringLiteral("The folder for your files \"%1\" cannot be created: %2.")
                 .arg(folder, SystemErrorText(errno)));
}

// A link is judged by what it points to, unless followLink is false (the
// log, which is never opened through a link).
void checkOwner(const QString &kind, const QString &path, bool followLink = true)
{
    struct stat info;
    const QByteArray name = QFile::encodeName(path);
    if ((followLink ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) == 0
        && info.st_uid != ::geteuid())
        failForeign(kind, path, info.st_uid);
}

void ensureWritableFolder(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-test-XXXXXX")));
    if (!probe.open())
        fail(QStringLiteral("The folder for your files \"%1\" cannot be written: %2.")
                 .arg(folder, probe.errorString()));
}

} // namespace

void ClaimDataFolder(const AppPaths &paths)
{
    const QString folder = paths.appFolder;
    if (folder.isEmpty())
        fail(QStringLiteral("There is no folder for your files: neither XDG_DATA_HOME nor HOME is an absolute path, "
                            "and the system names no home folder for your user."));
    if (paths.layout == AppPaths::Layout::Installed) {
        makePrivatePath(folder);
        struct stat info;
        const QByteArray path = QFile::encodeName(folder);
        if (::stat(path.constData(), &info) != 0)
            fail(QStringLiteral("The folder for your files \"%1\" cannot be used: %2.")
                     .arg(folder, SystemErrorText(errno)));
        if (!S_ISDIR(info.st_mode))
            fail(QStringLiteral("The folder for your files \"%1\" cannot be created: %2.")
                     .arg(folder, SystemErrorText(ENOTDIR)));
        if (info.st_uid != ::geteuid())
            failForeign(QStringLiteral("The folder"), folder, info.st_uid);
        if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), S_IRWXU) != 0)
            fail(QStringLiteral("The folder for your files \"%1\" cannot be made private: %2.")
                     .arg(folder, SystemErrorText(errno)));
    } else {
        checkOwner(QStringLiteral("The folder"), folder);
    }
    checkOwner(QStringLiteral("The settings file"), paths.protectedSettings());
    checkOwner(QStringLiteral("The database"), paths.protectedDatabase());
    checkOwner(QStringLiteral("The log"), paths.log(), false);
}

void PrepareUserFolder(const AppPaths &paths, const QString &password)
{
    if (paths.layout != AppPaths::Layout::Installed)
        return;
    ensureWritableFolder(paths.appFolder);
    if (QFileInfo::exists(paths.protectedDatabase()))
        return;
    const QString shipped = paths.shippedDatabase();
    if (!QFileInfo(shipped).isFile())
        fail(QStringLiteral("The program's empty database \"%1\" is missing. Please reinstall Quillora.")
                 .arg(shipped));
    CipherFile(shipped, paths.protectedDatabase(), password, true);
    qCInfo(lcFiles).noquote() << "made" << paths.protectedDatabase() << "from" << shipped;
}
