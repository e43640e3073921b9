// The mission's diary, the .dsc file: the text the game shows for a won mission and the one for a
// lost mission, each under its section marker.
#pragma once

#include <string>

#include "document/briefingdocument.h"
#include "platform/platform.h"
#include "platform/textpieces.h"

namespace veltrin {

// The whole diary file: "[SUCCESS]", the victory text, "[FAILURE]", the defeat text, each followed
// by CR LF, then one more CR LF. The texts go in unchanged, line breaks and all.
// The pieces refer to the two texts, which must outlive them.
std::string buildDiary(const std::string& victory, const std::string& defeat);
TextPieces diaryPieces(const std::string& victory, const std::string& defeat);

// Writes MissionFolder + MissionName + ".dsc" from VictoryText and DefeatText. On a failure shows
// "Error compiling diary entries." titled "Compile" and returns false. Busy pointer throughout.
bool CompileDSC(const BriefingDocument& document, Platform& platform,
                const std::string& MissionName, const std::string& MissionFolder);

}  // namespace veltrin
