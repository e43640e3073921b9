// Where the preview finds a briefing's sounds and face pictures: in a list of folders (the
// mission folder, then the program folder), through a small seam over the file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltrin {

// The beginning of a regular file and its whole size.
struct FileHead {
    std::string bytes;
    std::uint64_t size = 0;
};

// What the preview asks of the file system. The real one reads files; a test may answer from a
// table instead.
class PreviewFileSystem {
public:
    virtual ~PreviewFileSystem() = default;
    // At most `limit` bytes from the start of the regular file at `path`, and its size; no value
    // when there is no such file or it cannot be read.
    virtual std::optional<FileHead> head(const std::string& path, std::size_t limit) const = 0;
};

// The machine's own file system.
const PreviewFileSystem& realFileSystem();

// The folders to look in, in order, and the file system they lie on.
struct SoundFolders {
    std::vector<std::string> folders;
    const PreviewFileSystem* files = &realFileSystem();
};

// What became of a sound name.
struct SoundLookup {
    std::string path;               // the file found, empty when none was
    std::optional<double> seconds;  // its length, when it is a readable WAV
};

// The first folder holding `name`. A name may hold sub-folders (either slash); one that is
// absolute or climbs out of the folder with ".." is never looked up, so a mission from elsewhere
// cannot make the preview open files outside its folders.
SoundLookup findSound(const std::string& name, const SoundFolders& where);

// Where a file of that name lies in `folder`, its parts joined with this system's separator; no
// value for a name that findSound never looks up.
std::optional<std::string> soundPathIn(const std::string& folder, const std::string& name);

// The picture of a face: the cut's name without its extension, then ".png" or ".bmp", in the
// first folder that holds one (".png" before ".bmp" in each). Empty when there is none.
std::string findFacePicture(const std::string& cut, const SoundFolders& where);

}  // namespace veltrin
