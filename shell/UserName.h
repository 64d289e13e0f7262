// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

#include <sys/types.h>

// The login name of a user, as the user database gives it; the number when
// the database has no entry for it.
QString UserName(uid_t uid);
