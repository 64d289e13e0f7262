// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "PermissionCause.h"

#include "SystemCause.h"

#include <cerrno>

Message PermissionCause(int error)
{
    if (error == EPERM || error == ENOTSUP || error == ENOSYS)
        return Message("The file system does not keep permissions (FAT, for instance), so the program's files "
                       "cannot be made private on it");
    return SystemCause(error);
}
