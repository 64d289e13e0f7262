// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

#include <QString>
#include <QStringList>

// The working folder holds the plain working copies, so it must be the
// user's own and private, and the program never follows a link at it or in
// it: a planted link would otherwise let the plain copies be written, and
// later removed, somewhere else.

// Creates the folder with mode 0700, or takes an existing one when it is a
// real folder (not a link) owned by the user, making it private again. What
// an interrupted run left in it is unlinked (files and links, never followed;
// folders stay). Fails with one sentence naming the folder; nothing outside
// the folder has then been touched.
[[nodiscard]] Result<> PrepareWorkFolder(const QString &folder);

// Unlinks the named files of the folder, never following them, then removes
// the folder if that left it empty. Anything else in it stays, and so does
// the folder.
void RemoveWorkFolder(const QString &folder, const QStringList &fileNames);
