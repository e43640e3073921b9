// The lookups of a briefing's sounds and faces.
#include "preview/previewfiles.h"

#include <string_view>

#include "compile/missionfolder.h"
#include "platform/cp1252.h"
#include "platform/filenames.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "preview/wavlength.h"

namespace veltrin {

namespace {

// Enough to hold every chunk a WAV puts before its data, a long LIST of tags included.
constexpr std::size_t WavHeadLimit = 1 << 20;

class RealFileSystem final : public PreviewFileSystem {
public:
    std::optional<FileHead> head(const std::string& path, std::size_t limit) const override
    {
        // Through the platform's file names, so that every letter of a mission's name finds its
        // folder on each system.
        auto start = readFileStart(path, limit);
        if (!start)
            return std::nullopt;
        return FileHead{std::move(start->bytes), start->size};
    }

    std::vector<std::string> names(const std::string& path) const override
    {
        // In the same bytes as the names looked up and the paths opened: Windows-1252 on Windows.
        return namesIn(path);
    }
};

// The name's parts below the folder it is looked up in, or no value for a name that would reach
// outside it or that a file system would read shorter than it is.
std::optional<std::vector<std::string>> relativeParts(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\' ||
        (name.size() > 1 && name[1] == ':') || name.find('\0') != std::string::npos)
        return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        const std::string_view part(name.data() + start, end - start);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
        start = end + 1;
    }
    if (parts.empty())
        return std::nullopt;
    // Windows drops the dots and blanks at the end of a file's name before it looks the file up,
    // so the game opens "radio.wav " as "radio.wav"; a name of nothing else stays as it is.
    std::string& last = parts.back();
    if (const auto kept = last.find_last_not_of(". "); kept != std::string::npos)
        last.erase(kept + 1);
    return parts;
}

// The file the parts name below one folder, each part as spelt where it is there, else in the
// folder's own letter case.
std::optional<std::string> inFolder(const std::string& folder, const std::vector<std::string>& parts,
                                    const PreviewFileSystem& files)
{
    std::string path = folder;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool last = i + 1 == parts.size();
        if (last && files.head(joinPath(path, part), 0))
            return joinPath(path, part);
        const std::optional<std::string> match = entryIgnoringCase(files.names(path), part);
        if (!match && last)
            return std::nullopt;
        // A seam that lists nothing still finds a folder as spelt.
        path = joinPath(path, match ? *match : part);
    }
    if (files.head(path, 0))
        return path;
    return std::nullopt;
}

std::string locateParts(const std::vector<std::string>& parts, const SoundFolders& where)
{
    if (!where.files)
        return {};
    for (const std::string& folder : where.folders)
        if (const auto path = inFolder(folder, parts, *where.files))
            return *path;
    return {};
}

}  // namespace

const PreviewFileSystem& realFileSystem()
{
    static const RealFileSystem files;
    return files;
}

SoundFolders soundFoldersOf(const std::string& gameFolder, const std::string& missionName,
                            MissionKind kind)
{
    SoundFolders where;
    if (!missionName.empty()) {
        if (kind != MissionKind::Multiplayer)
            where.folders.push_back(MissionFolderFor(gameFolder, missionName, true));
        if (kind != MissionKind::SinglePlayer)
            where.folders.push_back(MissionFolderFor(gameFolder, missionName, false));
    }
    where.folders.push_back(gameFolder);
    return where;
}

std::string locateFile(const std::string& name, const SoundFolders& where)
{
    const auto parts = relativeParts(name);
    return parts ? locateParts(*parts, where) : std::string();
}

SoundLookup findSound(const std::string& name, const SoundFolders& where)
{
    SoundLookup found{locateFile(name, where), std::nullopt};
    if (found.path.empty())
        return found;
    if (const auto head = where.files->head(found.path, WavHeadLimit))
        found.seconds = wavSeconds(head->bytes, head->size);
    return found;
}

std::optional<std::string> soundPathIn(const std::string& folder, const std::string& name)
{
    const auto parts = relativeParts(name);
    if (!parts)
        return std::nullopt;
    // The name holds the document's Windows-1252 bytes; the file gets the letters they stand for
    // in this system's file names, as the game and every other program read them.
    std::string path = folder;
    for (const std::string& part : *parts)
        path = joinPath(path, fileNameOfUtf8(cp1252ToUtf8(part)));
    return path;
}

std::string findFacePicture(const std::string& cut, const SoundFolders& where)
{
    auto parts = relativeParts(cut);
    if (!parts || !where.files)
        return {};
    std::string& base = parts->back();
    if (const auto dot = base.find_last_of('.'); dot != std::string::npos)
        base.erase(dot);
    if (base.empty())
        return {};
    const std::string stem = base;
    for (const std::string& folder : where.folders)
        for (const char* extension : {".png", ".bmp"}) {
            base = stem + extension;
            if (const auto path = inFolder(folder, *parts, *where.files))
                return *path;
        }
    return {};
}

}  // namespace veltrin
