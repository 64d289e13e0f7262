// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "FolderLock.h"

#include <QString>

// Warns about a second running copy. The guard holds two locks, and another
// copy holding either means "already running": a lock file named after the
// guard's name in the user's runtime folder (every copy of the session), and
// the lock of the folder that holds the user's files (every copy, and the
// companion tool, that would write them, from whatever session; see
// FolderLock). The folder must exist before the guard is taken, so that the
// very first start is guarded too. The system releases both when the holding
// process ends, however it ends.
class SingleInstanceGuard
{
public:
    static inline const QString MutexName = QStringLiteral("ANY UNIQUE NAME YOU WANT");
    static inline const QString RunningNotice = QStringLiteral("YOUR APPLICATION is running already!");

    explicit SingleInstanceGuard(const QString &dataFolder, const QString &name = MutexName);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard &) = delete;
    SingleInstanceGuard &operator=(const SingleInstanceGuard &) = delete;

    // True when another copy already held the guard.
    bool alreadyExisted() const { return m_alreadyExisted; }
    // A sentence naming the folder's lock file when it cannot be used (a
    // link, another user's file): the program must not run on the folder.
    [[nodiscard]] Result<> usable() const { return m_folderLock.usable(); }

private:
    int m_sessionFd = -1;
    FolderLock m_folderLock;
    bool m_alreadyExisted = false;
};
