// The mission folder of a mission name.
#include "compile/missionfolder.h"

#include "platform/paths.h"

namespace veltrin {

std::string MissionFolderFor(const std::string& programFolder, const std::string& missionName,
                             bool singlePlayer)
{
    const std::string missions = singlePlayer ? "missions" : joinPath("multiplayer", "missions");
    return joinPath(joinPath(programFolder, missions), missionName) + PathSeparator;
}

}  // namespace veltrin
