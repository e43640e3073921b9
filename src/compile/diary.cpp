// The diary writer.
#include "compile/diary.h"

#include "platform/textbytes.h"
#include "platform/textfile.h"

namespace veltrin {

std::string buildDiary(const std::string& victory, const std::string& defeat)
{
    std::string file = textWithRoomFor(victory.size() + defeat.size() + 32);
    file.append("[SUCCESS]\r\n").append(victory).append("\r\n[FAILURE]\r\n");
    file.append(defeat).append("\r\n\r\n");
    return file;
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
