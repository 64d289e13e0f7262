// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "UpdateLog.h"

Q_LOGGING_CATEGORY(lcWebUpdate, "quillora.update", QtInfoMsg)
