// The diary writer.
#include "compile/diary.h"

#include "platform/textfile.h"

namespace veltrin {

std::string buildDiary(const std::string& victory, const std::string& defeat)
{
    return "[SUCCESS]\r\n" + victory + "\r\n[FAILURE]\r\n" + defeat + "\r\n\r\n";
}

bool CompileDSC(const BriefingDocument& document, Platform& platform,
                const std::string& MissionName, const std::string& MissionFolder)
{
    BusyPointer busy(platform);
    // The window keeps its victory and defeat boxes equal to these two texts at every moment.
    if (writeWholeFile(MissionFolder + MissionName + ".dsc",
                       buildDiary(document.VictoryText, document.DefeatText)))
        return true;
    platform.messageBox("Error compiling diary entries.", "Compile");
    return false;
}

}  // namespace veltrin
