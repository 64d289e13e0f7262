// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

class QString;
struct AppPaths;

// The installed layout keeps each user's files in that user's data folder.
// Makes the folder ready: creates it when missing, checks that it can be
// written, and makes the protected database from the shipped empty one when
// the user has none yet (the first start). Throws MessageFailure naming
// the folder or file that failed; no file of the user is touched then. Does
// nothing in the portable layout.
void PrepareUserFolder(const AppPaths &paths, const QString &password);
