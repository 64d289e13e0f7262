#include "Program.h"

#include "AppPaths.h"
#include "CipherFile.h"
#include "DisplayText.h"
#include "ErrorReport.h"
#include "InstallationSettings.h"
#include "LogCategories.h"
#include "Placement.h"
#include "ReleaseFiles.h"
#include "SignalCloser.h"
#include "UserFolder.h"
#include "uDM.h"
#include "uDlgCollatz.h"
#include "VisualStyle.h"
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

    bool positionStored = false;
    MainWindowHooks hooks;
    hooks.loadSettings = [&](QWidget *window) {
        positionStored = LoadSettings(paths.workingSettings(), window, dm.siLangDispatcher);
    };
    hooks.saveSettings = [&](QWidget *window) {
        SaveSettings(paths.workingSettings(), window, dm.siLangDispatcher);
    };
    hooks.protectFiles = [&] { protectFiles(paths, installation.cipherPassword); };
    hooks.restartWith = [restartProgram](const QString &program) {
        if (restartProgram)
            *restartProgram = program;
    };
    hooks.updateServer = {installation.updateHost, installation.updateTimeoutSeconds,
                          installation.updatePublicKey, paths.programFolder,
                          ReleaseProduct, ReleaseChannel, ReleaseFileNames(),
                          paths.acceptedUpdateSerial()};

    TDlgCollatz window(&dm, hooks);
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
    return RunProgram(AppPaths(appFolder), restartProgram);
}

int RunProgram(const AppPaths &paths, QString *restartProgram)
{
    qCInfo(lcFiles).noquote() << (paths.layout == AppPaths::Layout::Installed ? "installed" : "portable")
                              << "layout: program in" << paths.programFolder << "- files in" << paths.appFolder;
    InstallationSettings installation = InstallationSettings::loadFile(paths.installationSettings());
    if (!installation.problems.isEmpty()) {
        qCWarning(lcStart).noquote() << installation.problems.join(u' ');
        showWarning(QStringLiteral("Quillora"), installation.problems.join(u'\r'));
    }
    if (paths.layout == AppPaths::Layout::Installed && !installation.updateHost.isEmpty()) {
        // The package manager updates an installed program.
        qCInfo(lcUpdate) << "installed layout: the update check is off";
        installation.updateHost.clear();
    }

    try {
        PrepareUserFolder(paths, installation.cipherPassword);
    } catch (const std::exception &failure) {
        ShowErrorBox(QString::fromStdString(failure.what()));
        return 1;
    }

    prepareWorkFolder(paths);

    if (QFileInfo(paths.protectedSettings()).isFile()) {
        try {
            CipherFile(paths.protectedSettings(), paths.workingSettings(), installation.cipherPassword, false);
        } catch (const std::exception &failure) {
            ShowErrorBox(QString::fromStdString(failure.what()));
            return 1;
        }
    } else {
        qCInfo(lcStart).noquote() << "no" << paths.protectedSettings() << "- the default settings are used";
        showWarning(StartWarnings::Caption, StartWarnings::SettingsMissing);
    }

    if (!QFileInfo(paths.protectedDatabase()).isFile()) {
        qCWarning(lcStart).noquote() << "no" << paths.protectedDatabase() << "- the program ends";
        showWarning(StartWarnings::Caption, StartWarnings::DatabaseMissing);
        return 0;
    }

    // The start's trap: whatever fails here ends the program quietly, with
    // only this log entry to tell why.
    try {
        return runWindows(paths, installation, restartProgram);
    } catch (const std::exception &failure) {
        qCCritical(lcStart) << "the start failed and the program ends:" << failure.what();
    } catch (...) {
        qCCritical(lcStart) << "the start failed (an unknown failure) and the program ends";
    }
    return 0;
}
