// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

#include <QList>
#include <QString>

// The exit code of a program's self-check whose modules fail it; it says
// which and why on its error output.
constexpr int ModulesFailExitCode = 3;

// A module file and the interface a program needs of it.
struct ModuleInterface
{
    QString file; // "quillora-http.so"
    const char *iid;
};

// The modules this program uses and the interfaces it needs of them.
QList<ModuleInterface> ProgramModuleInterfaces();

// Loads each module of modules from folder, in this process, with every
// symbol resolved, and asks it for the interface needed: the program's own
// check of the set it would run with. A module staged beside it
// (stagedPrefix + file) is taken before the one in place; a module that is
// not there at all is no failure (the program runs without it). Fails,
// naming the file and why (ModuleFileProblem, ModuleLoadProblem).
[[nodiscard]] Result<> CheckModules(const QString &folder, const QString &stagedPrefix,
                                    const QList<ModuleInterface> &modules);
