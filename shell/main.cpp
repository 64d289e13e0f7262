// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "AppPaths.h"
#include "CommandLine.h"
#include "DescriptorLimit.h"
#include "DisplayCheck.h"
#include "InstallFolder.h"
#include "LogCategories.h"
#include "ModuleCheck.h"
#include "Program.h"
#include "ProgramModule.h"
#include "ReleaseFiles.h"
#include "ReleaseJudge.h"
#include "ReleaseProof.h"
#include "StandardStreams.h"
#include "WebUpdateWizard.h"
#include "uCreateMutex.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <optional>

namespace {

// Qt's own options, which QApplication reads from the same arguments; a
// session manager restarts the program with -session.
void acceptQtOptions(QCommandLineParser &parser)
{
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "style",
                             "stylesheet", "session", "qwindowgeometry", "qwindowtitle", "qwindowicon"}) {
        QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    QCommandLineOption reverse(QStringLiteral("reverse"));
    reverse.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(reverse);
}

// The trial an update gives a new copy of the program before it replaces
// the running one: it must start here, with its own libraries, and load the
// modules it would run with (those staged beside it first) and find in each
// the interface it needs. It needs no display, takes no lock and touches no
// file of the user's.
int selfCheck(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const AppPaths paths = AppPaths::ForProgram(QCoreApplication::applicationDirPath());
    const Result<> modules = CheckModules(paths.moduleFolder(), InstallFolder::staged(QString()),
                                          ProgramModuleInterfaces());
    if (!modules) {
        std::fprintf(stderr, "%s\n", modules.error().english().toLocal8Bit().constData());
        return ModulesFailExitCode;
    }
    return 0;
}

// How this start takes part in a new release's first real start
// (ROLLBACK.md): as that release, proving itself to the start that judges
// it; or, in a portable installation where a release awaits that start, as
// the judge (which, when the release proves itself, ends with it).
std::optional<int> judgeOrProve(const AppPaths &paths, const QCommandLineParser &parser, const QStringList &arguments,
                                ReleaseStart &release)
{
    release.proofFd = ProofDescriptor(parser.value(ReleaseTrialOption));
    if (release.proofFd >= 0) {
        // The release on trial runs with the modules it brings.
        SetProgramModuleStagedPrefix(InstallFolder::staged(QString()));
        return std::nullopt;
    }
    if (paths.layout != AppPaths::Layout::Portable)
        return std::nullopt;
    // A copy that runs already would make the new one leave at once, as
    // if it could not start: the judgement waits for a start of its own.
    if (SingleInstanceGuard(paths.appFolder).alreadyExisted())
        return std::nullopt;
    const Judgement judgement = JudgePendingRelease(paths.programFolder, ReleaseFileNames(), arguments);
    switch (judgement.kind) {
    case Judgement::Kind::NothingPending: return std::nullopt;
    case Judgement::Kind::Refused: release.refusedVersion = judgement.version; return std::nullopt;
    case Judgement::Kind::Proved:
    case Judgement::Kind::Interrupted: return judgement.exitCode;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    PrepareStandardStreams();
    CommandLine commandLine(QStringLiteral("quillora"), [](QCommandLineParser &parser) {
        parser.setApplicationDescription(
            Message("Computes Collatz trajectories and shows them in a table and a chart.").text());
        // Qt's options are written with one dash: -platform xcb.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        acceptQtOptions(parser);
        // Run only by the installer of an update, never by a user.
        QCommandLineOption selfCheck(QStringLiteral("self-check"));
        selfCheck.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(selfCheck);
        // Given only by the start that judges a new release's first start.
        QCommandLineOption trial(ReleaseTrialOption, QString(), QStringLiteral("fd"));
        trial.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(trial);
    });
    if (const auto answered = commandLine.parse(ArgumentList(argc, argv), 0, 0))
        return *answered;
    if (commandLine.parser().isSet(QStringLiteral("self-check")))
        return selfCheck(argc, argv);
    // Without the files and the display it needs, no window could show why.
    for (const Result<> &ready :
         {EnsureDescriptorLimit(), CheckDisplay(commandLine.parser().value(QStringLiteral("platform")))})
        if (!ready) {
            const CommandLineLanguage language(QStringLiteral("quillora"));
            commandLine.printError(ready.error().text());
            return 1;
        }
    // As given, before Qt takes its own options out: a new release's first
    // start gets them all.
    const QStringList arguments = ArgumentList(argc, argv).mid(1);
    std::optional<DisplayFailureExit> displayFailure(std::in_place, [] {
        return QStringLiteral("quillora: ")
            + EnvironmentText(QT_TRANSLATE_NOOP("Quillora", "no display could be opened to show the window on"));
    });
    QApplication app(argc, argv);
    displayFailure.reset();
    QApplication::setApplicationName(QStringLiteral("Quillora"));
    // The desktop file lets the window manager match the window to its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quillora.Quillora"));
    QString restartProgram;
    int exitCode = 0;
    {
        const AppPaths paths = AppPaths::ForProgram(QCoreApplication::applicationDirPath());
        SetProgramModuleFolder(paths.moduleFolder());
        ReleaseStart release;
        if (const std::optional<int> ended = judgeOrProve(paths, commandLine.parser(), arguments, release))
            return *ended;
        exitCode = RunProgram(paths, &restartProgram, release);
    }
    qCInfo(lcStart) << "ended with exit code" << exitCode;
    // Once this one has released everything, the program in place starts,
    // which gives the release just installed its first start.
    if (!restartProgram.isEmpty())
        WebUpdateWizard::StartProgram(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quillora")));
    return exitCode;
}
