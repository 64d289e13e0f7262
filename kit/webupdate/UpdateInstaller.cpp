// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UpdateInstaller.h"

#include "InstallFolder.h"
#include "ReleaseRecord.h"
#include "SafeFileName.h"
#include "SystemCause.h"
#include "UpdateJournal.h"
#include "UpdateLog.h"
#include "UpdateVersion.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

using Kind = InstallProblem::Kind;

InstallProblem problem(Kind kind, const InstallFolder &folder, const QString &name, int error)
{
    return {kind, folder.filePath(name), SystemCause(error), error};
}

InstallProblem refusal(const InstallFolder &folder, const AnnouncedFile &file, const QByteArray &content,
                       const QStringList &releaseFiles)
{
    if (!IsSafeUpdateFileName(file.name) || !releaseFiles.contains(file.name))
        return {Kind::NotAllowed, file.name, Message::Verbatim(QStringLiteral("it is not a file of the program"))};
    if (content.size() != file.size)
        return {Kind::NotAllowed, file.name, Message::Verbatim(QStringLiteral("it is not of its announced size"))};
    if (folder.exists(file.name) && !folder.regularFileMode(file.name))
        return {Kind::NotRegularFile, folder.filePath(file.name),
                Message::Verbatim(QStringLiteral("it is not a regular file"))};
    return {};
}

// Every file the installer writes is a program: it keeps the permissions of
// the file it replaces, and may be run by whoever may read it.
std::optional<unsigned> programMode(std::optional<unsigned> oldMode)
{
    if (!oldMode)
        return std::nullopt; // what the umask allows of rwxrwxrwx
    return *oldMode | ((*oldMode & 0444) >> 2);
}

// Before the journal is in place nothing was replaced: what was staged
// goes (a journal renamed in whose sync failed included, staged files
// first, so that an interruption still finds it undone).
void removeStaged(const InstallFolder &folder, const QList<AnnouncedFile> &files)
{
    for (const AnnouncedFile &file : files)
        folder.remove(InstallFolder::staged(file.name));
    folder.remove(InstallFolder::staged(InstallFolder::JournalName));
    folder.remove(InstallFolder::JournalName);
    folder.sync();
}

// A failure before the commit: every old file is put back. The undo mark
// goes first, so that should the undo itself fail, the next start undoes
// what is left rather than finish an installation the wizard said was not
// made; where even the mark cannot be written, the installation is carried
// forward instead, so that what is said and what the next start does agree.
InstallProblem giveUp(const InstallFolder &folder, const UpdateJournal &journal, InstallProblem failure)
{
    qCWarning(lcWebUpdate).noquote() << failure.toString() << "- the update is undone";
    int marked = folder.writeNew(InstallFolder::UndoMarkName, {}, 0600u);
    if (marked == 0)
        marked = folder.sync();
    const InstallStepError undo = CompleteInstall(folder, journal, InstallDirection::Back);
    if (!undo)
        return failure;
    if (marked == 0) {
        qCCritical(lcWebUpdate).noquote() << "undoing the update failed too, at" << folder.filePath(undo.file) << "-"
                                          << SystemCause(undo.error).english() << "- the next start undoes it";
        return failure;
    }
    if (!MoveIntoPlace(folder, journal, InstallDirection::Forward)) {
        qCCritical(lcWebUpdate).noquote() << "the update could not be undone, at" << folder.filePath(undo.file) << "-"
                                          << SystemCause(undo.error).english() << "- so it was completed instead";
        return {};
    }
    qCCritical(lcWebUpdate).noquote() << "the update can be neither undone nor completed now, at"
                                      << folder.filePath(undo.file) << "-" << SystemCause(undo.error).english()
                                      << "- the next start finishes or undoes it";
    return failure;
}

// Writes the journal whole, or not at all: staged, synced, then renamed.
int writeJournal(const InstallFolder &folder, const UpdateJournal &journal)
{
    const QString staged = InstallFolder::staged(InstallFolder::JournalName);
    folder.remove(staged);
    if (const int error = folder.writeNew(staged, journal.toBytes(), 0600u))
        return error;
    return folder.rename(staged, InstallFolder::JournalName);
}

// Writes and syncs every file beside its target, and tries the staged
// release.
InstallProblem stage(const InstallFolder &folder, const QList<AnnouncedFile> &files, const QList<QByteArray> &contents,
                     const InstallTrial &trial)
{
    for (qsizetype n = 0; n < files.size(); ++n) {
        const QString &name = files[n].name;
        const auto mode = programMode(folder.regularFileMode(name));
        if (const int error = folder.writeNew(InstallFolder::staged(name), contents[n], mode))
            return problem(Kind::CannotWrite, folder, name, error);
    }
    if (const int error = folder.sync())
        return problem(Kind::CannotWrite, folder, {}, error);
    if (trial) {
        QStringList staged;
        for (const AnnouncedFile &file : files)
            staged << file.name;
        if (InstallProblem refused = trial(folder.path(), staged))
            return refused;
    }
    return {};
}

// What the staged release replaces, read back from the staged files
// themselves: what the journal says after an interruption is what lies
// there.
std::optional<UpdateJournal> stagedJournal(const InstallFolder &folder, const QStringList &releaseFiles)
{
    UpdateJournal journal;
    for (const QString &name : releaseFiles) {
        const QString staged = InstallFolder::staged(name);
        if (!folder.exists(staged))
            continue;
        const auto bytes = folder.read(staged);
        if (!bytes)
            return std::nullopt;
        journal.entries << UpdateJournal::Entry{name, folder.regularFileMode(name).has_value(),
                                                QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256)};
    }
    return journal;
}

} // namespace

QString InstallProblem::toString() const
{
    switch (kind) {
    case Kind::None: return QStringLiteral("installed");
    case Kind::NotAllowed:
    case Kind::NotRegularFile: return QStringLiteral("%1 was refused: %2").arg(file, cause.english());
    case Kind::ModuleFails: return QStringLiteral("the new %1 does not work: %2").arg(file, cause.english());
    case Kind::CannotWrite: return QStringLiteral("%1 could not be written: %2").arg(file, cause.english());
    case Kind::CannotReplace: return QStringLiteral("%1 could not be replaced: %2").arg(file, cause.english());
    case Kind::TrialFailed: return QStringLiteral("the new %1 %2").arg(file, TrialOutcomeText(trial));
    case Kind::Cancelled:
        return QStringLiteral("the installation was cancelled during the trial start of %1").arg(file);
    case Kind::AwaitsStart: return QStringLiteral("nothing was installed: %1 of %2").arg(cause.english(), file);
    }
    return cause.english();
}

InstallProblem StageRelease(const QString &path, const QString &version, const QList<AnnouncedFile> &files,
                            const QList<QByteArray> &contents, const QStringList &releaseFiles,
                            const InstallTrial &trial)
{
    const InstallFolder folder(path);
    InstallProblem result;
    if (files.isEmpty() || files.size() != contents.size() || !QFileInfo(path).isDir())
        result = {Kind::CannotWrite, path, Message::Verbatim(QStringLiteral("there is nothing to install into it"))};
    for (qsizetype n = 0; !result && n < files.size(); ++n)
        result = refusal(folder, files[n], contents[n], releaseFiles);
    // A record that cannot be read holds nothing worth keeping: it is
    // written anew.
    ReleaseRecord record = ReleaseRecord::read(folder).value_or(ReleaseRecord());
    if (!result && !record.pending.isEmpty())
        result = {Kind::AwaitsStart, folder.filePath(InstallFolder::staged(QStringLiteral("quillora"))),
                  Message::Verbatim(QStringLiteral("version %1 awaits its first start").arg(record.pending))};
    // An interruption of an earlier installation is dealt with first, and
    // whatever it left is cleared away.
    if (!result)
        if (const Result<> recovered = RecoverInterruptedUpdate(path, releaseFiles); !recovered)
            result = {Kind::CannotWrite, path, recovered.error()};
    if (!result) {
        result = stage(folder, files, contents, trial);
        record.pending = version;
        record.tries = 0;
        if (!result)
            if (const int error = record.write(folder))
                result = problem(Kind::CannotWrite, folder, ReleaseRecord::FileName, error);
        if (result)
            removeStaged(folder, files);
    }
    if (result)
        qCWarning(lcWebUpdate).noquote() << "the update was not installed:" << result.toString();
    else
        qCInfo(lcWebUpdate).noquote() << "version" << version << "was installed into" << path << "-" << files.size()
                                      << "files - it takes the place of the running one once it has started";
    return result;
}

InstallProblem CommitPendingRelease(const QString &path, const QStringList &releaseFiles)
{
    const InstallFolder folder(path);
    auto record = ReleaseRecord::read(folder);
    const auto journal = stagedJournal(folder, releaseFiles);
    if (!record || record->pending.isEmpty() || !journal)
        return {Kind::CannotReplace, folder.filePath(ReleaseRecord::FileName),
                Message::Verbatim(QStringLiteral("no whole release awaits its place"))};
    if (const int error = writeJournal(folder, *journal)) {
        // Nothing was moved: the release stays pending, for the next start.
        for (const QString &name : {InstallFolder::staged(InstallFolder::JournalName), InstallFolder::JournalName})
            folder.remove(name);
        folder.sync();
        return problem(Kind::CannotWrite, folder, InstallFolder::JournalName, error);
    }
    // From here on the journal says what to do after an interruption; the
    // record's pending line would only be dropped by the next start.
    const QString version = std::exchange(record->pending, QString());
    record->tries = 0;
    if (const int error = record->write(folder))
        qCWarning(lcWebUpdate).noquote() << folder.filePath(ReleaseRecord::FileName)
                                         << "could not be written:" << SystemCause(error).english()
                                         << "- the next start does it";
    if (const InstallStepError failed = MoveIntoPlace(folder, *journal, InstallDirection::Forward))
        return giveUp(folder, *journal, problem(Kind::CannotReplace, folder, failed.file, failed.error));
    // The commit: every new file is in place. What is left only clears away
    // the installer's own files, and the next start finishes it when it fails.
    if (const InstallStepError left = ClearInstall(folder, *journal))
        qCWarning(lcWebUpdate).noquote() << "the update is installed, but" << folder.filePath(left.file)
                                         << "could not be cleared away:" << SystemCause(left.error).english()
                                         << "- the next start clears it away";
    qCInfo(lcWebUpdate).noquote() << "version" << version << "started and is now installed in" << path;
    return {};
}

QString RefusePendingRelease(const QString &path, const QStringList &releaseFiles)
{
    const InstallFolder folder(path);
    auto record = ReleaseRecord::read(folder);
    if (!record || record->pending.isEmpty())
        return {};
    // The newest release that failed here: no version up to it is offered.
    const QString version = std::exchange(record->pending, QString());
    const auto refused = UpdateVersion::parse(record->refused);
    if (!refused || *refused < *UpdateVersion::parse(version))
        record->refused = version;
    record->tries = 0;
    // The refusal is written first: an interruption after it leaves only
    // staged files that no record names, which the next start removes.
    if (const int error = record->write(folder)) {
        qCCritical(lcWebUpdate).noquote()
            << folder.filePath(ReleaseRecord::FileName) << "could not be written:" << SystemCause(error).english()
            << "- the next start refuses version" << version << "again";
        return version;
    }
    for (const QString &name : releaseFiles)
        if (const int error = folder.remove(InstallFolder::staged(name)))
            qCWarning(lcWebUpdate).noquote()
                << folder.filePath(InstallFolder::staged(name))
                << "could not be removed:" << SystemCause(error).english() << "- the next start removes it";
    folder.sync();
    qCWarning(lcWebUpdate).noquote() << "version" << version << "was refused and removed from" << path;
    return version;
}
