// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "UpdateInstaller.h"

#include <QList>
#include <QString>
#include <QStringList>

class ProgramTrial;

// A program of the release that must start before the release is installed,
// and the arguments of its trial ("quillora --self-check").
struct TrialProgram
{
    QString name;
    QStringList arguments;
};

// How long a trial start may take: many times what a start needs, even on a
// busy machine.
constexpr int TrialBoundMs = 20000;

// Starts each program as the staged release in folder would have it (the
// staged copy where the release brings one, the one in place otherwise),
// one after the other, each within boundMs, through trial (whose cancel()
// stops it). The first that does not pass refuses the release.
InstallProblem TryStagedRelease(ProgramTrial &trial, const QString &folder, const QStringList &stagedNames,
                                const QList<TrialProgram> &programs, int boundMs = TrialBoundMs);
