// The briefing script (the game's command lines) and its string table (every text under a
// number), compiled from the actions of the document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/briefingdocument.h"
#include "platform/platform.h"
#include "platform/textpieces.h"

namespace veltrin {

struct BriefingScript {
    std::string script;  // the whole ...Briefing.ms2 file (see briefingScriptFiles)
    std::string table;   // the whole ...Briefing.loc file
};

// The face number of a cut name in the game's face table, compared in upper case character for
// character; no value for a name the table lacks.
std::optional<std::uint8_t> faceTableNumber(std::string_view cut);

// What a dialogue's cut does to the face number of the run: a name from the table sets it, any
// other name leaves the face of the dialogue before in place (0 before the first known face).
void settleFace(std::string_view cut, std::uint8_t& faceNumber);

// Both files, complete, for actions 0 to LastAction; and the same as pieces that refer to the
// document's texts (valid while the document is unchanged), which the compile writes.
struct BriefingScriptPieces {
    TextPieces script;
    TextPieces table;
};
BriefingScript buildBriefingScript(const BriefingDocument& document);
BriefingScriptPieces briefingScriptPieces(const BriefingDocument& document);

// Where the two files of a mission lie: MissionFolder + MissionName + "Briefing.ms2" and ".loc".
struct BriefingScriptFiles {
    std::string script;
    std::string table;
};
BriefingScriptFiles briefingScriptFiles(const std::string& MissionName, const std::string& MissionFolder);

// Writes the two files of briefingScriptFiles. On a failure shows
// "Error compiling briefing data." titled "Compile" and returns false. Busy pointer throughout.
bool CompileBRF(const BriefingDocument& document, Platform& platform,
                const std::string& MissionName, const std::string& MissionFolder);

}  // namespace veltrin
