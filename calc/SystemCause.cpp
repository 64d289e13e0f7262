// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "SystemCause.h"

#include <QSqlError>

#include <cerrno>
#include <cstring>

namespace {

struct KnownCause
{
    int error;
    const char *english; // the system's English words, the row's English cell
};

// The causes the program can meet when it reads and writes its files.
constexpr KnownCause KnownCauses[] = {
    {ENOSPC, "No space left on device"},
    {EACCES, "Permission denied"},
    {EPERM, "Operation not permitted"},
    {EROFS, "Read-only file system"},
    {EDQUOT, "Disk quota exceeded"},
    {EFBIG, "File too large"},
    {ELOOP, "Too many levels of symbolic links"},
    {ENAMETOOLONG, "File name too long"},
    {EISDIR, "Is a directory"},
    {ENOTDIR, "Not a directory"},
    {ENOENT, "No such file or directory"},
    {EEXIST, "File exists"},
    {EIO, "Input/output error"},
    {EMFILE, "Too many open files"},
    {ENFILE, "Too many open files in system"},
};

// SQLite's primary result codes that a full or failing disk gives, with
// SQLite's own English words.
constexpr KnownCause KnownDatabaseCauses[] = {
    {13, "database or disk is full"},     {10, "disk I/O error"},         {8, "attempt to write a readonly database"},
    {14, "unable to open database file"}, {26, "file is not a database"},
};

} // namespace

Message SystemCause(int error)
{
    for (const KnownCause &cause : KnownCauses)
        if (cause.error == error)
            return Message(cause.english);
    return Message::Verbatim(QString::fromLocal8Bit(std::strerror(error)));
}

Message SystemCause(const QString &systemText)
{
    for (const KnownCause &cause : KnownCauses)
        if (systemText == QLatin1String(cause.english)
            || systemText == QString::fromLocal8Bit(std::strerror(cause.error)))
            return Message(cause.english);
    return Message::Verbatim(systemText);
}

Message DatabaseCause(const QSqlError &error)
{
    // Qt gives SQLite's code with some failures only (not with a failed
    // commit); SQLite's own words come with all of them.
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff; // the primary code of an extended one
    for (const KnownCause &cause : KnownDatabaseCauses)
        if ((isNumber && cause.error == code) || error.databaseText() == QLatin1String(cause.english))
            return Message(cause.english);
    return Message::Verbatim(error.text());
}
