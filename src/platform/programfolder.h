// The program folder: the folder of the running executable, where the project files, maps and
// missions lie. One implementation file per operating system.
#pragma once

#include <string>

namespace veltrin {

// The executable's folder with every symbolic link resolved, so that a link to the program in
// another folder still finds the game folder; in the file system's encoding (on Windows in
// Windows-1252, the folder's short name where its long one holds a character outside that code
// page), without a trailing separator unless it is the root. Where the executable cannot be found,
// the current folder.
std::string programFolderOfExecutable();

}  // namespace veltrin
