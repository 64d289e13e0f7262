// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

class QWidget;

// Where top-level windows open. A window larger than its screen (a large
// scale factor on a small screen) keeps its top-left part, title bar and
// menu, on it. A window not yet shown is placed again once the window
// manager has framed it, its frame counted.

// Places the window at the centre of the desktop.
void CentreOnDesktop(QWidget *window);

// Keeps the window at the position it was given (a stored one), moved only
// as far as its whole frame needs to lie on the screen that holds that
// position; centred when no screen holds it now.
void KeepOnItsScreen(QWidget *window);
