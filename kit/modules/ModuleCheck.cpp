// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ModuleCheck.h"

#include "ChartPrintModule.h"
#include "HttpModule.h"
#include "ProgramModule.h"
#include "SoundModule.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

QList<ModuleInterface> ProgramModuleInterfaces()
{
    return {{QStringLiteral("quillora-http.so"), HttpModule_iid},
            {QStringLiteral("quillora-print.so"), ChartPrintModule_iid},
            {QStringLiteral("quillora-sound.so"), SoundModule_iid}};
}

Result<> CheckModules(const QString &folder, const QString &stagedPrefix, const QList<ModuleInterface> &modules)
{
    const QDir dir(folder);
    for (const ModuleInterface &module : modules) {
        QString path = dir.filePath(stagedPrefix + module.file);
        if (!QFileInfo::exists(path))
            path = dir.filePath(module.file);
        if (!QFileInfo::exists(path))
            continue;
        if (const std::optional<Message> problem = ModuleFileProblem(module.file, path, module.iid))
            return Failure(*problem);
        QPluginLoader loader(path);
        loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        QObject *root = loader.instance();
        if (!root)
            return Failure(ModuleLoadProblem(module.file, path));
        if (!root->qt_metacast(module.iid))
            return Failure(
                Message("%1 is another module, not the one this version of the program needs").arg(module.file));
    }
    return {};
}
