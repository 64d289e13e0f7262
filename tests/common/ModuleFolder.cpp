// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProgramModule.h"

#include <QCoreApplication>

// The tests run from their own folders; the modules they load are the ones
// built into the build's program folder.
static void UseBuiltModules()
{
    SetProgramModuleFolder(QStringLiteral(QUILLORA_APP_DIR));
}
Q_COREAPP_STARTUP_FUNCTION(UseBuiltModules)
