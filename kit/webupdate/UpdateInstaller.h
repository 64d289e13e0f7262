// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "ControlFile.h"
#include "Message.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Why an update was not installed. Whatever the reason, the folder holds
// every program file as it was before.
struct InstallProblem
{
    enum class Kind {
        None,
        NotAllowed,     // a name that is not one of the program's files
        NotRegularFile, // the target is a link, a folder or some other thing
        ModuleFails,    // a new module does not load or serve its interface
        CannotWrite,    // a new file could not be written beside its target
        CannotReplace,  // a file could not be replaced (the others were put back)
    };
    Kind kind = Kind::None;
    QString file;  // the file concerned, a full path
    Message cause; // chosen by the system's error number or the module check
    int error = 0; // the system's error number, when it gave one

    explicit operator bool() const { return kind != Kind::None; }
    // One sentence, for the log.
    QString toString() const;
};

// Checks a staged file before anything is replaced: empty when it may be
// installed as name, otherwise why not.
using InstallFileCheck = std::function<Message(const QString &name, const QString &path)>;

// Installs verified update files into folder, all of them or none. Each new
// file is written and synced beside its target under the installer's own
// name (InstallFolder), executable; then check tries each one; then a
// journal records the installation, and the files are moved into place one
// by one, each replaced file kept under a second name of the installer's
// until the last is in place (a program file is never missing). A failure undoes what was done; an interruption (a kill, a
// power cut) is finished or undone at the next start by
// RecoverInterruptedUpdate. Names must be plain file names among
// releaseFiles; a target that is a link or not a regular file is refused
// before anything is written.
InstallProblem InstallUpdateFiles(const QString &folder, const QList<AnnouncedFile> &files,
                                  const QList<QByteArray> &contents, const QStringList &releaseFiles,
                                  const InstallFileCheck &check = {});
