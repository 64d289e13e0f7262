// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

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

QObject *LoadProgramModule(const QString &name, QString *error)
{
    // A full path: the module is never looked for anywhere else.
    const QString path = QDir(ProgramModuleFolder()).filePath(name + QStringLiteral(".so"));
    QPluginLoader loader(path);
    QObject *root = loader.instance();
    if (!root)
        *error = path + QStringLiteral(": ") + loader.errorString();
    return root;
}
