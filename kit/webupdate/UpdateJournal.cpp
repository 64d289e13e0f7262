// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UpdateJournal.h"

#include "ReleaseRecord.h"
#include "SafeFileName.h"
#include "SystemCause.h"
#include "UpdateLog.h"

#include <QCryptographicHash>
#include <QSet>

namespace {

const QByteArray Heading = "quillora update journal 1";

InstallStepError failed(const QString &file, int error)
{
    return {file, error};
}

InstallStepError forward(const InstallFolder &folder, const UpdateJournal::Entry &entry)
{
    const QString staged = InstallFolder::staged(entry.name);
    if (!folder.exists(staged))
        return {}; // already in place
    // The old file is kept, under a second name, until every new one is in
    // place; the new one then replaces it in one step, so that the program
    // is never missing, not even for a moment.
    if (entry.existed && folder.exists(entry.name) && !folder.exists(InstallFolder::kept(entry.name)))
        if (const int error = folder.keep(entry.name, InstallFolder::kept(entry.name)))
            return failed(entry.name, error);
    if (const int error = folder.rename(staged, entry.name))
        return failed(entry.name, error);
    return {};
}

InstallStepError back(const InstallFolder &folder, const UpdateJournal::Entry &entry)
{
    const QString staged = InstallFolder::staged(entry.name);
    const QString kept = InstallFolder::kept(entry.name);
    if (entry.existed) {
        if (folder.exists(kept))
            if (const int error = folder.rename(kept, entry.name))
                return failed(entry.name, error);
    } else if (!folder.exists(staged)) {
        // The new file had been moved into a place that was empty before.
        if (const int error = folder.remove(entry.name))
            return failed(entry.name, error);
    }
    if (const int error = folder.remove(staged))
        return failed(staged, error);
    return {};
}

bool isWhole(const InstallFolder &folder, const UpdateJournal::Entry &entry)
{
    const QString staged = InstallFolder::staged(entry.name);
    const auto bytes = folder.read(folder.exists(staged) ? staged : entry.name);
    return bytes && QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256) == entry.sha256;
}

} // namespace

QByteArray UpdateJournal::toBytes() const
{
    QByteArray text = Heading + '\n';
    for (const Entry &entry : entries)
        text += "file " + entry.name.toUtf8() + ' ' + (entry.existed ? "replaces" : "new") + ' ' + entry.sha256.toHex()
            + '\n';
    return text + "end\n";
}

std::optional<UpdateJournal> UpdateJournal::parse(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // Only a journal written whole is believed: heading, entries, end.
    if (lines.size() < 3 || lines.takeFirst() != Heading || lines.takeLast() != "" || lines.takeLast() != "end")
        return std::nullopt;
    UpdateJournal journal;
    QSet<QString> names;
    for (const QByteArray &line : std::as_const(lines)) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 4 || fields[0] != "file" || (fields[2] != "replaces" && fields[2] != "new"))
            return std::nullopt;
        Entry entry{QString::fromUtf8(fields[1]), fields[2] == "replaces", QByteArray::fromHex(fields[3])};
        if (!IsSafeUpdateFileName(entry.name) || names.contains(entry.name)
            || entry.sha256.size() != QCryptographicHash::hashLength(QCryptographicHash::Sha256))
            return std::nullopt;
        names.insert(entry.name);
        journal.entries << entry;
    }
    return journal;
}

InstallStepError MoveIntoPlace(const InstallFolder &folder, const UpdateJournal &journal, InstallDirection direction)
{
    for (const UpdateJournal::Entry &entry : journal.entries)
        if (const InstallStepError error = direction == InstallDirection::Forward ? forward(folder, entry)
                                                                                  : back(folder, entry))
            return error;
    return {};
}

InstallStepError ClearInstall(const InstallFolder &folder, const UpdateJournal &journal)
{
    for (const UpdateJournal::Entry &entry : journal.entries)
        for (const QString &leftover : {InstallFolder::kept(entry.name), InstallFolder::copying(entry.name)})
            if (const int error = folder.remove(leftover))
                return failed(leftover, error);
    if (const int error = folder.sync())
        return failed(folder.path(), error);
    for (const QString &name : {InstallFolder::JournalName, InstallFolder::UndoMarkName})
        if (const int error = folder.remove(name))
            return failed(name, error);
    if (const int error = folder.sync())
        return failed(folder.path(), error);
    return {};
}

InstallStepError CompleteInstall(const InstallFolder &folder, const UpdateJournal &journal, InstallDirection direction)
{
    if (const InstallStepError error = MoveIntoPlace(folder, journal, direction))
        return error;
    return ClearInstall(folder, journal);
}

// Shown in the start's box, in the active language (the log keeps English).
Result<> RecoverInterruptedUpdate(const QString &path, const QStringList &releaseFiles)
{
    const InstallFolder folder(path);
    auto record = ReleaseRecord::read(folder);
    if (!folder.exists(InstallFolder::JournalName)) {
        // An installation that stopped before its journal changed no
        // target: what it staged goes, unless the record names it as the
        // release that awaits its first start.
        const bool pending = record && !record->pending.isEmpty()
            && std::any_of(releaseFiles.begin(), releaseFiles.end(),
                           [&](const QString &name) { return folder.exists(InstallFolder::staged(name)); });
        // A pending release whose files are gone (an installation that
        // failed after naming it) is none.
        if (record && !record->pending.isEmpty() && !pending) {
            record->pending.clear();
            record->tries = 0;
            if (const int error = record->write(folder))
                return Failure(Message("\"%1\" cannot be changed: %2")
                                   .arg(folder.filePath(ReleaseRecord::FileName))
                                   .arg(SystemCause(error)));
        }
        QStringList leftovers{InstallFolder::staged(InstallFolder::JournalName),
                              InstallFolder::staged(ReleaseRecord::FileName), InstallFolder::UndoMarkName};
        for (const QString &name : releaseFiles) {
            if (!pending)
                leftovers << InstallFolder::staged(name);
            leftovers << InstallFolder::kept(name) << InstallFolder::copying(name);
        }
        for (const QString &leftover : std::as_const(leftovers))
            if (const int error = folder.remove(leftover))
                return Failure(
                    Message("\"%1\" cannot be removed: %2").arg(folder.filePath(leftover)).arg(SystemCause(error)));
        return {};
    }
    const QString journalPath = folder.filePath(InstallFolder::JournalName);
    const auto bytes = folder.read(InstallFolder::JournalName);
    const auto journal = bytes ? UpdateJournal::parse(*bytes) : std::nullopt;
    if (!journal
        || !std::all_of(journal->entries.begin(), journal->entries.end(),
                        [&](const UpdateJournal::Entry &entry) { return releaseFiles.contains(entry.name); }))
        return Failure(Message("the update journal \"%1\" is damaged; the program files may be partly old and "
                               "partly new")
                           .arg(journalPath));
    // The installer marks an installation it gave up before its commit, so
    // that no start finishes what the wizard said was not installed.
    const bool whole = !folder.exists(InstallFolder::UndoMarkName)
        && std::all_of(journal->entries.begin(), journal->entries.end(),
                       [&](const UpdateJournal::Entry &entry) { return isWhole(folder, entry); });
    const InstallDirection direction = whole ? InstallDirection::Forward : InstallDirection::Back;
    // A journal is written only once the pending release has proved itself
    // (or was never pending): the record no longer names it.
    if (record && !record->pending.isEmpty()) {
        record->pending.clear();
        record->tries = 0;
        if (const int error = record->write(folder))
            return Failure(Message("\"%1\" cannot be changed: %2")
                               .arg(folder.filePath(ReleaseRecord::FileName))
                               .arg(SystemCause(error)));
    }
    qCWarning(lcWebUpdate).noquote() << "an interrupted update in" << path << "is" << (whole ? "finished" : "undone");
    if (const InstallStepError error = CompleteInstall(folder, *journal, direction))
        return Failure(
            Message("\"%1\" cannot be changed: %2").arg(folder.filePath(error.file)).arg(SystemCause(error.error)));
    return {};
}
