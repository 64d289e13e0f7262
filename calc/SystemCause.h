// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Message.h"

class QSqlError;

// The operating system's cause of a failure (an errno value), such as "No
// space left on device": in the active language where the message table has
// a row for it, in the system's own words otherwise; in English in the logs.
Message SystemCause(int error);
// The same for a cause the system or Qt has already written out, as
// QFile::errorString() does.
Message SystemCause(const QString &systemText);
// The cause of a failed statement on the working database.
Message DatabaseCause(const QSqlError &error);
