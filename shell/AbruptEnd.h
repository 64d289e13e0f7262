// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <functional>

// Runs the close steps when the process ends without coming back to the
// start sequence: a library that calls exit() (Qt does so when the
// connection to the X server or the Wayland compositor breaks, that is when
// the display goes away), an exception that nobody catches, or qFatal()
// (after its message, before it aborts). While an
// object lives, its steps are the ones that run, at most once, on the thread
// that made it; the one made before it takes over again when it goes. The
// steps must show nothing (no window can be shown then) and should log what
// fails. SIGKILL, a crash signal (SIGSEGV, or SIGABRT not raised by
// qFatal: no code of the program's can safely run then) and a power cut end
// the program without them; the next start removes the plain copies left.
class CloseStepsAtAbruptEnd
{
public:
    explicit CloseStepsAtAbruptEnd(std::function<void()> steps);
    ~CloseStepsAtAbruptEnd();
    CloseStepsAtAbruptEnd(const CloseStepsAtAbruptEnd &) = delete;
    CloseStepsAtAbruptEnd &operator=(const CloseStepsAtAbruptEnd &) = delete;

private:
    std::function<void()> m_steps;
    CloseStepsAtAbruptEnd *m_previous;
    void (*m_previousTerminate)();
};
