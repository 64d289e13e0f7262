// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "AppPaths.h"
#include "CommandLine.h"
#include "DisplayCheck.h"
#include "InstallFolder.h"
#include "LogCategories.h"
#include "ModuleCheck.h"
#include "Program.h"
#include "ProgramModule.h"
#include "WebUpdateWizard.h"

#include <QApplication>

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

} // namespace

int main(int argc, char *argv[])
{
    CommandLine commandLine(QStringLiteral("quillora"),
                            QStringLiteral("Computes Collatz trajectories and shows them in a table and a chart."));
    // Qt's options are written with one dash: -platform xcb.
    commandLine.parser().setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    acceptQtOptions(commandLine.parser());
    const QCommandLineOption selfCheckOption(
        QStringLiteral("self-check"),
        QStringLiteral("Check that this copy of the program and its modules load, and exit."));
    commandLine.parser().addOption(selfCheckOption);
    if (const auto answered = commandLine.parse(ArgumentList(argc, argv), 0, 0))
        return *answered;
    if (commandLine.parser().isSet(selfCheckOption))
        return selfCheck(argc, argv);
    if (const Result<> display = CheckDisplay(commandLine.parser().value(QStringLiteral("platform"))); !display) {
        std::fprintf(stderr, "quillora: %s\n", display.error().english().toLocal8Bit().constData());
        return 1;
    }
    std::optional<DisplayFailureExit> displayFailure(
        std::in_place, QStringLiteral("quillora: no display could be opened to show the window on"));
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
        exitCode = RunProgram(paths, &restartProgram);
    }
    qCInfo(lcStart) << "ended with exit code" << exitCode;
    // The updated program starts once this one has released everything.
    if (!restartProgram.isEmpty())
        WebUpdateWizard::StartProgram(restartProgram);
    return exitCode;
}
