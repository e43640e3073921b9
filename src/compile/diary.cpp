// The diary writer.
#include "compile/diary.h"

#include "platform/textbytes.h"
#include "platform/textfile.h"

namespace veltrin {

std::string buildDiary(const std::string& victory, const std::string& defeat)
{
    return diaryPieces(victory, defeat).joined();
}

TextPieces diaryPieces(const std::string& victory, const std::string& defeat)
{
    TextPieces file;
    file.copy("[SUCCESS]\r\n");
    file.refer(victory);
    file.copy("\r\n[FAILURE]\r\n");
    file.refer(defeat);
    file.copy("\r\n\r\n");
    return file;
}

bool CompileDSC(const BriefingDocument& document, Platform& platform,
                const std::string& MissionName, const std::string& MissionFolder)
{
    BusyPointer busy(platform);
    // The window keeps its victory and defeat boxes equal to these two texts at every moment.
    if (writeWholeFile(MissionFolder + MissionName + ".dsc",
                       diaryPieces(document.VictoryText, document.DefeatText).views()))
        return true;
    platform.messageBox("Error compiling diary entries.", "Compile");
    return false;
}

}  // namespace veltrin
