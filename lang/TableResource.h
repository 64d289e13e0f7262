// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "TableBuilder.h"

// Loads the translation table shipped for a window (":/lang/<window>.sil"
// with its extended entries ":/lang/<window>.ext"). What could be read is
// returned with the problems met, so that a damaged table still translates
// what it can and the window keeps the rest of its texts.
TableReadResult LoadTranslationTable(const QString &windowClass);
