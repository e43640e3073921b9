// The Compile commands.
#include "compile/compilecommands.h"

#include "compile/briefingscript.h"
#include "compile/diary.h"
#include "compile/mapdescription.h"
#include "compile/missionfolder.h"
#include "platform/filenames.h"
#include "platform/unicode.h"

namespace veltrin {

bool compileMission(const BriefingDocument& document, Platform& platform, CompileTarget target,
                    const std::string& MissionName, const std::string& MissionFolder)
{
    const bool all = target == CompileTarget::All;
    bool ok = true;
    if (all || target == CompileTarget::Briefing)
        ok = CompileBRF(document, platform, MissionName, MissionFolder) && ok;
    if (all || target == CompileTarget::Description)
        ok = CompileTEM(document, platform, MissionName, MissionFolder) && ok;
    if (all || target == CompileTarget::Diary)
        ok = CompileDSC(document, platform, MissionName, MissionFolder) && ok;
    return ok;
}

std::optional<MissionChoice> askMission(Platform& platform, const std::string& title)
{
    // The name is used exactly as typed: blanks and every other character go into the folder
    // and the file names unchanged.
    std::string name = platform.inputBox("Mission Name:", title);
    if (name.empty()) {
        platform.setBusy(false);
        return std::nullopt;
    }
    // Except a name that Windows cannot hold as a folder: the game's system would write into
    // another folder or none, so it is refused with its reason before any file is touched.
    if (const auto problem = missionNameProblemOf(name)) {
        platform.messageBox(utf8ToCp1252("The mission name '" + fileNameAsUtf8(name) + "' " +
                                         *problem + "; rename the mission."),
                            title);
        platform.setBusy(false);
        return std::nullopt;
    }
    // Backing out of the question means stop, as Cancel at the prompt does.
    const Answer singlePlayer = platform.messageBox("Single Player?", title, Buttons::YesNo);
    if (singlePlayer == Answer::Cancel) {
        platform.setBusy(false);
        return std::nullopt;
    }
    std::string folder = MissionFolderFor(platform.programFolder(), name, singlePlayer == Answer::Yes);
    return MissionChoice{std::move(name), singlePlayer == Answer::Yes, std::move(folder)};
}

std::optional<MissionChoice> runCompileCommand(const BriefingDocument& document, Platform& platform,
                                               CompileTarget target)
{
    auto mission = askMission(platform, "Compile");
    if (mission)
        compileMission(document, platform, target, mission->name, mission->folder);
    return mission;
}

}  // namespace veltrin
