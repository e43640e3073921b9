// The headless command line: compiles a project into a mission folder with the same loader and
// writers as the window's Open and Compile commands, checks it with the window's check, or prints
// its timeline as the preview plays it, on the core alone: no window, no display, no Qt.
#pragma once

#include <string>

namespace veltrin {

// How the program starts for its arguments. CommandLine: an argument names one of the command
// line's options (--compile, --check, --timeline, --mission, --multiplayer, --only,
// --game-folder, --strict, --help/-h, --version/-v, with one or two dashes, with or without
// "=value"). Otherwise the window, given the options the toolkit takes itself (-platform,
// -style, ... with their values), which stay for Qt, and at most one plain argument, the project
// to open. Any other option is a usage error, told before anything needs a display. Looks only
// at argv; creates nothing.
struct StartUp {
    enum class Kind { Window, CommandLine, UsageError };
    Kind kind = Kind::Window;
    std::string project;  // for the window; empty when none was given
    std::string problem;  // for a usage error, naming the argument as given
};
StartUp decideStartUp(int argc, const char* const argv[]);

// Prints the problem and the usage on standard error; returns the usage error's exit status, 2.
int usageError(const std::string& problem);

// Runs the command line and returns the exit status. --compile: 0 when every writer that ran
// succeeded, 1 when one reported a failure (the others still ran). --check: 0 without errors, 1
// with errors (with --strict, also with warnings). --timeline: 0 once printed. All: 2 for a usage
// error or a project that cannot be loaded. The arguments are bytes, passed on to the file system
// unchanged.
int runCommandLine(int argc, char* argv[]);

}  // namespace veltrin
