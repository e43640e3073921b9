// Where a mission's files lie: below the program folder, in missions/ or multiplayer/missions/.
#pragma once

#include <string>

namespace veltrin {

// The program folder, "missions/" or "multiplayer/missions/", the name exactly as typed, and a
// final separator, each separator the system's own ('\' on Windows). A program folder that already ends with a separator gets none added.
std::string MissionFolderFor(const std::string& programFolder, const std::string& missionName,
                             bool singlePlayer);

}  // namespace veltrin
