// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "LogCategories.h"

Q_LOGGING_CATEGORY(lcStart, "quillora.start", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFiles, "quillora.files", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDatabase, "quillora.db", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUpdate, "quillora.update", QtInfoMsg)
Q_LOGGING_CATEGORY(lcReport, "quillora.report", QtInfoMsg)
