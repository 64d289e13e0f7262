// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "DatabaseCause.h"

#include <QSqlError>

namespace {

struct KnownDatabaseCause
{
    int code;            // SQLite's primary result code
    const char *english; // the row's English cell, SQLite's own words
};

// What a damaged, full, failing or locked database file gives.
constexpr KnownDatabaseCause KnownDatabaseCauses[] = {
    {3, QT_TRANSLATE_NOOP("Quillora", "access permission denied")},
    {5, QT_TRANSLATE_NOOP("Quillora", "database is locked")},
    {6, QT_TRANSLATE_NOOP("Quillora", "database table is locked")},
    {7, QT_TRANSLATE_NOOP("Quillora", "out of memory")},
    {8, QT_TRANSLATE_NOOP("Quillora", "attempt to write a readonly database")},
    {10, QT_TRANSLATE_NOOP("Quillora", "disk I/O error")},
    {11, QT_TRANSLATE_NOOP("Quillora", "database disk image is malformed")},
    {13, QT_TRANSLATE_NOOP("Quillora", "database or disk is full")},
    {14, QT_TRANSLATE_NOOP("Quillora", "unable to open database file")},
    {26, QT_TRANSLATE_NOOP("Quillora", "file is not a database")},
};

} // namespace

Message DatabaseCause(const QSqlError &error)
{
    // Qt gives SQLite's code with some failures only (not with a failed
    // commit); SQLite's own English words come with all of them.
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff; // the primary code of an extended one
    const QString words = error.databaseText();
    for (const KnownDatabaseCause &cause : KnownDatabaseCauses)
        if ((isNumber && cause.code == code) || words == QLatin1String(cause.english))
            return Message(cause.english);
    const QString detail = !words.isEmpty()  ? words
        : !error.nativeErrorCode().isEmpty() ? QStringLiteral("code ") + error.nativeErrorCode()
                                             : QStringLiteral("no details");
    return Message("database error (%1)").arg(detail);
}
