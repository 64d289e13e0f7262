// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "InstallFolder.h"
#include "Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What an installation under way replaces. It is written and synced once
// every new file lies staged beside its target, before the first target is
// touched, and removed once the installation is complete; while it exists,
// the folder may hold some files old and some new, and only
// CompleteInstall may run there.
struct UpdateJournal
{
    struct Entry
    {
        QString name;
        bool existed = false; // whether there was a file to replace
        QByteArray sha256;    // of the new file
    };
    QList<Entry> entries;

    QByteArray toBytes() const;
    static std::optional<UpdateJournal> parse(const QByteArray &bytes);
};

// A step that failed: the file it was about and the system's error number.
struct InstallStepError
{
    QString file;
    int error = 0;
    explicit operator bool() const { return error != 0; }
};

enum class InstallDirection { Forward, Back };

// Carries the journal's installation to one end, every file new (Forward)
// or every file as it was (Back), whichever step it had reached. A failing
// step stops it with the journal kept, so that a later attempt goes on from
// there.
InstallStepError MoveIntoPlace(const InstallFolder &folder, const UpdateJournal &journal, InstallDirection direction);
// Once every file is at one end: removes the installer's own files, then the
// journal and, last, the mark that the installation was to be undone.
InstallStepError ClearInstall(const InstallFolder &folder, const UpdateJournal &journal);
// Both, one after the other.
InstallStepError CompleteInstall(const InstallFolder &folder, const UpdateJournal &journal, InstallDirection direction);

// Run at every start before anything else: an installation that was
// interrupted (a kill, a power cut) is finished when every new file is in
// place or staged and whole, and undone otherwise; one that the installer
// had given up (its undo mark beside the journal) is undone; one that had
// passed its commit is finished; files left by an installation that never
// reached its journal are removed. Fails, saying why in one sentence, when the
// folder is not in order now.
[[nodiscard]] Result<> RecoverInterruptedUpdate(const QString &folder, const QStringList &releaseFiles);
