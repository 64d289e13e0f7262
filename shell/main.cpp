// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "AppPaths.h"
#include "LogCategories.h"
#include "Program.h"
#include "ProgramModule.h"
#include "WebUpdateWizard.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillora"));
    // The desktop file lets the window manager match the window to its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quillora.Quillora"));
    QString restartProgram;
    int exitCode = 0;
    {
        const AppPaths paths = AppPaths::ForProgram(QCoreApplication::applicationDirPath());
        SetProgramModuleFolder(paths.moduleFolder());
        exitCode = RunProgram(paths, &restartProgram);
    }
    qCInfo(lcStart) << "ended with exit code" << exitCode;
    // The updated program starts once this one has released everything.
    if (!restartProgram.isEmpty())
        WebUpdateWizard::StartProgram(restartProgram);
    return exitCode;
}
