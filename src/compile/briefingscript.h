// The briefing script (the game's command lines) and its string table (every text under a
// number), compiled from the actions of the document.
#pragma once

#include <string>

#include "document/briefingdocument.h"
#include "platform/platform.h"

namespace veltrin {

struct BriefingScript {
    std::string script;  // the whole ...Briefing.ms2 file
    std::string table;   // the whole ...Briefing.loc file
};

// Both files, complete, for actions 0 to LastAction.
BriefingScript buildBriefingScript(const BriefingDocument& document);

// Writes MissionFolder + MissionName + "Briefing.ms2" and "Briefing.loc". On a failure shows
// "Error compiling briefing data." titled "Compile" and returns false. Busy pointer throughout.
bool CompileBRF(const BriefingDocument& document, Platform& platform,
                const std::string& MissionName, const std::string& MissionFolder);

}  // namespace veltrin
