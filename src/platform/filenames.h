// File names as the core holds them, and the questions the core asks of folders. On POSIX systems
// a name is the file system's own bytes (UTF-8); on Windows it is Windows-1252, which the platform
// layer turns into the system's wide names. The core makes no file-system call of its own, so that
// both systems read every name, the letters 0x80-0x9F of the code page included, the same way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrin {

// The characters a file name stands for: UTF-8 read on POSIX systems (charactersOfUtf8),
// Windows-1252 on Windows.
std::u32string charactersOfFileName(std::string_view name);
// The name as UTF-8, for what the program prints.
std::string fileNameAsUtf8(std::string_view name);
// The name in Windows-1252, to quote it inside the document's texts; a character the code page
// cannot hold becomes '?'.
std::string fileNameAsCp1252(std::string_view name);
// A file name typed as UTF-8 (the command line's arguments reach the program so) in the core's
// bytes; on Windows a character the code page cannot hold becomes '?'.
std::string fileNameOfUtf8(std::string_view utf8);

// True for an existing folder (a link to one included).
bool isFolder(const std::string& path);
// True for an existing regular file (a link to one included).
bool isFile(const std::string& path);
// The names of the regular files in a folder, in no particular order; none when it cannot be read.
std::vector<std::string> filesIn(const std::string& folder);

// Makes every missing folder above a file's path, as a writer needs before it writes a file into
// a sub-folder; true when the file's folder exists afterwards.
bool makeFoldersAbove(const std::string& filePath);

// A path below `folder` found as Windows finds it, ignoring letter case: `relative` is split at
// '/' and '\', the game's two separators, and each part that does not exist as given is the first
// entry of its folder (in the order of their names) that equals it ignoring case. A part found in
// neither way, and every part after it, stays as given. On Windows, whose file system ignores case
// itself, each part found takes the name its folder holds, so that both systems print the same.
std::string pathIgnoringCase(const std::string& folder, const std::string& relative);

// True when two names are the same file name for Windows: equal letter for letter ignoring case.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace veltrin
