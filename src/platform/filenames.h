// File names as the core holds them, and the questions the core asks of folders. On POSIX systems
// a name is the file system's own bytes (UTF-8); on Windows it is Windows-1252, which the platform
// layer turns into the system's wide names. The core makes no file-system call of its own, so that
// both systems read every name, the letters 0x80-0x9F of the code page included, the same way.
#pragma once

#include <optional>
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
// True when anything has the name: a file, a folder, a device, or a link, one that names nothing
// included. A name that a new file must not take.
bool existsAt(const std::string& path);
// The names of the regular files in a folder, in no particular order; none when it cannot be read.
std::vector<std::string> filesIn(const std::string& folder);
// The names of everything in a folder, its sub-folders included ("." and ".." aside), in byte
// order; none when it cannot be read. On Windows a name the code page cannot hold is left out: the
// program could not ask for that file by its name anyway.
std::vector<std::string> namesIn(const std::string& folder);

// Makes every missing folder above a file's path, as a writer needs before it writes a file into
// a sub-folder; true when the file's folder exists afterwards.
bool makeFoldersAbove(const std::string& filePath);

// A path below `folder` found as Windows finds it, ignoring letter case: `relative` is split at
// '/' and '\', the game's two separators, and each part that does not exist as given is the entry
// of its folder that entryIgnoringCase finds for it. A part found in neither way, and every part
// after it, stays as given. On Windows, whose file system ignores case itself, each part found
// takes the name its folder holds, so that both systems print the same.
std::string pathIgnoringCase(const std::string& folder, const std::string& relative);

// True when two names are the same file name for Windows: equal letter for letter ignoring case.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// The one of a folder's names that `name` finds, as Windows finds a file: the name spelt as given
// (byte for byte, else letter for letter: on POSIX systems a name from a document comes in
// Windows-1252 and the folder's in UTF-8), else the first in byte order that sameNameIgnoringCase
// takes for it; no value when none is. The names may come in any order.
std::optional<std::string> entryIgnoringCase(const std::vector<std::string>& names, std::string_view name);

}  // namespace veltrin
