// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Message.h"

class QFileDevice;

// The operating system's cause of a failure, chosen by its error number
// (errno): a row of the message table such as "No space left on device", in
// the active language, and in English in the logs. A number without a row
// gives the row "System error %1 (%2)" with the system's English words in
// the brackets, never the words of the process's locale.
Message SystemCause(int error);
// The cause of the call on file that has just failed: the error number that
// call left in errno. Call it at once, before anything else can change
// errno; Qt keeps the number only inside its own (translated) errorString().
// A failure without a system error is an input/output error.
Message SystemCause(const QFileDevice &file);
