// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "StandardStreams.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Caught rather than ignored: a caught signal is reset at exec, so the
// programs this one starts get the default again.
extern "C" void onWriteSignal(int) {}

} // namespace

void PrepareStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open() takes the lowest free number, which is fd: the ones below
        // it are open by now.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
    struct sigaction writeFails = {};
    writeFails.sa_handler = onWriteSignal;
    sigemptyset(&writeFails.sa_mask);
    writeFails.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &writeFails, nullptr);
    ::sigaction(SIGXFSZ, &writeFails, nullptr);
}
