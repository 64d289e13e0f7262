#include "Program.h"

#include "AppPaths.h"
#include "CipherFile.h"
#include "DisplayText.h"
#include "ErrorReport.h"
#include "InstallationSettings.h"
#include "Placement.h"
#include "ReleaseFiles.h"
#include "SignalCloser.h"
#include "uDM.h"
#include "uDlgCollatz.h"
#include "VisualStyle.h"
#include "siLangDispatcher.h"
#include "uSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>

namespace {

void showWarning(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, caption, WithLineBreaks(text), QMessageBox::Ok);
    box.exec();
}

void prepareWorkFolder(const AppPaths &paths)
{
    QDir().mkpath(paths.workFolder());
    // Private to the user: the working copies are the deciphered files.
    QFile::setPermissions(paths.workFolder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool onSomeScreen(const QPoint &position)
{
    const auto screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QScreen *s) { return s->availableGeometry().contains(position); });
}

// Protects both working copies and removes the working folder; a failure
// skips the remaining steps.
void protectFiles(const AppPaths &paths, const QString &password)
{
    if (QFileInfo(paths.workingSettings()).isFile())
        CipherFile(paths.workingSettings(), paths.protectedSettings(), password, true);
    if (QFileInfo(paths.workingDatabase()).isFile())
        CipherFile(paths.workingDatabase(), paths.protectedDatabase(), password, true);
    QDir(paths.workFolder()).removeRecursively();
}

int runWindows(const AppPaths &paths, const InstallationSettings &installation, QString *restartProgram)
{
    CipherFile(paths.protectedDatabase(), paths.workingDatabase(), installation.cipherPassword, false);
    QApplication::setApplicationName(QStringLiteral("Quillora"));
    LoadDesignFonts();
    ApplyVisualStyle(QStringLiteral("Windows10"));

    TDM dm(paths.appFolder);
    ReportFailures([&] { dm.DataModuleCreate(); });
    TsiLangDispatcher siLangDispatcher;

    bool positionStored = false;
    MainWindowHooks hooks;
    hooks.loadSettings = [&](QWidget *window) {
        positionStored = LoadSettings(paths.workingSettings(), window, &siLangDispatcher);
    };
    hooks.saveSettings = [&](QWidget *window) {
        SaveSettings(paths.workingSettings(), window, &siLangDispatcher);
    };
    hooks.protectFiles = [&] { protectFiles(paths, installation.cipherPassword); };
    hooks.restartWith = [restartProgram](const QString &program) {
        if (restartProgram)
            *restartProgram = program;
    };
    hooks.updateServer = {installation.updateHost, installation.updateTimeoutSeconds,
                          installation.updatePublicKey, paths.appFolder,
                          ReleaseProduct, ReleaseChannel, ReleaseFileNames(),
                          paths.acceptedUpdateSerial()};

    TDlgCollatz window(&dm, &siLangDispatcher, hooks);
    if (window.closeStepsDone()) // an update was installed at start
        return 0;
    if (!positionStored || !onSomeScreen(window.pos()))
        CentreOnDesktop(&window);
    window.show();

    SignalCloser closer(&window);
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window, [&] { window.close(); });
    QApplication::exec();
    window.close(); // runs the close steps if the loop ended some other way
    return 0;
}

} // namespace

int RunProgram(const QString &appFolder, QString *restartProgram)
{
    const AppPaths paths(appFolder);
    const InstallationSettings installation = InstallationSettings::load(appFolder);
    if (!installation.problems.isEmpty())
        showWarning(QStringLiteral("Quillora"), installation.problems.join(u'\r'));

    prepareWorkFolder(paths);

    if (QFileInfo(paths.protectedSettings()).isFile()) {
        try {
            CipherFile(paths.protectedSettings(), paths.workingSettings(), installation.cipherPassword, false);
        } catch (const std::exception &failure) {
            ShowErrorBox(QString::fromStdString(failure.what()));
            return 1;
        }
    } else {
        showWarning(StartWarnings::Caption, StartWarnings::SettingsMissing);
    }

    if (!QFileInfo(paths.protectedDatabase()).isFile()) {
        showWarning(StartWarnings::Caption, StartWarnings::DatabaseMissing);
        return 0;
    }

    try {
        return runWindows(paths, installation, restartProgram);
    } catch (...) {
        // The start's trap: whatever fails here ends the program quietly.
        return 0;
    }
}
