// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "Program.h"

#include "AbruptEnd.h"
#include "AppPaths.h"
#include "CipherFile.h"
#include "DisplayText.h"
#include "ErrorReport.h"
#include "FileReplacement.h"
#include "InstallationSettings.h"
#include "LogCategories.h"
#include "Placement.h"
#include "ProfileFile.h"
#include "ProgramTranslators.h"
#include "RegularFileReader.h"
#include "ReleaseFiles.h"
#include "ResultTableModel.h"
#include "SignalCloser.h"
#include "UntitledNotice.h"
#include "UpdateJournal.h"
#include "UserFolder.h"
#include "VisualStyle.h"
#include "WorkFolder.h"
#include "siLangDispatcher.h"
#include "uCreateMutex.h"
#include "uDM.h"
#include "uDlgCollatz.h"
#include "uSettings.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QSignalBlocker>

#include <cerrno>
#include <sys/stat.h>

namespace {

void showWarning(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, caption, WithLineBreaks(text), QMessageBox::Ok);
    box.exec();
}

enum class SettingsRestore { Restored, Missing, Unusable };

// Deciphers collatz.ini into the working folder. A file that does not
// decipher to settings (another CipherPassword, a damaged file) is not
// used: the run starts from the default settings, and the file is never
// written over. Throws when the file cannot be deciphered at all.
SettingsRestore restoreSettings(const AppPaths &paths, const QString &password)
{
    struct stat info;
    if (::lstat(QFile::encodeName(paths.protectedSettings()).constData(), &info) != 0) {
        if (errno == ENOENT)
            return SettingsRestore::Missing;
    } else if (S_ISREG(info.st_mode) && info.st_size > MaxTextFileBytes) {
        return SettingsRestore::Unusable;
    }
    CipherFile(paths.protectedSettings(), paths.workingSettings(), password, false);
    if (const auto text = ReadTextFile(paths.workingSettings()); text && ProfileFile::isProfileText(*text))
        return SettingsRestore::Restored;
    QFile::remove(paths.workingSettings());
    return SettingsRestore::Unusable;
}

Message unusableSettingsMessage(const AppPaths &paths)
{
    return Message("The settings file \"%1\" does not hold settings that can be read (a different "
                   "CipherPassword in quillora.conf, or a damaged file). The default settings are used "
                   "and the file is left unchanged.")
        .arg(paths.protectedSettings());
}

bool isWorkingFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

bool onSomeScreen(const QPoint &position)
{
    const auto screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QScreen *s) { return s->availableGeometry().contains(position); });
}

// Protects the working copies (the settings only when they came from a
// readable collatz.ini or none) and removes the working folder; a failure
// skips the remaining steps.
void protectFiles(const AppPaths &paths, const QString &password, bool protectSettings)
{
    if (protectSettings && isWorkingFile(paths.workingSettings()))
        CipherFile(paths.workingSettings(), paths.protectedSettings(), password, true);
    if (isWorkingFile(paths.workingDatabase()))
        CipherFile(paths.workingDatabase(), paths.protectedDatabase(), password, true);
    RemoveWorkFolder(paths.workFolder(),
                     {QFileInfo(paths.workingSettings()).fileName(), QFileInfo(paths.workingDatabase()).fileName()});
}

template <typename Step>
void logFailure(Step &&step)
{
    try {
        step();
    } catch (const std::exception &failure) {
        qCCritical(lcStart) << "a close step failed:" << failure.what();
    }
}

int runWindows(const AppPaths &paths, const InstallationSettings &installation, bool protectSettings,
               QString *restartProgram, SignalCloser &closer, ProgramTranslators &translators)
{
    QApplication::setApplicationName(QStringLiteral("Quillora"));
    LoadDesignFonts();
    ApplyVisualStyle(QStringLiteral("Windows10"));

    TDM dm(paths.appFolder);
    ReportFailures([&] { dm.DataModuleCreate(); });
    TsiLangDispatcher siLangDispatcher;
    translators.follow(&siLangDispatcher);

    bool positionStored = false;
    MainWindowHooks hooks;
    hooks.loadSettings = [&](QWidget *window) {
        positionStored = LoadSettings(paths.workingSettings(), window, &siLangDispatcher);
    };
    hooks.saveSettings = [&](QWidget *window) { SaveSettings(paths.workingSettings(), window, &siLangDispatcher); };
    hooks.protectFiles = [&] { protectFiles(paths, installation.cipherPassword, protectSettings); };
    hooks.restartWith = [restartProgram](const QString &program) {
        if (restartProgram)
            *restartProgram = program;
    };
    hooks.updateServer = {installation.updateHost,
                          installation.updateTimeoutSeconds,
                          installation.updatePublicKey,
                          paths.programFolder,
                          ReleaseProduct,
                          ReleaseChannel,
                          ReleaseFileNames(),
                          paths.acceptedUpdateSerial()};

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
            logFailure([&] { hooks.saveSettings(&window); });
        }
        logFailure(hooks.protectFiles);
    });
    if (window.closeStepsDone()) // an update was installed at start
        return 0;
    if (closer.requested()) { // a signal came during the check or the wizard
        window.close();
        return 0;
    }
    if (!positionStored || !onSomeScreen(window.pos()))
        CentreOnDesktop(&window);
    window.show();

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

} // namespace

int RunProgram(const QString &appFolder, QString *restartProgram)
{
    return RunProgram(AppPaths(appFolder), restartProgram);
}

int RunProgram(const AppPaths &paths, QString *restartProgram)
{
    SignalCloser closer; // before anything is deciphered
    // Every box speaks the active language: Portuguese until the settings
    // are deciphered, then the stored one.
    ProgramTranslators translators;
    qCInfo(lcFiles).noquote() << (paths.layout == AppPaths::Layout::Installed ? "installed" : "portable")
                              << "layout: program in" << paths.programFolder << "- files in" << paths.appFolder;
    // The guard's lock lies in the folder of the user's files, so the folder
    // is made (on a first start) and checked first.
    try {
        ClaimDataFolder(paths);
    } catch (const std::exception &failure) {
        ShowErrorBox(failure);
        return 1;
    }
    const SingleInstanceGuard guard(paths.appFolder);
    if (guard.alreadyExisted()) {
        // Both copies would share the working folder: the second one leaves
        // after the notice, touching no file.
        qCInfo(lcStart) << "another copy is running: this one ends";
        ShowUntitledNotice(SingleInstanceGuard::RunningNotice);
        return 0;
    }
    for (const Message &problem : {guard.problem(), WorkingDatabasePathProblem(paths.workingDatabase())}) {
        if (!problem.isEmpty()) {
            ShowErrorBox(problem);
            return 1;
        }
    }
    // An update that was interrupted is finished or undone, under the guard, before
    // anything of the program is used (only a portable installation updates itself).
    if (const QString unfinished = paths.layout == AppPaths::Layout::Portable
            ? RecoverInterruptedUpdate(paths.programFolder, ReleaseFileNames())
            : QString();
        !unfinished.isEmpty())
        ShowErrorBox(Message("An interrupted update of the program could not be finished or undone (%1). "
                             "Install the program again.")
                         .arg(Message::Verbatim(unfinished)));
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
    if (closer.requested())
        return 0;

    try {
        PrepareUserFolder(paths, installation.cipherPassword);
    } catch (const std::exception &failure) {
        ShowErrorBox(failure);
        return 1;
    }

    FileReplacement::removeLeftovers(paths.protectedSettings());
    FileReplacement::removeLeftovers(paths.protectedDatabase());
    SettingsRestore settings;
    try {
        PrepareWorkFolder(paths.workFolder());
        settings = restoreSettings(paths, installation.cipherPassword);
    } catch (const std::exception &failure) {
        ShowErrorBox(failure);
        return 1;
    }
    // The program ending at a start box (the display lost): the close steps
    // run as at a signal.
    const CloseStepsAtAbruptEnd abruptEnd([&] {
        logFailure([&] { protectFiles(paths, installation.cipherPassword, settings != SettingsRestore::Unusable); });
    });
    // The boxes from here on speak the language the user chose last time.
    if (settings == SettingsRestore::Restored)
        if (const std::optional<LanguageNumber> language = StoredLanguage(paths.workingSettings()))
            translators.setLanguage(*language);
    if (settings == SettingsRestore::Missing) {
        qCInfo(lcStart).noquote() << "no" << paths.protectedSettings() << "- the default settings are used";
        showWarning(StartWarnings::Caption, StartWarnings::SettingsMissing);
    } else if (settings == SettingsRestore::Unusable)
        ShowErrorBox(unusableSettingsMessage(paths));
    // A signal at a start box: the same close steps as at any other time.
    const auto endOnSignal = [&] {
        if (closer.requested())
            protectFiles(paths, installation.cipherPassword, settings != SettingsRestore::Unusable);
        return closer.requested();
    };
    if (endOnSignal())
        return 0;

    if (!QFileInfo(paths.protectedDatabase()).isFile()) {
        qCWarning(lcStart).noquote() << "no" << paths.protectedDatabase() << "- the program ends";
        showWarning(StartWarnings::Caption, StartWarnings::DatabaseMissing);
        endOnSignal();
        return 0;
    }
    // A database that cannot be deciphered (a full disk, an unreadable file)
    // is reported: the program cannot work without it.
    try {
        CipherFile(paths.protectedDatabase(), paths.workingDatabase(), installation.cipherPassword, false);
    } catch (const std::exception &failure) {
        ShowErrorBox(failure);
        return 1;
    }

    // The start's trap: whatever fails here ends the program quietly, with
    // only this log entry to tell why.
    try {
        return runWindows(paths, installation, settings != SettingsRestore::Unusable, restartProgram, closer,
                          translators);
    } catch (const std::exception &failure) {
        qCCritical(lcStart) << "the start failed and the program ends:" << failure.what();
    } catch (...) {
        qCCritical(lcStart) << "the start failed (an unknown failure) and the program ends";
    }
    return 0;
}
