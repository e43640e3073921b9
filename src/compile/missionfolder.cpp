// The mission folder of a mission name.
#include "compile/missionfolder.h"

#include "platform/paths.h"

namespace veltrin {

std::string MissionFolderFor(const std::string& programFolder, const std::string& missionName,
                             bool singlePlayer)
{
    return joinPath(programFolder, singlePlayer ? "missions/" : "multiplayer/missions/") +
           missionName + "/";
}

}  // namespace veltrin
