// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "AppPaths.h"
#include "LogCategories.h"
#include "Program.h"
#include "ProgramModule.h"
#include "UntitledNotice.h"
#include "WebUpdateWizard.h"
#include "uCreateMutex.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The name also names the installed layout's user folder; the desktop
    // file lets the window manager match the window to its icon.
    QApplication::setApplicationName(QStringLiteral("Quillora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quillora.Quillora"));
    QString restartProgram;
    int exitCode = 0;
    {
        const AppPaths paths = AppPaths::ForProgram(QCoreApplication::applicationDirPath());
        SetProgramModuleFolder(paths.moduleFolder());
        SingleInstanceGuard guard(QFileInfo(paths.workFolder()).path());
        if (guard.alreadyExisted()) {
            // Both copies would share the working folder: the second one
            // leaves after the notice, touching no file.
            qCInfo(lcStart) << "another copy is running: this one ends";
            ShowUntitledNotice(SingleInstanceGuard::RunningNotice);
            return 0;
        }
        exitCode = RunProgram(paths, &restartProgram);
    }
    qCInfo(lcStart) << "ended with exit code" << exitCode;
    // The updated program starts once this one has released everything.
    if (!restartProgram.isEmpty())
        WebUpdateWizard::StartProgram(restartProgram);
    return exitCode;
}
