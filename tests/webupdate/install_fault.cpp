// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Preloaded into a process under test: makes the system calls an
// installation makes fail, or kills the process just before one, as
// QUILLORA_FAULT says: a comma-separated list of CALL:N:ACTION, where CALL is
// rename, link (link and linkat), unlink or fsync, N the call's number among
// the process's calls of it ("*": every call), and ACTION fail (EIO), eperm
// (EPERM, as a file system without hard links answers link) or kill
// (SIGKILL). "rename:3:fail,rename:4:fail". With QUILLORA_FAULT_TRACE set,
// each call is written to standard error as "fault-trace CALL N", so that a
// test can count them. Every other call goes through. The processes this one
// starts run without the faults.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

__attribute__((constructor)) void forgetForChildren()
{
    ::unsetenv("LD_PRELOAD");
}

// Whether this call fails; kills the process when told to.
bool fails(const char *call, int number)
{
    if (std::getenv("QUILLORA_FAULT_TRACE"))
        std::fprintf(stderr, "fault-trace %s %d\n", call, number);
    const char *faults = std::getenv("QUILLORA_FAULT");
    if (!faults)
        return false;
    const size_t callLength = std::strlen(call);
    for (const char *fault = faults; fault && *fault;
         fault = std::strchr(fault, ',') ? std::strchr(fault, ',') + 1 : nullptr) {
        if (std::strncmp(fault, call, callLength) != 0 || fault[callLength] != ':')
            continue;
        const char *count = fault + callLength + 1;
        if (*count != '*' && std::atoi(count) != number)
            continue;
        const char *action = std::strchr(count, ':');
        if (!action)
            continue;
        if (std::strncmp(action, ":kill", 5) == 0)
            std::raise(SIGKILL);
        errno = std::strncmp(action, ":eperm", 6) == 0 ? EPERM : EIO;
        return true;
    }
    return false;
}

template <class Function>
Function real(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int rename(const char *from, const char *to) noexcept
{
    static int calls = 0;
    static const auto next = real<int (*)(const char *, const char *)>("rename");
    return fails("rename", ++calls) ? -1 : next(from, to);
}

extern "C" int link(const char *from, const char *to) noexcept
{
    static int calls = 0;
    static const auto next = real<int (*)(const char *, const char *)>("link");
    return fails("link", ++calls) ? -1 : next(from, to);
}

extern "C" int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags) noexcept
{
    static int calls = 0;
    static const auto next = real<int (*)(int, const char *, int, const char *, int)>("linkat");
    return fails("link", ++calls) ? -1 : next(fromFolder, from, toFolder, to, flags);
}

extern "C" int unlink(const char *path) noexcept
{
    static int calls = 0;
    static const auto next = real<int (*)(const char *)>("unlink");
    return fails("unlink", ++calls) ? -1 : next(path);
}

extern "C" int fsync(int fd)
{
    static int calls = 0;
    static const auto next = real<int (*)(int)>("fsync");
    return fails("fsync", ++calls) ? -1 : next(fd);
}
