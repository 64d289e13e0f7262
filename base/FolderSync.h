// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

// Makes the entries of a folder durable: a file created, renamed, linked or
// removed in it survives a power cut only once its folder is synced. Every
// create and rename the program relies on goes through this one policy.
// Answers 0 when done (or when the file system cannot sync a folder at all,
// see the definition), otherwise the error number of the open or the sync.
[[nodiscard]] int SyncFolder(const QString &folder);

// The same for the folder that holds path (a file or a folder).
[[nodiscard]] int SyncParentFolder(const QString &path);
