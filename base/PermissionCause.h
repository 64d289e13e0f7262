// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Message.h"

// The cause of a failed chmod() or fchmod() on a file or folder of the
// user's own. A file system without Unix permissions (FAT, exFAT, some
// network shares) refuses with EPERM, ENOTSUP or ENOSYS: that is named as
// such, for the system's words ("Operation not permitted", "Function not
// implemented") do not say what failed. Other errors are the system's cause.
Message PermissionCause(int error);
