// The four Compile commands: ask for the mission name and the kind of mission, then run the
// writers of the command into the mission folder. The window's menu and the tests share them.
#pragma once

#include <optional>
#include <string>

#include "document/briefingdocument.h"
#include "platform/platform.h"

namespace veltrin {

enum class CompileTarget { Briefing, Description, Diary, All };

// Runs the writers of the target in order (CompileBRF, CompileTEM, CompileDSC), each regardless of
// the others, since each reports its own failure; true when every writer that ran succeeded.
bool compileMission(const BriefingDocument& document, Platform& platform, CompileTarget target,
                    const std::string& MissionName, const std::string& MissionFolder);

// The mission a command is given: the name exactly as typed, the kind, and the folder of the
// answers.
struct MissionChoice {
    std::string name;
    bool singlePlayer = true;
    std::string folder;
};

// The prompt "Mission Name:" and the question "Single Player?", both titled `title`. Cancel or an
// empty entry at the prompt, or backing out of the question, gives no mission, with the default
// pointer shown, and nothing is asked further. So does a name that Windows cannot hold as a folder
// (missionNameProblem), after a message box with the reason.
std::optional<MissionChoice> askMission(Platform& platform, const std::string& title);

// The menu command: askMission titled "Compile", then compileMission into the mission folder of
// the answers. The mission folder is neither created nor checked, and the document is not changed.
// Returns the answers once both were given (the window's check takes its mission from them).
std::optional<MissionChoice> runCompileCommand(const BriefingDocument& document, Platform& platform,
                                               CompileTarget target);

}  // namespace veltrin
