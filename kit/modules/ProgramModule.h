// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

#include <QObject>
#include <QString>

#include <optional>

// The parts of the program that bring large libraries with them (sound
// output, printing, the network) are built as modules of their own and are
// loaded the first time they are needed, so that a start loads none of those
// libraries. A module is a Qt plugin in the program's module folder whose
// root object implements one of the interfaces beside this file.

// Where the modules lie; the executable's own folder until set.
void SetProgramModuleFolder(const QString &folder);
QString ProgramModuleFolder();
// A new release on its first start runs with the modules it brings, staged
// under this prefix beside those in place ("update-new."); each is taken
// under that name while it lies there, under its own once it is in place.
void SetProgramModuleStagedPrefix(const QString &prefix);

// Why the file at path cannot be the module name ("quillora-http.so") that
// serves the interface iid, as far as the file itself tells without loading
// it: it is missing (or cannot be looked at), it is no module file at all (a
// damaged or foreign file), or it is another module. Nothing when it may be
// loaded.
std::optional<Message> ModuleFileProblem(const QString &name, const QString &path, const char *iid);
// Why the module file at path, which passed ModuleFileProblem, did not load:
// the dynamic loader's own English words after the program's row.
Message ModuleLoadProblem(const QString &name, const QString &path);

// The root object of module name ("quillora-sound" for quillora-sound.so),
// which must serve the interface iid, loaded on the first call and kept for
// the rest of the run. Fails, naming the file and the reason, when the
// module is missing or cannot be loaded.
[[nodiscard]] Result<QObject *> LoadProgramModule(const QString &name, const char *iid);

// The module's interface.
template <class Interface>
[[nodiscard]] Result<Interface *> ProgramModuleInterface(const QString &name)
{
    const char *iid = qobject_interface_iid<Interface *>();
    const Result<QObject *> root = LoadProgramModule(name, iid);
    if (!root)
        return Failure(root.error());
    if (auto *found = qobject_cast<Interface *>(*root))
        return found;
    return Failure(Message("%1 is another module, not the one this version of the program needs")
                       .arg(name + QStringLiteral(".so")));
}
