// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

#include <QObject>
#include <QString>

// The parts of the program that bring large libraries with them (sound
// output, printing, the network) are built as modules of their own and are
// loaded the first time they are needed, so that a start loads none of those
// libraries. A module is a Qt plugin in the program's module folder whose
// root object implements one of the interfaces beside this file.

// Where the modules lie; the executable's own folder until set.
void SetProgramModuleFolder(const QString &folder);
QString ProgramModuleFolder();

// The root object of module name ("quillora-sound" for quillora-sound.so),
// loaded on the first call and kept for the rest of the run. Fails, naming
// the file and the reason, when the module is missing or cannot be loaded.
// The reasons are the loader's own words, the same in every language.
[[nodiscard]] Result<QObject *> LoadProgramModule(const QString &name);

// Why the module file at path, which the plugin loader could not load,
// cannot be loaded: in English, whatever language the loader speaks.
QString ModuleLoadFailure(const QString &path);

// The module's interface.
template <class Interface>
[[nodiscard]] Result<Interface *> ProgramModuleInterface(const QString &name)
{
    const Result<QObject *> root = LoadProgramModule(name);
    if (!root)
        return Failure(root.error());
    if (auto *found = qobject_cast<Interface *>(*root))
        return found;
    return Failure(
        Message::Verbatim(QStringLiteral("%1 is not the module this version of the program needs").arg(name)));
}
