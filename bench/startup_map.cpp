// Whole-process start-up as the user sees it: from the start of the program to the moment the X
// server maps its window, seen as a MapNotify event on the root window (no polling), and the
// program's peak memory up to then. Programs given side by side are run in turn, so that a busy
// machine weighs on each alike.
//
//   startup_map [--runs N] NAME=PROGRAM [NAME=PROGRAM...]     (PROGRAM may hold "path args")
//
// Prints one line per program: the median, lowest and highest time to the map in milliseconds,
// the median peak memory in MB, and both as ratios of the first program's (the floor). Needs
// DISPLAY set to an X server without a window manager (Xvfb), where a program's top-level window
// is mapped on the root directly.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string name;
    std::vector<std::string> command;  // the program and its arguments
    std::vector<double> milliseconds;
    std::vector<double> peakMegabytes;
};

// The process that owns a window, from the _NET_WM_PID property the toolkit sets; 0 if unknown.
pid_t ownerOf(Display* display, Window window)
{
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success && data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// Starts the program and waits for its first top-level window to be mapped; false when it ends
// or takes longer than 20 seconds first.
bool runOnce(Display* display, Program& program)
{
    const Window root = DefaultRootWindow(display);
    XSync(display, True);  // nothing left over from the run before
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The programs' own words (the toolkit's warnings) would only mix with the figures.
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        std::vector<char*> args;
        for (std::string& a : program.command)
            args.push_back(a.data());
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    if (child < 0)
        return false;

    bool mapped = false;
    Clock::time_point at;
    const Clock::time_point giveUp = start + std::chrono::seconds(20);
    while (!mapped && Clock::now() < giveUp) {
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            if (poll(&fd, 1, 100) > 0)
                continue;
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                std::fprintf(stderr, "%s ended before it showed a window\n", program.name.c_str());
                return false;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.event != root || event.xmap.override_redirect)
            continue;
        at = Clock::now();
        const pid_t owner = ownerOf(display, event.xmap.window);
        mapped = owner == 0 || owner == child;
    }
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!mapped) {
        std::fprintf(stderr, "%s showed no window within 20 s\n", program.name.c_str());
        return false;
    }
    program.milliseconds.push_back(std::chrono::duration<double, std::milli>(at - start).count());
    program.peakMegabytes.push_back(static_cast<double>(usage.ru_maxrss) / 1024.0);
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    int runs = 31;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (const auto eq = arg.find('='); eq != std::string::npos && eq > 0) {
            // NAME=PROGRAM ARGUMENT...: the arguments follow the program, split at blanks.
            Program p{arg.substr(0, eq), {}, {}, {}};
            std::istringstream words(arg.substr(eq + 1));
            for (std::string word; words >> word;)
                p.command.push_back(word);
            programs.push_back(std::move(p));
        } else {
            std::fprintf(stderr, "usage: startup_map [--runs N] NAME=PROGRAM [NAME=PROGRAM...]\n");
            return 2;
        }
    }
    if (programs.empty()) {
        std::fprintf(stderr, "usage: startup_map [--runs N] NAME=PROGRAM [NAME=PROGRAM...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_map: cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // Two warm-up runs each (the file cache, the font cache), then the runs in turn.
    for (Program& p : programs)
        for (int w = 0; w < 2; ++w)
            if (!runOnce(display, p))
                return 1;
    for (Program& p : programs) {
        p.milliseconds.clear();
        p.peakMegabytes.clear();
    }
    for (int r = 0; r < runs; ++r)
        for (Program& p : programs)
            if (!runOnce(display, p))
                return 1;

    const double floorMs = median(programs.front().milliseconds);
    const double floorMb = median(programs.front().peakMegabytes);
    std::printf("%-28s %9s %9s %9s %9s %9s %9s\n", "program (runs in turn)", "median ms", "lowest",
                "highest", "ratio", "peak MB", "ratio");
    for (const Program& p : programs) {
        const double ms = median(p.milliseconds);
        const double mb = median(p.peakMegabytes);
        std::printf("%-28s %9.1f %9.1f %9.1f %9.2f %9.1f %9.2f\n", p.name.c_str(), ms,
                    *std::min_element(p.milliseconds.begin(), p.milliseconds.end()),
                    *std::max_element(p.milliseconds.begin(), p.milliseconds.end()), ms / floorMs,
                    mb, mb / floorMb);
    }
    XCloseDisplay(display);
    return 0;
}
