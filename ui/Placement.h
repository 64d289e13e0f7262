// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

class QWidget;

// Places a top-level window, frame included, at the centre of the desktop,
// or at its top-left corner when the window is larger; a window not yet
// shown is placed again once the window manager has framed it.
void CentreOnDesktop(QWidget *window);
