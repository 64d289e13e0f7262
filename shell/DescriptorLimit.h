// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Result.h"

// The number of files the program may hold open at once (ulimit -n). The
// display connection, the fonts, the event loop, the database and the
// program's locks need some dozens; below that, Qt and GLib do not fail
// cleanly (a window that is never painted and no longer hears SIGTERM, an
// abort at the next calculation). A soft limit below what the program needs
// is raised as far as the hard limit allows; when that is not enough the
// start fails, naming the limit, before any window or file is touched.
[[nodiscard]] Result<> EnsureDescriptorLimit();
