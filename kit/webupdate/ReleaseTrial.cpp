// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ReleaseTrial.h"

#include "InstallFolder.h"
#include "ModuleCheck.h"
#include "ProgramTrial.h"
#include "UpdateLog.h"

InstallProblem TryStagedRelease(ProgramTrial &trial, const QString &path, const QStringList &stagedNames,
                                const QList<TrialProgram> &programs, int boundMs)
{
    const InstallFolder folder(path);
    for (const TrialProgram &program : programs) {
        const bool staged = stagedNames.contains(program.name);
        if (!staged && !folder.exists(program.name))
            continue; // neither brought nor in place: nothing will run it
        const QString file = folder.filePath(staged ? InstallFolder::staged(program.name) : program.name);
        const TrialOutcome outcome = trial.run(file, program.arguments, boundMs);
        qCInfo(lcWebUpdate).noquote() << file << TrialOutcomeText(outcome);
        if (outcome.kind == TrialOutcome::Kind::Passed)
            continue;
        using Kind = InstallProblem::Kind;
        const Kind kind = outcome.kind == TrialOutcome::Kind::Cancelled                         ? Kind::Cancelled
            : outcome.kind == TrialOutcome::Kind::Failed && outcome.code == ModulesFailExitCode ? Kind::ModuleFails
                                                                                                : Kind::TrialFailed;
        InstallProblem problem{kind, folder.filePath(program.name), Message::Verbatim(outcome.said), 0};
        problem.trial = outcome;
        return problem;
    }
    return {};
}
