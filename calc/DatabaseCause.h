// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Message.h"

class QSqlError;

// The cause of a failed statement on the working database, chosen by
// SQLite's result code: a row of the message table such as "database disk
// image is malformed". A code without a row gives "database error (%1)" with
// SQLite's own English words; Qt's (translated) words are never used.
Message DatabaseCause(const QSqlError &error);
