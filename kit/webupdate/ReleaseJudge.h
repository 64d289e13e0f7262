// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "ProgramTrial.h"

#include <QString>
#include <QStringList>

// How long a pending release may take to prove itself on its first real
// start, the settling of its window included.
constexpr int ProofBoundMs = 60000;

// What the start made of the pending release.
struct Judgement
{
    enum class Kind {
        NothingPending, // no release awaits its first start: this program runs
        Proved,         // it started for real and is installed; it ran the user's session
        Refused,        // it did not start: refused, the staged files gone; this program runs
        Interrupted,    // a signal ended its start before it could prove itself
    };
    Kind kind = Kind::NothingPending;
    QString version;  // the release judged
    int exitCode = 0; // Proved, Interrupted: the new program's, for the start to end with
    TrialOutcome how; // Refused: how its start ended
};

// Run by the program in place before anything else of a start (ROLLBACK.md):
// when the release record in folder names a pending release, starts it once
// as a real start with arguments (the program's own, without its name), and
// waits up to boundMs for its proof. Proved: the release is committed into
// place and the session runs in it to its end. Otherwise it is refused.
// Two starts never judge at once: the folder is locked meanwhile. Signals
// that end a program (SIGTERM, SIGINT, SIGHUP) are passed on to the new
// program while it runs; a kill of this one ends it through SIGTERM.
Judgement JudgePendingRelease(const QString &folder, const QStringList &releaseFiles, const QStringList &arguments,
                              int boundMs = ProofBoundMs);
