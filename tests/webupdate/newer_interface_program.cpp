// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// The program of a release that needs a newer interface of its network
// module: its self-check (whatever the arguments) checks the modules it
// would run with against that interface, as the program's own does.

#include "InstallFolder.h"
#include "ModuleCheck.h"
#include "newer_interface.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const Result<> modules = CheckModules(QCoreApplication::applicationDirPath(), InstallFolder::staged(QString()),
                                          {{QStringLiteral("quillora-http.so"), NewerHttpModule_iid}});
    if (!modules) {
        std::fprintf(stderr, "%s\n", modules.error().english().toLocal8Bit().constData());
        return ModulesFailExitCode;
    }
    return 0;
}
