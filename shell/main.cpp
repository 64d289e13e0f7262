// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "AppPaths.h"
#include "CommandLine.h"
#include "DescriptorLimit.h"
#include "DisplayCheck.h"
#include "LogCategories.h"
#include "Program.h"
#include "ProgramModule.h"
#include "StandardStreams.h"
#include "WebUpdateWizard.h"

#include <QApplication>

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
    });
    if (const auto answered = commandLine.parse(ArgumentList(argc, argv), 0, 0))
        return *answered;
    // Without the files and the display it needs, no window could show why.
    for (const Result<> &ready :
         {EnsureDescriptorLimit(), CheckDisplay(commandLine.parser().value(QStringLiteral("platform")))})
        if (!ready) {
            const CommandLineLanguage language(QStringLiteral("quillora"));
            commandLine.printError(ready.error().text());
            return 1;
        }
    std::optional<DisplayFailureExit> displayFailure(
        std::in_place,
        QStringLiteral("quillora: ")
            + EnvironmentText(QT_TRANSLATE_NOOP("Quillora", "no display could be opened to show the window on")));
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
