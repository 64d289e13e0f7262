// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "AbruptEnd.h"

#include "LogCategories.h"

#include <QMessageLogger>

#include <cstdlib>
#include <exception>
#include <thread>

namespace {

CloseStepsAtAbruptEnd *armed = nullptr;
std::function<void()> *armedSteps = nullptr;
std::thread::id armedThread;
void (*outerTerminate)() = nullptr;

void runArmedSteps(const char *why)
{
    // Once, and only on the thread that owns the files: another thread's
    // exit() would race the one that works on them.
    if (!armedSteps || std::this_thread::get_id() != armedThread)
        return;
    std::function<void()> steps = std::move(*armedSteps);
    armedSteps = nullptr;
    armed = nullptr;
    qCWarning(lcStart) << "the program is ending" << why << "- the close steps run";
    try {
        steps();
    } catch (...) {
        qCCritical(lcStart) << "the close steps failed at an abrupt end";
    }
}

extern "C" void onExit()
{
    runArmedSteps("through exit()");
}

// qFatal() (Qt's own, or one of a library's) aborts the program once its
// message is out. The message goes through here first, in ordinary context
// on the thread that called qFatal, so the close steps can still run.
QtMessageHandler previousMessageHandler = nullptr;

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    previousMessageHandler(type, context, text);
    if (type == QtFatalMsg)
        runArmedSteps("through a fatal error");
}

[[noreturn]] void onTerminate()
{
    runArmedSteps("through an uncaught exception");
    if (outerTerminate)
        outerTerminate(); // tells what was thrown, and aborts
    std::abort();
}

} // namespace

CloseStepsAtAbruptEnd::CloseStepsAtAbruptEnd(std::function<void()> steps)
    : m_steps(std::move(steps))
    , m_previous(armed)
    , m_previousTerminate(std::set_terminate(onTerminate))
{
    if (m_previousTerminate != onTerminate)
        outerTerminate = m_previousTerminate;
    if (!previousMessageHandler)
        previousMessageHandler = qInstallMessageHandler(onMessage);
    armed = this;
    armedSteps = &m_steps;
    armedThread = std::this_thread::get_id();
    // Registered anew each time: handlers run in the reverse order of their
    // registration, mixed with the destructors of what was made before, so
    // the newest registration runs before anything the steps use is gone.
    std::atexit(onExit);
}

CloseStepsAtAbruptEnd::~CloseStepsAtAbruptEnd()
{
    if (armed == this) {
        armed = m_previous;
        armedSteps = m_previous ? &m_previous->m_steps : nullptr;
    }
    std::set_terminate(m_previousTerminate);
}
