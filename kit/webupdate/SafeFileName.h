// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

// Whether a file name that came from the update server may name a file of
// the installation folder: a plain name of 1 to 100 characters from
// A-Z a-z 0-9 . _ + -, not beginning with '.' or '-'. No separators, no
// "..", nothing absolute, so it can only ever name an entry directly inside
// the folder it is joined to.
bool IsSafeUpdateFileName(const QString &name);
