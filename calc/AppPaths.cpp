// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "AppPaths.h"

#include "LogCategories.h"

#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

const QString SettingsName = QStringLiteral("quillora.conf");
// The installed layout's folder in the user's data folder, the program's
// name whichever command (the program or its companion tool) asks.
const QString DataFolderName = QStringLiteral("Quillora");

// A path as the system gave it in bytes, or nothing when the bytes are no
// text in the locale's encoding (a byte that is not UTF-8): the text would
// name another folder, and the program would make that one.
QString decodedPath(const QByteArray &bytes, const char *name)
{
    const QString path = QFile::decodeName(bytes);
    if (QFile::encodeName(path) == bytes)
        return path;
    qCWarning(lcFiles).noquote() << name
                                 << "holds bytes that are no text in the locale's encoding and is ignored:" << path;
    return {};
}

QString absoluteFromEnvironment(const char *name)
{
    const QString value = decodedPath(qgetenv(name), name);
    if (!value.isEmpty() && !QDir::isAbsolutePath(value)) {
        qCWarning(lcFiles).noquote() << name << "is not an absolute path and is ignored:" << value;
        return {};
    }
    return value;
}

QString homeFolder()
{
    if (const QString home = absoluteFromEnvironment("HOME"); !home.isEmpty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry;
    passwd *found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir
        && found->pw_dir[0] == '/')
        return decodedPath(QByteArray(found->pw_dir), "the user database's home folder");
    return {};
}

} // namespace

QString AppPaths::UserDataHome()
{
    if (const QString data = absoluteFromEnvironment("XDG_DATA_HOME"); !data.isEmpty())
        return QDir::cleanPath(data);
    const QString home = homeFolder();
    return home.isEmpty() ? QString() : QDir::cleanPath(home + QStringLiteral("/.local/share"));
}

QString AppPaths::SharedFolderOf(const QString &programFolder)
{
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral("../share/quillora")));
}

AppPaths AppPaths::ForProgram(const QString &programFolder)
{
    AppPaths paths(programFolder);
    // An explicit mark, never a guess from write permissions: a portable
    // folder on a read-only medium stays portable.
    if (QFileInfo(SharedFolderOf(programFolder)).isDir()) {
        paths.layout = Layout::Installed;
        const QString dataHome = UserDataHome();
        paths.appFolder = dataHome.isEmpty() ? QString() : QDir(dataHome).filePath(DataFolderName);
    }
    return paths;
}

QString AppPaths::installationSettings() const
{
    if (layout == Layout::Installed) {
        // The configuration folder that belongs to the prefix: /etc for /usr.
        const QString prefix = QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral("..")));
        const QString configuration = prefix == u"/usr" ? QStringLiteral("/etc") : prefix + QStringLiteral("/etc");
        return QDir(configuration).filePath(QStringLiteral("quillora/") + SettingsName);
    }
    return QDir(programFolder).filePath(SettingsName);
}

QString AppPaths::shippedDatabase() const
{
    return QDir(SharedFolderOf(programFolder)).filePath(QStringLiteral("collatz.db"));
}

QString AppPaths::moduleFolder() const
{
    if (layout != Layout::Installed)
        return programFolder;
    // Under /usr the modules lie where Debian places libraries.
    if (QDir::cleanPath(programFolder) == u"/usr/bin")
        return QStringLiteral(QUILLORA_SYSTEM_MODULE_DIR);
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(QUILLORA_MODULES_FROM_PROGRAM)));
}
