// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QLoggingCategory>

// The program's log categories. Information and above are on by default;
// QT_LOGGING_RULES="quillora.*.debug=true" shows everything. No message
// carries the cipher password.
Q_DECLARE_LOGGING_CATEGORY(lcStart)    // quillora.start: the start and the end
Q_DECLARE_LOGGING_CATEGORY(lcFiles)    // quillora.files: layout, working folder, protected files
Q_DECLARE_LOGGING_CATEGORY(lcDatabase) // quillora.db: the working database
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)   // quillora.update: the update check
Q_DECLARE_LOGGING_CATEGORY(lcReport)   // quillora.report: failures shown in an error box
