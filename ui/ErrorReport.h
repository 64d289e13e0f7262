// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Message.h"

#include <QString>

#include <exception>
#include <utility>

class QWidget;

// The program's general error report: a failure that leaves a handler is
// shown in a standard error box and the program goes on. The box speaks the
// active language; its log line (quillora.report) stays English.
void ShowErrorBox(const Message &message, QWidget *parent = nullptr);
// A failure whose text is no message of the program's own.
void ShowErrorBox(const QString &text, QWidget *parent = nullptr);
// The box for whatever was thrown.
void ShowErrorBox(const std::exception &failure, QWidget *parent = nullptr);

// Runs one handler; a failure it throws reaches the error report.
// Returns false when the handler failed.
template <typename Handler>
bool ReportFailures(Handler &&handler, QWidget *parent = nullptr)
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception &failure) {
        ShowErrorBox(failure, parent);
        return false;
    }
}
