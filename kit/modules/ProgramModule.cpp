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

Result<QObject *> LoadProgramModule(const QString &name)
{
    // A full path: the module is never looked for anywhere else.
    const QString path = QDir(ProgramModuleFolder()).filePath(name + QStringLiteral(".so"));
    QPluginLoader loader(path);
    if (QObject *root = loader.instance())
        return root;
    return Failure(Message::Verbatim(path + QStringLiteral(": ") + loader.errorString()));
}
