// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "SystemCause.h"

#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace {

struct KnownCause
{
    int error;
    const char *english; // the row's English cell, the system's own words
};

// The causes the program can meet when it reads and writes its files.
constexpr KnownCause KnownCauses[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("Quillora", "No space left on device")},
    {EACCES, QT_TRANSLATE_NOOP("Quillora", "Permission denied")},
    {EPERM, QT_TRANSLATE_NOOP("Quillora", "Operation not permitted")},
    {EROFS, QT_TRANSLATE_NOOP("Quillora", "Read-only file system")},
    {EDQUOT, QT_TRANSLATE_NOOP("Quillora", "Disk quota exceeded")},
    {EFBIG, QT_TRANSLATE_NOOP("Quillora", "File too large")},
    {ELOOP, QT_TRANSLATE_NOOP("Quillora", "Too many levels of symbolic links")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("Quillora", "File name too long")},
    {EISDIR, QT_TRANSLATE_NOOP("Quillora", "Is a directory")},
    {ENOTDIR, QT_TRANSLATE_NOOP("Quillora", "Not a directory")},
    {ENOENT, QT_TRANSLATE_NOOP("Quillora", "No such file or directory")},
    {EEXIST, QT_TRANSLATE_NOOP("Quillora", "File exists")},
    {EIO, QT_TRANSLATE_NOOP("Quillora", "Input/output error")},
    {EMFILE, QT_TRANSLATE_NOOP("Quillora", "Too many open files")},
    {ENFILE, QT_TRANSLATE_NOOP("Quillora", "Too many open files in system")},
};

} // namespace

Message SystemCause(int error)
{
    for (const KnownCause &cause : KnownCauses)
        if (cause.error == error)
            return Message(cause.english);
    // strerrordesc_np gives the C library's English text whatever the locale.
    const char *english = ::strerrordesc_np(error);
    return Message("System error %1 (%2)")
        .arg(QString::number(error))
        .arg(english ? QString::fromUtf8(english) : QStringLiteral("unknown"));
}

Message SystemCause(const QFileDevice &file)
{
    const int error = errno;
    if (error != 0 && file.error() != QFileDevice::NoError)
        return SystemCause(error);
    return SystemCause(EIO);
}
