// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "ControlFile.h"
#include "Message.h"
#include "ProgramTrial.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Why an update was not installed. Whatever the reason, the folder holds
// every program file as it was before (or will, once the next start has
// put back what a failing disk kept the installer from putting back).
struct InstallProblem
{
    enum class Kind {
        None,
        NotAllowed,     // a name that is not one of the program's files
        NotRegularFile, // the target is a link, a folder or some other thing
        ModuleFails,    // the new program's self-check found a module that does not load or serve it
        CannotWrite,    // a new file could not be written beside its target
        CannotReplace,  // a file could not be replaced (the others were put back)
        TrialFailed,    // the staged program did not pass its trial start (trial says how)
        Cancelled,      // the user stopped the installation before its commit
        AwaitsStart,    // a release installed before has not had its first start yet
    };
    Kind kind = Kind::None;
    QString file;  // the file concerned, a full path
    Message cause; // chosen by the system's error number or the module check
    int error = 0; // the system's error number, when it gave one
    TrialOutcome trial = {};

    explicit operator bool() const { return kind != Kind::None; }
    // One sentence, for the log.
    QString toString() const;
};

// Tries the staged release (the names staged in folder) before anything is
// replaced: anything but no problem refuses it whole.
using InstallTrial = std::function<InstallProblem(const QString &folder, const QStringList &stagedNames)>;

// The first half of an installation: stages verified update files beside
// their targets, each written and synced under the installer's own name
// (InstallFolder), executable; trial tries the staged release; then the
// release record (ReleaseRecord) says that version awaits its first real
// start. Nothing in place changes: the program in place stays the one that
// starts, and judges the new release (ROLLBACK.md). Any failure removes what
// was staged and is the problem returned. Names must be plain file names
// among releaseFiles; a target that is a link or not a regular file is
// refused before anything is written, and so is a release while another
// still awaits its first start.
InstallProblem StageRelease(const QString &folder, const QString &version, const QList<AnnouncedFile> &files,
                            const QList<QByteArray> &contents, const QStringList &releaseFiles,
                            const InstallTrial &trial = {});

// The second half, once the pending release has proved itself: a journal
// records the staged files, the record forgets the pending release, and the
// files are moved into place one by one, each replaced file kept under a
// second name of the installer's until the last is in place (a program file
// is never missing). The commit is the moment the last new file is in
// place: a failure before it puts every old file back (or, when even that
// fails, marks the installation for the next start to undo) and is the
// problem returned; a failure after it (clearing away the kept files, a late
// sync) leaves the new release whole, is only logged, and the next start
// clears up. An interruption (a kill, a power cut) is finished or undone at
// the next start by RecoverInterruptedUpdate.
InstallProblem CommitPendingRelease(const QString &folder, const QStringList &releaseFiles);

// The pending release could not prove itself: the record says it is
// refused (so that no check offers it again), then its staged files go.
// Answers the version refused; nothing when none was pending.
QString RefusePendingRelease(const QString &folder, const QStringList &releaseFiles);
