// The four Compile commands: ask for the mission name and the kind of mission, then run the
// writers of the command into the mission folder. The window's menu and the tests share them.
#pragma once

#include <string>

#include "document/briefingdocument.h"
#include "platform/platform.h"

namespace veltrin {

enum class CompileTarget { Briefing, Description, Diary, All };

// Runs the writers of the target in order (CompileBRF, CompileTEM, CompileDSC), each regardless of
// the others, since each reports its own failure; true when every writer that ran succeeded.
bool compileMission(const BriefingDocument& document, Platform& platform, CompileTarget target,
                    const std::string& MissionName, const std::string& MissionFolder);

// The menu command: the prompt "Mission Name:" (Cancel or an empty entry ends it with the default
// pointer), the question "Single Player?" (backing out of it ends it the same way), the mission
// folder of the answers, then compileMission.
// The mission folder is neither created nor checked, and the document is not changed.
void runCompileCommand(const BriefingDocument& document, Platform& platform, CompileTarget target);

}  // namespace veltrin
