// The command line's text on standard output and standard error: UTF-8, byte for byte the same on
// every system where it goes to a file or a pipe, and shown right in a Windows console whatever
// its code page.
#pragma once

#include <cstdio>
#include <string_view>

namespace veltrin {

// Writes UTF-8 text to the stream and flushes it. On Windows a stream that is a console gets the
// text as wide characters (WriteConsoleW); a file or a pipe gets the bytes unchanged, with no
// carriage return added before a line break. True when all of it reached the stream; false, for
// one, when a file's disk is full.
bool writeText(std::FILE* stream, std::string_view utf8);

}  // namespace veltrin
