// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "AppPaths.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString SettingsName = QStringLiteral("quillora.conf");

} // namespace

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
        paths.appFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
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
