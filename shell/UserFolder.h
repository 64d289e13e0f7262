// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

class QString;
struct AppPaths;

// The folder of the user's files must exist before the single-copy guard is
// taken (the guard's lock lies in it) and must belong to the user who runs
// the program. In the installed layout the folder is created when missing,
// private (0700, as are the folders above it that are missing), and an
// existing one is made private again. In both layouts the folder, the
// protected files and the log must belong to the user; the program never
// works on another user's files (root on a user's, or a user on root's), so
// that no file ever changes owner. Fails with one sentence naming the folder
// or file; nothing is changed then.
[[nodiscard]] Result<> ClaimDataFolder(const AppPaths &paths);

// The installed layout keeps each user's files in that user's data folder.
// Makes the folder ready: checks that it can be written, and makes the
// protected database from the shipped empty one when the user has none yet
// (the first start). Fails naming the folder or file that failed; no file of
// the user is touched then. Does nothing in the portable layout.
[[nodiscard]] Result<> PrepareUserFolder(const AppPaths &paths, const QString &password);
