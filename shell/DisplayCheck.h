// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

#include <QString>

#include <functional>

// Whether the window system the program would show its window on can be
// reached at all, asked before the application object exists: without a
// display Qt gives up with an abort and a page of advice.

// Fails, saying why, when no display can be reached for the platform named
// by -platform (empty: the one QT_QPA_PLATFORM or Qt's default gives).
// Platforms other than X11 and Wayland (offscreen, VNC, a framebuffer) are
// left to Qt.
[[nodiscard]] Result<> CheckDisplay(const QString &platformArgument);

// While it lives (around the application object's creation), a fatal error
// of Qt (a display that is named but does not answer, a platform plugin that
// is not installed) ends the program with exit code 1 and the one line
// "<lineStart()> (<the display variables in effect>)" on standard error, in
// place of Qt's page of advice and its abort. Qt's other messages are passed
// on when it ends. lineStart is called only then: translating it reads the
// whole message table, which a start that opens its display never needs.
class DisplayFailureExit
{
public:
    explicit DisplayFailureExit(std::function<QString()> lineStart);
    ~DisplayFailureExit();
    DisplayFailureExit(const DisplayFailureExit &) = delete;
    DisplayFailureExit &operator=(const DisplayFailureExit &) = delete;
};
