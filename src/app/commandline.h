// The headless command line: compiles a project into a mission folder with the same loader and
// writers as the window's Open and Compile commands, checks it with the window's check, or prints
// its timeline as the preview plays it, on the core alone: no window, no display, no Qt.
#pragma once

namespace veltrin {

// True when an argument names one of the command line's options (--compile, --check, --timeline,
// --mission, --multiplayer, --only, --game-folder, --strict, --help/-h, --version/-v, with one or
// two dashes, with or without "=value"). Anything else, Qt's own -platform or -style included,
// leaves the start-up to the window exactly as without arguments. Looks only at argv; creates
// nothing.
bool isCommandLine(int argc, char* argv[]);

// Runs the command line and returns the exit status. --compile: 0 when every writer that ran
// succeeded, 1 when one reported a failure (the others still ran). --check: 0 without errors, 1
// with errors (with --strict, also with warnings). --timeline: 0 once printed. All: 2 for a usage
// error or a project that cannot be loaded. The arguments are bytes, passed on to the file system
// unchanged.
int runCommandLine(int argc, char* argv[]);

}  // namespace veltrin
