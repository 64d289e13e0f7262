#include "Program.h"
#include "uCreateMutex.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SingleInstanceGuard guard;
    if (guard.alreadyExisted()) {
        // Both copies would share the working folder: the second one leaves
        // after the notice, touching no file.
        QMessageBox box(QMessageBox::NoIcon, QString(), SingleInstanceGuard::RunningNotice, QMessageBox::Ok);
        box.exec();
        return 0;
    }
    return RunProgram(QCoreApplication::applicationDirPath());
}
