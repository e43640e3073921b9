// The program's arguments as text: file and mission names reach the command line with every
// letter they were typed with, and it turns them into the core's file names.
#pragma once

#include <string>
#include <vector>

namespace veltrin {

// On POSIX systems argv itself, byte for byte (UTF-8, as the file system's names are). On Windows
// the wide command line as UTF-8, whatever the system's own code page is.
std::vector<std::string> programArguments(int argc, char* argv[]);

}  // namespace veltrin
