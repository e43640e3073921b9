// The map description writer and the readers of its two input files.
#include "compile/mapdescription.h"

#include "platform/filenames.h"
#include "platform/paths.h"
#include "platform/textbytes.h"
#include "platform/textfile.h"
#include "projectfile/itemreader.h"

namespace veltrin {

namespace {

constexpr std::size_t DistanceWidth = 7;

bool counts(const std::string& item) { return !item.empty() && !item.starts_with("//"); }

// A file of the mission folder, found as the game's system finds it, ignoring letter case where
// the name as given does not exist.
std::string inMissionFolder(const std::string& MissionFolder, const std::string& file)
{
    return endsWithSeparator(MissionFolder) ? pathIgnoringCase(MissionFolder, file) : MissionFolder + file;
}

}  // namespace

std::optional<std::string> readNameText(std::string_view nameFile)
{
    return ItemReader(nameFile).readText();
}

std::string nameFilePath(const std::string& MissionFolder, const std::string& MissionName)
{
    return inMissionFolder(MissionFolder, MissionName + "Name.txt");
}

std::string environmentFilePath(const std::string& MissionFolder, const std::string& MissionName)
{
    return inMissionFolder(MissionFolder, MissionName + ".env");
}

EnvironmentItems readEnvironmentItems(std::string_view environmentFile)
{
    // The reader skips the blanks in front of an item, so an indented "//" is a comment too.
    ItemReader reader(environmentFile);
    EnvironmentItems items;
    while (auto item = reader.readText()) {
        if (counts(*item) && ++items.counted == DistanceItem) {
            items.value = std::move(item);
            break;
        }
    }
    return items;
}

std::optional<std::string> readEnvironmentValue(std::string_view environmentFile)
{
    return readEnvironmentItems(environmentFile).value;
}

std::string buildMapDescription(const std::string& name, const std::string& terrain,
                                const std::string& environmentValue, const std::string& description)
{
    return mapDescriptionPieces(name, terrain, environmentValue, description).joined();
}

TextPieces mapDescriptionPieces(std::string_view name, const std::string& terrain,
                                std::string_view environmentValue, const std::string& description)
{
    TextPieces file;
    file.copy(name);
    file.copy("\r\n\r\nTerrain:  ");
    file.refer(terrain);
    file.copy("\r\n");
    file.copy(environmentValue.substr(0, DistanceWidth));
    file.copy(" meters\r\n\r\n");
    file.refer(description);
    file.copy("\r\n\r\n");
    return file;
}

bool CompileTEM(const BriefingDocument& document, Platform& platform,
                const std::string& MissionName, const std::string& MissionFolder)
{
    BusyPointer busy(platform);
    const std::string base = MissionFolder + MissionName;
    bool clean = true;

    // Each input that cannot be had is reported and left out; the file is written all the same.
    const auto input = [&](const std::string& path, auto read, const char* message) {
        std::optional<std::string> part;
        if (const auto bytes = readWholeFile(path))
            part = read(*bytes);
        if (!part) {
            platform.messageBox(message, "Compile");
            clean = false;
        }
        return part;
    };
    const auto name = input(nameFilePath(MissionFolder, MissionName), readNameText,
                            "Name data was unavailable or inaccessable.  Name data will be omitted "
                            "from the map description.");
    const auto distance = input(environmentFilePath(MissionFolder, MissionName), readEnvironmentValue,
                                "Environment data was unavailable or inaccessable.  Environment "
                                "data will be omitted from the map description.");

    // The window keeps its terrain and description boxes equal to these two texts.
    const TextPieces file = mapDescriptionPieces(name.value_or(""), document.TerrainText,
                                                 distance.value_or(""), document.DescriptionText);
    if (!writeWholeFile(base + ".tem", file.views())) {
        platform.messageBox("Error compiling map description.", "Compile");
        return false;
    }
    return clean;
}

}  // namespace veltrin
