// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <cerrno>

// Keeps errno across work that must not change it. A failed call's cause is
// read from errno after the call, and in between Qt may ask a translator for
// a text; a translator that reads its file on that first question must leave
// errno as the failed call set it.
class KeepErrno
{
public:
    KeepErrno()
        : m_saved(errno)
    {
    }
    ~KeepErrno() { errno = m_saved; }
    KeepErrno(const KeepErrno &) = delete;
    KeepErrno &operator=(const KeepErrno &) = delete;

private:
    int m_saved;
};
