// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Message.h"
#include "Result.h"

#include <QString>

#include <exception>
#include <type_traits>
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

template <typename T>
inline constexpr bool IsResult = false;
template <typename T>
inline constexpr bool IsResult<Result<T>> = true;

// Runs one handler; a failure it throws or returns (a failed Result) reaches
// the error report. Returns false when the handler failed.
template <typename Handler>
bool ReportFailures(Handler &&handler, QWidget *parent = nullptr)
{
    try {
        if constexpr (IsResult<std::invoke_result_t<Handler>>) {
            const auto result = std::forward<Handler>(handler)();
            if (!result)
                ShowErrorBox(result.error(), parent);
            return result.ok();
        } else {
            std::forward<Handler>(handler)();
            return true;
        }
    } catch (const std::exception &failure) {
        ShowErrorBox(failure, parent);
        return false;
    }
}
