// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary
// Starts a program, waits until its first top-level window is mapped and
// painted, ends it with SIGTERM and prints what the process cost:
//   <ms to first paint> <ms to exit> <user CPU ms> <system CPU ms> <peak RSS KiB>
// "Painted" is seen from outside, on the X server: the root window is filled
// with a colour no window here uses, and the window counts as painted once
// none of a grid of its pixels shows that colour any more (a Qt window has
// no background of its own, so until it draws, the root shows through).
//
// Usage: first-paint PROGRAM (under an X server with no window manager)

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned long Unpainted = 0xff00ff; // magenta on a 24-bit TrueColor screen
constexpr int Grid = 8;
constexpr int MinimumSize = 200; // smaller windows (tooltips, menus) are not the main window

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void fail(const char *message)
{
    std::fprintf(stderr, "first-paint: %s\n", message);
    std::exit(2);
}

bool painted(Display *display, Window window, int width, int height)
{
    XImage *image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool any = false;
    for (int row = 0; row < Grid && !any; ++row)
        for (int column = 0; column < Grid && !any; ++column)
            any = (XGetPixel(image, (2 * column + 1) * width / (2 * Grid), (2 * row + 1) * height / (2 * Grid))
                   & 0xffffff)
                == Unpainted;
    XDestroyImage(image);
    return !any;
}

// Waits for a top-level window of at least MinimumSize to be mapped.
Window mappedWindow(Display *display, int *width, int *height)
{
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify)
            continue;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, event.xmap.window, &attributes))
            continue;
        if (attributes.width >= MinimumSize && attributes.height >= MinimumSize) {
            *width = attributes.width;
            *height = attributes.height;
            return event.xmap.window;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        fail("usage: first-paint PROGRAM");
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        fail("no X display");
    const Window root = DefaultRootWindow(display);
    XSetWindowBackground(display, root, Unpainted);
    XClearWindow(display, root);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(argv[1], argv[1], static_cast<char *>(nullptr));
        _exit(127);
    }
    if (child < 0)
        fail("fork failed");

    int width = 0;
    int height = 0;
    const Window window = mappedWindow(display, &width, &height);
    while (!painted(display, window, width, height))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const double toPaint = msSince(start);

    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        fail("the program could not be waited for");
    const double toExit = msSince(start);
    // Ending through its close steps or through the signal itself both count.
    const bool ended = (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        || (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    if (!ended)
        fail("the program did not end on SIGTERM");
    const auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    std::printf("%.1f %.1f %.1f %.1f %ld\n", toPaint, toExit, ms(usage.ru_utime), ms(usage.ru_stime), usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
