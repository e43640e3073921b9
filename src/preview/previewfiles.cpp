// The preview's file lookups.
#include "preview/previewfiles.h"

#include <string_view>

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
};

// The name's parts joined with this system's separator, or no value for a name that would reach
// outside the folder it is looked up in.
std::optional<std::string> relativeName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\' ||
        (name.size() > 1 && name[1] == ':'))
        return std::nullopt;
    std::string joined;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        const std::string_view part(name.data() + start, end - start);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            joined = joined.empty() ? std::string(part) : joinPath(joined, std::string(part));
        start = end + 1;
    }
    if (joined.empty())
        return std::nullopt;
    return joined;
}

}  // namespace

const PreviewFileSystem& realFileSystem()
{
    static const RealFileSystem files;
    return files;
}

SoundLookup findSound(const std::string& name, const SoundFolders& where)
{
    const auto relative = relativeName(name);
    if (!relative || !where.files)
        return {};
    for (const std::string& folder : where.folders) {
        const std::string path = joinPath(folder, *relative);
        if (const auto head = where.files->head(path, WavHeadLimit))
            return {path, wavSeconds(head->bytes, head->size)};
    }
    return {};
}

std::optional<std::string> soundPathIn(const std::string& folder, const std::string& name)
{
    const auto relative = relativeName(name);
    if (!relative)
        return std::nullopt;
    return joinPath(folder, *relative);
}

std::string findFacePicture(const std::string& cut, const SoundFolders& where)
{
    const auto relative = relativeName(cut);
    if (!relative || !where.files)
        return {};
    std::string base = *relative;
    const auto dot = base.find_last_of('.');
    const auto slash = base.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        base.erase(dot);
    if (base.empty() || base.back() == '/')
        return {};
    for (const std::string& folder : where.folders)
        for (const char* extension : {".png", ".bmp"}) {
            const std::string path = joinPath(folder, base + extension);
            if (where.files->head(path, 0))
                return path;
        }
    return {};
}

}  // namespace veltrin
