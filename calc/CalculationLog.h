// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The calculation log "collatz.txt": four Windows-1252 lines, CR LF ended,
// appended per calculation; never read, never rotated. Only a regular file
// of the user who runs the program is written, never through a link; the
// date and time are written with the ASCII digits whatever the locale.

// Makes sure the log file exists (an empty private one, 0600, is created
// when it is missing, and its folder synced). Fails when it cannot be
// created or is not a regular file (the message says what it is).
[[nodiscard]] Result<> PrepareLogFile(const QString &path);

// Appends one entry to the existing log and syncs it to the disk. The
// beginning of an entry that a power cut left at the log's end is cut away
// first (the diagnostic log says what went), so that every entry starts on
// its own line. Fails when the log cannot be opened or written (a link, not
// a regular file, another user's, read-only for everyone), and then takes
// back whatever part of the entry was written, so the log holds only whole
// entries. messages is the window's message list (see MessageItem), read
// now, so that the entry is in the active language.
[[nodiscard]] Result<> AppendLogEntry(const QString &path, const QDateTime &startTime, const QString &entryText,
                                      int steps, const QStringList &messages);

// The totals label: "Number of calculations performed:", the step count,
// one carriage return, "The file ... was updated".
QString TotalsText(int steps, const QStringList &messages);
