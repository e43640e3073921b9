// Whole-file reading and the one atomic writer every save and compile goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrin {

// Paths are the program's bytes. A POSIX system takes them unchanged; on Windows they are read as
// Windows-1252, the code page of the game's own files, and turned into the system's wide names.

// The file's bytes, or no value when it cannot be opened or read. Only a regular file is read: a
// folder, a device or a named pipe is refused before anything waits on it. Where `reason` is
// given, a failure puts there why, as the system says it ("Permission denied", "No such file or
// directory") or "not a regular file".
std::optional<std::string> readWholeFile(const std::string& path, std::string* reason = nullptr);

// Whether the user may make new files in the folder, as the atomic writer does (on Windows, whose
// access lists are not read here, whether it is a folder at all).
bool canCreateFilesIn(const std::string& folder);

// The beginning of a regular file and its whole size.
struct FileStart {
    std::string bytes;
    std::uint64_t size = 0;
};
// At most `limit` bytes from the start of the regular file at `path`, and its size; no value when
// there is no such file or it cannot be read.
std::optional<FileStart> readFileStart(const std::string& path, std::size_t limit);

// Writes bytes to a temporary file in the target's folder and renames it over the target, so
// that a failure leaves the earlier file whole and no temporary file behind. False on failure.
// Decides as a plain write would: a read-only target fails, a link is followed to the file it
// names (which is replaced in its own folder), and a writable file in a folder that takes no new
// file, or that lets only the file's owner replace it (the sticky bit), is written in place. An
// existing file keeps its mode and access list, its owner and group where it may.
bool writeWholeFile(const std::string& path, std::string_view bytes);
// The same for a file whose bytes are these pieces in order, written with one gather write where
// the system has one.
bool writeWholeFile(const std::string& path, const std::vector<std::string_view>& pieces);

}  // namespace veltrin
