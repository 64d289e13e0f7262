// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

#include <QString>

// The lock that keeps two writers away from one folder's protected files:
// the file ".quillora.lock" in the folder, made private (0600) to the user
// who runs the program. Only someone who may write that file can hold the
// lock, so a user who can merely read the folder can never stop the owner's
// start. The system releases the lock when the holder ends, however it ends.
// Taking it never waits.
class FolderLock
{
public:
    static inline const QString FileName = QStringLiteral(".quillora.lock");

    enum class State {
        Taken,       // this process holds the lock
        Held,        // another process holds it
        NotWritable, // the folder cannot be written: there is nothing to guard
        Unusable,    // the lock file is not one the user may use; usable() says why
    };

    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    State state() const { return m_state; }
    // Fails with one sentence naming the lock file when state() is Unusable.
    [[nodiscard]] Result<> usable() const;

private:
    State open(const QString &path);

    int m_fd = -1;
    State m_state = State::Unusable;
    Message m_problem;
};
