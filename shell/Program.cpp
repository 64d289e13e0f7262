// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "Program.h"

#include "AbruptEnd.h"
#include "AppPaths.h"
#include "DisplayText.h"
#include "ErrorReport.h"
#include "InstallFolder.h"
#include "InstallationSettings.h"
#include "LogCategories.h"
#include "Placement.h"
#include "ProgramTranslators.h"
#include "ProtectedFiles.h"
#include "ReleaseFiles.h"
#include "ReleaseProof.h"
#include "ReleaseRecord.h"
#include "ResultTableModel.h"
#include "SignalCloser.h"
#include "UntitledNotice.h"
#include "UpdateJournal.h"
#include "UserFolder.h"
#include "VisualStyle.h"
#include "siLangDispatcher.h"
#include "uCreateMutex.h"
#include "uDM.h"
#include "uDlgCollatz.h"
#include "uSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalBlocker>

namespace {

void showWarning(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, caption, WithLineBreaks(text), QMessageBox::Ok);
    box.exec();
}

// A close step at an end that leaves no display to show a failure on.
template <typename Step>
void logFailure(Step &&step)
{
    if (const Result<> done = step(); !done)
        qCCritical(lcStart).noquote() << "a close step failed:" << done.error().english();
}

// The newest release that could not start here: no check offers it, or
// any version before it, again.
QString refusedRelease(const AppPaths &paths)
{
    if (paths.layout != AppPaths::Layout::Portable)
        return {};
    const auto record = ReleaseRecord::read(InstallFolder(paths.programFolder));
    return record ? record->refused : QString();
}

int runWindows(const AppPaths &paths, const InstallationSettings &installation, const ProtectedFiles &files,
               QString *restartProgram, SignalCloser &closer, ProgramTranslators &translators,
               const ReleaseStart &release)
{
    QApplication::setApplicationName(QStringLiteral("Quillora"));
    LoadDesignFonts();
    ApplyVisualStyle(QStringLiteral("Windows10"));

    TDM dm(paths.appFolder);
    ReportFailures([&] { return dm.DataModuleCreate(); });
    TsiLangDispatcher siLangDispatcher;
    translators.follow(&siLangDispatcher);

    // The window runs these steps in its handlers, which show what they throw.
    bool positionStored = false;
    MainWindowHooks hooks;
    hooks.loadSettings = [&](QWidget *window) {
        positionStored = LoadSettings(paths.workingSettings(), window, &siLangDispatcher).orThrow();
    };
    hooks.saveSettings = [&](QWidget *window) {
        SaveSettings(paths.workingSettings(), window, &siLangDispatcher).orThrow();
    };
    hooks.protectFiles = [&] { files.protect().orThrow(); };
    hooks.restartWith = [restartProgram](const QString &program) {
        if (restartProgram)
            *restartProgram = program;
    };
    hooks.updateServer = {
        installation.updateHost,
        installation.updateTimeoutSeconds,
        {installation.updateRootKeys, installation.updateRootThreshold, installation.updateRootNumber},
        paths.programFolder,
        ReleaseProduct,
        ReleaseChannel,
        ReleaseFileNames(),
        {paths.acceptedUpdateTrust(), paths.acceptedUpdateRoot(), paths.acceptedUpdateKeys(),
         paths.acceptedUpdateSerial()}};
    // A release's program must start, and load its own modules, before it
    // replaces this one; so must its companion tool.
    hooks.updateServer.trialPrograms = {{QStringLiteral("quillora"), {QStringLiteral("--self-check")}},
                                        {QStringLiteral("quillora-cipher"), {QStringLiteral("--version")}}};
    hooks.updateServer.refusedVersion = refusedRelease(paths);
    // A release on its first start installs nothing before it has proved
    // itself.
    hooks.updateServer.checkAtStart = release.proofFd < 0;

    TDlgCollatz window(&dm, &siLangDispatcher, hooks);
    // The close steps of FormClose and FormDestroy, for an end that leaves
    // no display to show a failure on: logged instead.
    const CloseStepsAtAbruptEnd abruptEnd([&] {
        if (!window.closeStepsDone()) {
            // Nothing may be drawn any more: the grid and the chart are not
            // told that the table empties.
            const QSignalBlocker quietViews(dm.FDtblNumero());
            dm.ClearResults();
            dm.Disconnect();
            dm.FDtblNumero()->close();
            logFailure([&] { return SaveSettings(paths.workingSettings(), &window, &siLangDispatcher); });
        }
        logFailure([&] { return files.protect(); });
    });
    if (window.closeStepsDone()) // an update was installed at start
        return 0;
    if (closer.requested()) { // a signal came during the check or the wizard
        window.close();
        return 0;
    }
    if (positionStored)
        KeepOnItsScreen(&window);
    else
        CentreOnDesktop(&window);
    window.show();
    ProveRealStart(release.proofFd);

    closer.setMainWindow(&window);
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window, [&] { window.close(); });
    try {
        QApplication::exec();
    } catch (...) {
        // An exception that left an event handler ends the program; its close
        // steps run first.
        qCCritical(lcStart) << "a failure left the event loop - the close steps run";
        window.close();
        throw;
    }
    window.close(); // runs the close steps if the loop ended some other way
    return 0;
}

// The start's trap: whatever fails in the windows' start, or leaves an event
// handler, ends the program with exit code 1 once the close steps have run
// (the windows' destructors run them on the way here), with this log entry
// to tell why.
int runWindowsLoggingFailures(const AppPaths &paths, const InstallationSettings &installation,
                              const ProtectedFiles &files, QString *restartProgram, SignalCloser &closer,
                              ProgramTranslators &translators, const ReleaseStart &release)
{
    try {
        return runWindows(paths, installation, files, restartProgram, closer, translators, release);
    } catch (const std::exception &failure) { // a MessageFailure's what() is its English
        qCCritical(lcStart) << "the program ends on a failure nobody handled:" << failure.what();
    } catch (...) {
        qCCritical(lcStart) << "the program ends on a failure nobody handled, thrown as a value that is no "
                               "std::exception";
    }
    return 1;
}

void logLayout(const AppPaths &paths)
{
    qCInfo(lcFiles).noquote() << (paths.layout == AppPaths::Layout::Installed ? "installed" : "portable")
                              << "layout: program in" << paths.programFolder << "- files in" << paths.appFolder;
}

// Both copies would share the working folder: the second one leaves after
// the notice, touching no file.
int leaveToRunningCopy()
{
    qCInfo(lcStart) << "another copy is running: this one ends";
    ShowUntitledNotice(SingleInstanceGuard::RunningNotice);
    return 0;
}

// An update that was interrupted is finished or undone, under the guard,
// before anything of the program is used (only a portable installation
// updates itself).
Result<> finishInterruptedUpdate(const AppPaths &paths)
{
    if (paths.layout != AppPaths::Layout::Portable)
        return {};
    if (const Result<> recovered = RecoverInterruptedUpdate(paths.programFolder, ReleaseFileNames()); !recovered)
        return Failure(Message("An interrupted update of the program could not be finished or undone (%1). "
                               "Install the program again.")
                           .arg(recovered.error()));
    return {};
}

// The installation settings; values that cannot be used are named in a
// warning, and their defaults apply.
InstallationSettings loadInstallationSettings(const AppPaths &paths)
{
    InstallationSettings installation = InstallationSettings::loadFile(paths.installationSettings());
    if (!installation.problems.isEmpty()) {
        QStringList shown, logged;
        for (const Message &problem : std::as_const(installation.problems)) {
            shown << problem.text();
            logged << problem.english();
        }
        qCWarning(lcStart).noquote() << logged.join(u' ');
        showWarning(QStringLiteral("Quillora"), shown.join(u'\r'));
    }
    if (paths.layout == AppPaths::Layout::Installed && !installation.updateHost.isEmpty()) {
        // The package manager updates an installed program.
        qCInfo(lcUpdate) << "installed layout: the update check is off";
        installation.updateHost.clear();
    }
    return installation;
}

// The boxes from here on speak the language the user chose last time; settings
// that are missing or cannot be used are told.
void reportSettings(const AppPaths &paths, ProtectedFiles::Settings settings, ProgramTranslators &translators)
{
    if (settings == ProtectedFiles::Settings::Restored)
        if (const std::optional<LanguageNumber> language = StoredLanguage(paths.workingSettings()))
            translators.setLanguage(*language);
    if (settings == ProtectedFiles::Settings::Missing) {
        qCInfo(lcStart).noquote() << "no" << paths.protectedSettings() << "- the default settings are used";
        showWarning(StartWarnings::Caption, StartWarnings::SettingsMissing);
    } else if (settings == ProtectedFiles::Settings::Unusable) {
        ShowErrorBox(Message("The settings file \"%1\" does not hold settings that can be read (a different "
                             "CipherPassword in quillora.conf, or a damaged file). The default settings are used "
                             "and the file is left unchanged.")
                         .arg(paths.protectedSettings()));
    }
}

// A signal at a start box: the same close steps as at any other time. Their
// failure leaves the start uncaught; the abrupt end's steps then log it.
bool endedBySignal(const SignalCloser &closer, const ProtectedFiles &files)
{
    if (closer.requested())
        files.protect().orThrow();
    return closer.requested();
}

// A new release that failed its first start was refused: the user hears it
// in the language of their settings.
void reportRefusedRelease(const QString &version)
{
    if (version.isEmpty())
        return;
    const Message notice = Message("Version %1 of the program could not start on this computer, so the previous "
                                   "version was restored. A newer version will be offered as soon as there is one.")
                               .arg(version);
    qCWarning(lcStart).noquote() << notice.english();
    showWarning(QStringLiteral("Quillora"), notice.text());
}

// Without the database the program cannot work: it says so and ends.
bool databaseMissing(const AppPaths &paths)
{
    if (QFileInfo(paths.protectedDatabase()).isFile())
        return false;
    qCWarning(lcStart).noquote() << "no" << paths.protectedDatabase() << "- the program ends";
    showWarning(StartWarnings::Caption, StartWarnings::DatabaseMissing);
    return true;
}

} // namespace

int RunProgram(const QString &appFolder, QString *restartProgram)
{
    return RunProgram(AppPaths(appFolder), restartProgram);
}

int RunProgram(const AppPaths &paths, QString *restartProgram, const ReleaseStart &release)
{
    SignalCloser closer; // before anything is deciphered
    // Every box speaks the active language: Portuguese until the settings
    // are deciphered, then the stored one.
    ProgramTranslators translators;
    logLayout(paths);
    // The guard's lock lies in the folder of the user's files, so the folder
    // is made (on a first start) and checked first.
    if (!ReportFailures([&] { return ClaimDataFolder(paths); }))
        return 1;
    const SingleInstanceGuard guard(paths.appFolder);
    if (guard.alreadyExisted())
        return leaveToRunningCopy();
    if (!ReportFailures([&] { return guard.usable(); })
        || !ReportFailures([&] { return CheckWorkingDatabasePath(paths.workingDatabase()); }))
        return 1;
    ReportFailures([&] { return finishInterruptedUpdate(paths); }); // the start goes on
    const InstallationSettings installation = loadInstallationSettings(paths);
    if (closer.requested())
        return 0;
    if (!ReportFailures([&] { return PrepareUserFolder(paths, installation.cipherPassword); }))
        return 1;
    ProtectedFiles files(paths, installation.cipherPassword);
    if (!ReportFailures([&] { return files.restoreSettings(); }))
        return 1;
    // The program ending at a start box (the display lost): the close steps
    // run as at a signal.
    const CloseStepsAtAbruptEnd abruptEnd([&] { logFailure([&] { return files.protect(); }); });
    reportSettings(paths, files.settings(), translators);
    reportRefusedRelease(release.refusedVersion);
    if (endedBySignal(closer, files))
        return 0;
    if (databaseMissing(paths)) {
        endedBySignal(closer, files);
        return 0;
    }
    if (!ReportFailures([&] { return files.restoreDatabase(); }))
        return 1;
    return runWindowsLoggingFailures(paths, installation, files, restartProgram, closer, translators, release);
}
