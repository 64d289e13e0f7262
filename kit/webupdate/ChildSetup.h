// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <sys/types.h>

// Runs in a child between fork and exec (only async-signal-safe calls):
// the child gets deathSignal when parent ends, leads a process group of its
// own (so that whatever it starts ends with it), and inherits no descriptor
// beyond the standard three and keptFd (the lock files of the program above
// all).
void SetUpChild(pid_t parent, int deathSignal, int keptFd = -1);
