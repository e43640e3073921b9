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

// What the user answered a Compile command: the mission name exactly as typed, and the kind.
struct CompileAnswers {
    std::string MissionName;
    bool singlePlayer = true;
};

// The menu command: the prompt "Mission Name:" (Cancel or an empty entry ends it with the default
// pointer), the question "Single Player?", the mission folder of the answers, then compileMission.
// The mission folder is neither created nor checked, and the document is not changed. Returns the
// answers once both were given (the window's check takes its mission from them), else nothing.
std::optional<CompileAnswers> runCompileCommand(const BriefingDocument& document, Platform& platform,
                                                CompileTarget target);

}  // namespace veltrin
