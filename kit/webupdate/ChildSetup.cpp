// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ChildSetup.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

void SetUpChild(pid_t parent, int deathSignal, int keptFd)
{
    ::prctl(PR_SET_PDEATHSIG, deathSignal);
    // The parent may have ended before the line above.
    if (::getppid() != parent)
        ::_exit(127);
    ::setpgid(0, 0);
    // Those Qt needs for the start already close at exec.
    if (::syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC) != 0)
        for (int fd = 3, last = int(::sysconf(_SC_OPEN_MAX)); fd < last; ++fd)
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    if (keptFd >= 0)
        ::fcntl(keptFd, F_SETFD, 0);
}
