// The mission's map description, the .tem file: its name text, the terrain, a distance in meters
// and the free map description, the first and the third from the mission's name and environment files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/briefingdocument.h"
#include "platform/platform.h"
#include "platform/textpieces.h"

namespace veltrin {

// The first item of a name file; no value when the file holds no item at all (no bytes, or
// nothing but blanks). An empty first line is an empty name, not a failure.
std::optional<std::string> readNameText(std::string_view nameFile);

// The mission's two input files in its folder: MissionFolder + MissionName + "Name.txt" and + ".env",
// each found ignoring letter case where the name as given does not exist, as on Windows.
std::string nameFilePath(const std::string& MissionFolder, const std::string& MissionName);
std::string environmentFilePath(const std::string& MissionFolder, const std::string& MissionName);

// The environment file's item that holds the distance, counted without empty items and comments.
constexpr int DistanceItem = 21;

// The items of an environment file that count (neither empty nor beginning with "//"), read up to
// the 21st: how many there were, and the 21st itself when the file reaches it.
struct EnvironmentItems {
    int counted = 0;
    std::optional<std::string> value;
};
EnvironmentItems readEnvironmentItems(std::string_view environmentFile);

// The 21st counted item of an environment file; no value when the file ends before it.
std::optional<std::string> readEnvironmentValue(std::string_view environmentFile);

// The whole map description file. Only the first seven characters of the environment value are
// written; an empty value leaves " meters" alone on its line.
// The pieces refer to the terrain and the description, which must outlive them.
std::string buildMapDescription(const std::string& name, const std::string& terrain,
                                const std::string& environmentValue, const std::string& description);
TextPieces mapDescriptionPieces(std::string_view name, const std::string& terrain,
                                std::string_view environmentValue, const std::string& description);

// Writes MissionFolder + MissionName + ".tem" from the mission's name file (MissionName +
// "Name.txt"), its environment file (MissionName + ".env"), TerrainText and DescriptionText. A
// missing input is reported, left out, and the file still written. Every message is titled
// "Compile"; true only when none was shown. Busy pointer throughout.
bool CompileTEM(const BriefingDocument& document, Platform& platform,
                const std::string& MissionName, const std::string& MissionFolder);

}  // namespace veltrin
