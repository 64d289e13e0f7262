// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Preloaded into a process under test: the Nth call of rename() fails with
// EIO, or the process is killed with SIGKILL just before it, as
// QUILLORA_RENAME_FAULT says ("3:fail", "3:kill"). Every other call renames.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

extern "C" int rename(const char *from, const char *to) noexcept
{
    static int calls = 0;
    using Rename = int (*)(const char *, const char *);
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    const char *fault = std::getenv("QUILLORA_RENAME_FAULT");
    if (fault && std::atoi(fault) == ++calls) {
        if (std::strstr(fault, ":kill"))
            std::raise(SIGKILL);
        errno = EIO;
        return -1;
    }
    return real(from, to);
}
