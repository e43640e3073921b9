// The program's arguments in the program's own bytes: file and mission names reach the loader and
// the mission folder exactly as the file system will be asked for them.
#pragma once

#include <string>
#include <vector>

namespace veltrin {

// On POSIX systems argv itself, byte for byte. On Windows the wide command line in Windows-1252
// (a character the code page cannot hold becomes '?'), whatever the system's own code page is.
std::vector<std::string> programArguments(int argc, char* argv[]);

}  // namespace veltrin
