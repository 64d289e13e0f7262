// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>

// Replaces one file whole or not at all. The new content goes into a
// temporary file beside the destination; commit() checks that every byte
// reached the disk, renames the temporary file over the destination and
// syncs the folder, so that neither a full disk nor a crash nor a power loss
// can leave an empty or cut-off file. Until commit() succeeds the destination
// keeps its old content byte for byte.
//
// A working copy (Durability::WorkingCopy: a file of the working folder,
// thrown away after any end that is not normal, whose protected original is
// deciphered anew at the next start) is replaced whole in the same way but
// not synced: a sync would guard nothing, and costs a wait on the disk.
//
// The destination is never followed: an existing destination must be a
// regular file (not a link, folder or device). It keeps its permission bits
// and its owner (a replacement that cannot keep the owner fails); a new file
// is private to the user (0600).
class FileReplacement
{
public:
    enum class Durability { Synced, WorkingCopy };

    explicit FileReplacement(const QString &destination, Durability durability = Durability::Synced);
    ~FileReplacement(); // removes the temporary file of an unfinished replacement
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Each fails with the system's cause; the temporary file is gone then.
    [[nodiscard]] Result<> open();
    [[nodiscard]] Result<> write(const char *data, qint64 size);
    [[nodiscard]] Result<> commit();

    // Removes the temporary files that replacements of destination left
    // when their process was killed: only names of the replacement's own
    // pattern, never another file that begins with the destination's name.
    static void removeLeftovers(const QString &destination);

private:
    Failure fail(int error);
    void discard();

    QByteArray m_destination;
    QByteArray m_temporary;
    int m_fd = -1;
    Durability m_durability;
};
