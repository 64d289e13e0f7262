// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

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
// loaded on the first call and kept for the rest of the run. Null, with the
// file and the reason in error, when the module is missing or cannot be
// loaded.
QObject *LoadProgramModule(const QString &name, QString *error);

// The module's interface, or null with the reason in error.
template <class Interface>
Interface *ProgramModuleInterface(const QString &name, QString *error)
{
    QObject *root = LoadProgramModule(name, error);
    if (!root)
        return nullptr;
    auto *found = qobject_cast<Interface *>(root);
    if (!found)
        *error = QStringLiteral("%1 is not the module this version of the program needs").arg(name);
    return found;
}
