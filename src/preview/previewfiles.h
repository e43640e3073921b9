// Where a briefing's sounds and face pictures lie, as the game finds them: in a list of folders
// (the mission folder, then the program folder), through a small seam over the file system. The
// check, the preview and the timeline all look them up here.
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
    // The names in the folder at `path`, in byte order; none when it cannot be listed. A seam
    // that lists nothing finds names only as they are spelt.
    virtual std::vector<std::string> names(const std::string& path) const
    {
        static_cast<void>(path);
        return {};
    }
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

// Whether the mission is a single player or a multiplayer one, or either when that is not known
// (its single player folder is then looked in before its multiplayer one).
enum class MissionKind { SinglePlayer, Multiplayer, Either };

// The folders of a mission's sounds and faces: the mission's own folder below the game folder when
// a mission is named, then the game folder itself.
SoundFolders soundFoldersOf(const std::string& gameFolder, const std::string& missionName,
                            MissionKind kind);

// The file `name` names in the first folder that holds it, as the game's file system finds it:
// either slash separates sub-folders, and a part that is not there as spelt is the name of the
// folder that differs from it in letter case only, as Windows compares file names (the one spelt
// as given before another case, and the first in byte order when several do: entryIgnoringCase,
// the rule the mission folder is found by). A name that is absolute, climbs out of the folder with "..", or holds a NUL
// byte (which a file system would read as its end) is never looked up, so a mission from
// elsewhere cannot make the program open files outside its folders. Empty when none holds it.
std::string locateFile(const std::string& name, const SoundFolders& where);

// locateFile, and the length of the WAV found.
SoundLookup findSound(const std::string& name, const SoundFolders& where);

// Where a file of that name lies in `folder`, its parts joined with this system's separator and
// spelt in its file names' bytes; no value for a name that findSound never looks up.
std::optional<std::string> soundPathIn(const std::string& folder, const std::string& name);

// The picture of a face: the cut's name without its extension, then ".png" or ".bmp", in the
// first folder that holds one (".png" before ".bmp" in each), found as locateFile finds a file.
// Empty when there is none.
std::string findFacePicture(const std::string& cut, const SoundFolders& where);

}  // namespace veltrin
