// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// The CPU time a running program spends on one action: waits until the
// process is idle, runs the command that acts on it (an xdotool click),
// and waits until it is idle again. Prints
//   <CPU ms from the action until idle> <wall ms from the action to its last CPU use>
// CPU time is the sum over the process's threads of the kernel's scheduler
// account (/proc/PID/task/*/schedstat, nanoseconds), so that short actions
// are measured finer than the clock ticks of getrusage. "Idle" is no CPU
// used during QUIET_MS (default 300): longer than a sync to the disk, so a
// process that waits on one is not taken for idle.
//
// Usage: cpu-until-idle PID COMMAND [ARGUMENTS...]   (QUIET_MS in the environment)

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const char *message)
{
    std::fprintf(stderr, "cpu-until-idle: %s\n", message);
    std::exit(2);
}

// Nanoseconds of CPU the process's threads have used so far.
unsigned long long cpuNanoseconds(const std::string &pid)
{
    const std::string folder = "/proc/" + pid + "/task";
    DIR *tasks = opendir(folder.c_str());
    if (!tasks)
        fail("the process is gone");
    unsigned long long total = 0;
    while (const dirent *task = readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        const std::string path = folder + '/' + task->d_name + "/schedstat";
        if (FILE *file = std::fopen(path.c_str(), "r")) {
            unsigned long long onCpu = 0;
            if (std::fscanf(file, "%llu", &onCpu) == 1)
                total += onCpu;
            std::fclose(file);
        }
    }
    closedir(tasks);
    return total;
}

// Polls until no CPU was used for quietMs; returns the CPU reading and the
// moment it last changed.
unsigned long long waitIdle(const std::string &pid, int quietMs, Clock::time_point *lastChange)
{
    unsigned long long last = cpuNanoseconds(pid);
    *lastChange = Clock::now();
    while (Clock::now() - *lastChange < std::chrono::milliseconds(quietMs)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const unsigned long long now = cpuNanoseconds(pid);
        if (now != last) {
            last = now;
            *lastChange = Clock::now();
        }
    }
    return last;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        fail("usage: cpu-until-idle PID COMMAND [ARGUMENTS...]");
    const std::string pid = argv[1];
    const char *quiet = std::getenv("QUIET_MS");
    const int quietMs = quiet ? std::atoi(quiet) : 300;

    Clock::time_point changed;
    const unsigned long long before = waitIdle(pid, quietMs, &changed);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("the command failed");
    const unsigned long long after = waitIdle(pid, quietMs, &changed);
    const double wall = std::chrono::duration<double, std::milli>(changed - start).count();
    std::printf("%.2f %.1f\n", (after - before) / 1e6, wall < 0 ? 0.0 : wall);
    return 0;
}
