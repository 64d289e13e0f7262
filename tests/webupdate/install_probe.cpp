// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Installs a release the way the update wizard and the next start do (the
// staged program tried first, as the wizard tries it; then committed, as
// once it has proved itself), or recovers an interrupted
// installation the way a start does, in a process of its own, so that tests
// can make its system calls fail (install_fault, preloaded) or kill it in the
// middle.
//
//   install_probe install FOLDER RELEASE-FOLDER [TRIAL-BOUND-MS|untried]   every file of RELEASE-FOLDER
//   install_probe commit FOLDER      the pending release, as a start does once it has proved itself
//   install_probe recover FOLDER
//
// Prints "installed", "recovered", or "problem KIND: SENTENCE".

#include "ProgramTrial.h"
#include "ReleaseFiles.h"
#include "ReleaseTrial.h"
#include "UpdateInstaller.h"
#include "UpdateJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() == 3 && args[1] == u"commit") {
        const InstallProblem problem = CommitPendingRelease(args[2], ReleaseFileNames());
        out << (problem ? QStringLiteral("problem %1: %2").arg(int(problem.kind)).arg(problem.toString())
                        : QStringLiteral("installed"))
            << '\n';
        return 0;
    }
    if (args.size() == 3 && args[1] == u"recover") {
        const Result<> recovered = RecoverInterruptedUpdate(args[2], ReleaseFileNames());
        out << (recovered ? QStringLiteral("recovered") : QStringLiteral("problem: ") + recovered.error().english())
            << '\n';
        return 0;
    }
    if (args.size() < 4 || args.size() > 5 || args[1] != u"install")
        return 2;
    const bool tried = args.value(4) != u"untried";
    const int bound = args.size() == 5 && tried ? args[4].toInt() : TrialBoundMs;
    QList<AnnouncedFile> files;
    QList<QByteArray> contents;
    const QDir release(args[3]);
    for (const QString &name : release.entryList(QDir::Files, QDir::Name)) {
        QFile file(release.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        contents << file.readAll();
        files << AnnouncedFile{name, contents.last().size(), {}};
    }
    ProgramTrial trial;
    const QList<TrialProgram> programs{{QStringLiteral("quillora"), {QStringLiteral("--self-check")}},
                                       {QStringLiteral("quillora-cipher"), {QStringLiteral("--version")}}};
    const auto tryRelease = [&](const QString &folder, const QStringList &staged) {
        return TryStagedRelease(trial, folder, staged, programs, bound);
    };
    // Staged as the wizard does, then put in place as the start does once
    // the new release has proved itself.
    InstallProblem problem = StageRelease(args[2], QStringLiteral("1.0.0.59"), files, contents, ReleaseFileNames(),
                                          tried ? InstallTrial(tryRelease) : InstallTrial());
    if (!problem)
        problem = CommitPendingRelease(args[2], ReleaseFileNames());
    if (problem)
        out << "problem " << int(problem.kind) << ": " << problem.toString() << '\n';
    else
        out << "installed\n";
    return 0;
}
