// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QLoggingCategory>

// quillora.update: every answer of the update check, every refusal and
// every failure of a fetch or an installation, with its reason.
Q_DECLARE_LOGGING_CATEGORY(lcWebUpdate)
