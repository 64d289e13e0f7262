#include "AppPaths.h"
#include "Program.h"
#include "WebUpdateWizard.h"
#include "uCreateMutex.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QString restartProgram;
    int exitCode = 0;
    {
        const AppPaths paths(QCoreApplication::applicationDirPath());
        SingleInstanceGuard guard(QFileInfo(paths.workFolder()).path());
        if (guard.alreadyExisted()) {
            // Both copies would share the working folder: the second one
            // leaves after the notice, touching no file.
            QMessageBox box(QMessageBox::NoIcon, QString(), SingleInstanceGuard::RunningNotice, QMessageBox::Ok);
            box.exec();
            return 0;
        }
        exitCode = RunProgram(paths.appFolder, &restartProgram);
    }
    // The updated program starts once this one has released everything.
    if (!restartProgram.isEmpty())
        WebUpdateWizard::StartProgram(restartProgram);
    return exitCode;
}
