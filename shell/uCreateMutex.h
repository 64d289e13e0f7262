#pragma once

#include <QString>

// Warns about a second running copy. The guard is a lock file named after the
// guard's name in the user's runtime folder; the system releases the lock
// when the holding process ends, however it ends.
class SingleInstanceGuard
{
public:
    static inline const QString MutexName = QStringLiteral("ANY UNIQUE NAME YOU WANT");
    static inline const QString RunningNotice = QStringLiteral("YOUR APPLICATION is running already!");

    explicit SingleInstanceGuard(const QString &name = MutexName);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard &) = delete;
    SingleInstanceGuard &operator=(const SingleInstanceGuard &) = delete;

    // True when another copy already held the guard.
    bool alreadyExisted() const { return m_alreadyExisted; }

private:
    int m_fd = -1;
    bool m_alreadyExisted = false;
};
