// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

// Warns about a second running copy. The guard holds two locks, and another
// copy holding either means "already running": a lock file named after the
// guard's name in the user's runtime folder (every copy of the session), and
// a lock on the folder that holds the working folder (every copy that would
// share it, whoever runs it and from whatever session). The system releases
// both when the holding process ends, however it ends. Taking them creates
// no file beside the program.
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

private:
    void lock(int fd);

    int m_sessionFd = -1;
    int m_folderFd = -1;
    bool m_alreadyExisted = false;
};
