// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

// Applies a visual style held among the program's resources by its name,
// together with the light palette it is drawn for, whatever the desktop's.
// Returns false when no style of that name exists.
bool ApplyVisualStyle(const QString &name);

// Makes the window fonts the program is designed with (Tahoma, MS Sans
// Serif) known where the system has them in a folder of its own, names the
// face that stands in for them where it does not, and makes the window font
// (Tahoma, 11 pixels) the default of every control.
void LoadDesignFonts();
