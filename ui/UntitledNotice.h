// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

// Shows text in a plain message box with one OK button, no icon and an
// empty title, and returns when it is closed.
void ShowUntitledNotice(const QString &text);
