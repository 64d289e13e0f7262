// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Message.h"

#include <QString>

// Whether the file at path, meant to become the module file name
// ("quillora-http.so"), loads and serves the interface this program needs
// of that module. The file is loaded in a child process, so that a broken
// module can neither crash nor change the running program. Empty when it
// serves, or when name is not one of the program's modules; otherwise why
// not (ModuleFileProblem, ModuleLoadProblem, or how the trial ended).
Message CheckProgramModuleFile(const QString &name, const QString &path);
