// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

class QWidget;

// Places a top-level window, frame included, at the centre of the desktop;
// a window not yet shown is centred again once the window manager has
// framed it.
void CentreOnDesktop(QWidget *window);
