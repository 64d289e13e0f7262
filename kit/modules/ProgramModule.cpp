// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>

#include <dlfcn.h>

namespace {

QString &Folder()
{
    static QString folder;
    return folder;
}

} // namespace

void SetProgramModuleFolder(const QString &folder)
{
    Folder() = folder;
}

QString ProgramModuleFolder()
{
    return Folder().isEmpty() ? QCoreApplication::applicationDirPath() : Folder();
}

Result<QObject *> LoadProgramModule(const QString &name)
{
    // A full path: the module is never looked for anywhere else.
    const QString path = QDir(ProgramModuleFolder()).filePath(name + QStringLiteral(".so"));
    QPluginLoader loader(path);
    if (QObject *root = loader.instance())
        return root;
    return Failure(Message::Verbatim(ModuleLoadFailure(path)));
}

QString ModuleLoadFailure(const QString &path)
{
    // The plugin loader's words follow Qt's translation of the interface
    // language; the log is English, so the cause is asked of the system's
    // loader once more, or told in our own words.
    if (!QFileInfo::exists(path))
        return QStringLiteral("%1: the file does not exist").arg(path);
    if (void *library = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)) {
        ::dlclose(library);
        return QStringLiteral("%1: it is not a module this program can load").arg(path);
    }
    const char *why = ::dlerror();
    return why ? QString::fromLocal8Bit(why) : QStringLiteral("%1: it cannot be loaded").arg(path);
}
