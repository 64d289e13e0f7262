// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UserFolder.h"

#include "AppPaths.h"
#include "CipherFile.h"
#include "LogCategories.h"
#include "SystemCause.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>

namespace {

[[noreturn]] void fail(const Message &message)
{
    throw MessageFailure(message);
}

void ensureWritableFolder(const QString &folder)
{
    errno = 0;
    if (!QDir().mkpath(folder))
        fail(Message("The folder for your files \"%1\" cannot be created: %2.").arg(folder).arg(SystemCause(errno)));
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-test-XXXXXX")));
    if (!probe.open())
        fail(Message("The folder for your files \"%1\" cannot be written: %2.")
                 .arg(folder)
                 .arg(SystemCause(probe.errorString())));
}

} // namespace

void PrepareUserFolder(const AppPaths &paths, const QString &password)
{
    if (paths.layout != AppPaths::Layout::Installed)
        return;
    ensureWritableFolder(paths.appFolder);
    if (QFileInfo::exists(paths.protectedDatabase()))
        return;
    const QString shipped = paths.shippedDatabase();
    if (!QFileInfo(shipped).isFile())
        fail(Message("The program's empty database \"%1\" is missing. Please reinstall Quillora.").arg(shipped));
    CipherFile(shipped, paths.protectedDatabase(), password, true);
    qCInfo(lcFiles).noquote() << "made" << paths.protectedDatabase() << "from" << shipped;
}
