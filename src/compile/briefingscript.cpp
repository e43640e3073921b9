// The briefing script writer.
#include "compile/briefingscript.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/numbers.h"
#include "platform/textbytes.h"
#include "platform/textfile.h"

namespace veltrin {

namespace {

// Cut names of the game's characters and their face numbers, tested in this order.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 7> FaceTable{{
    {"PARKER_1.CUT", 1},
    {"PARKER_2_ASTRID.CUT", 1},
    {"THOMAS_1.CUT", 2},
    {"FROST_1.CUT", 3},
    {"MAGNUS_1.CUT", 4},
    {"AEGERI.CUT", 5},
    {"COLE_1.CUT", 6},
}};

// The blanks around each name are the only separators between its neighbours on the line.
constexpr std::array<std::string_view, 3> BlipModels{
    " MUI_Brief_Blip_ObjectiveGreen.mdl ",
    " MUI_Brief_Blip_ObjectiveYellow.mdl ",
    " MUI_Brief_Blip_ObjectiveRed.mdl ",
};

std::string upperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}


}  // namespace

std::optional<std::uint8_t> faceTableNumber(std::string_view cut)
{
    const std::string upper = upperCase(std::string(cut));
    for (const auto& [name, face] : FaceTable) {
        if (upper == name)
            return face;
    }
    return std::nullopt;
}

void settleFace(std::string_view cut, std::uint8_t& faceNumber)
{
    if (const auto face = faceTableNumber(cut))
        faceNumber = *face;
}

namespace {

// The lines of a file as pieces: a std::string part is one of the document's texts, referred to;
// every other part is copied.
class Lines {
public:
    template <typename... Parts>
    void line(const Parts&... parts)
    {
        (append(parts), ...);
        text_.copy(CrLf);
    }
    TextPieces finish()
    {
        text_.copy(CrLf);
        return std::move(text_);
    }

private:
    void append(std::string_view part) { text_.copy(part); }
    void append(const std::string& part) { text_.refer(part); }
    void append(const char* part) { text_.copy(part); }
    void append(long long number) { text_.copy(decimal(number)); }
    void append(int number) { text_.copy(decimal(number)); }

    TextPieces text_;
};

}  // namespace

BriefingScript buildBriefingScript(const BriefingDocument& document)
{
    const BriefingScriptPieces pieces = briefingScriptPieces(document);
    return {pieces.script.joined(), pieces.table.joined()};
}

BriefingScriptPieces briefingScriptPieces(const BriefingDocument& document)
{
    // With at most 256 actions the numbers stay below 512; they are plain ints here.
    int stringId = 0;
    int objectiveNumber = 0;
    std::uint8_t faceNumber = 0;
    Lines script;
    Lines table;

    for (int k = 0; k <= document.LastAction; ++k) {
        const BriefingAction& a = document.Actions[k];
        switch (a.Flavor) {
        case FlavorDialogue:
            settleFace(a.Cut, faceNumber);
            script.line("SELECTSLOT ", int{a.Slot});
            script.line("SHOWFACE ", a.Cut, " ", int{faceNumber});
            script.line("TALKFACE ", int{a.Slot});
            script.line("TEXT ", stringId);
            if (!a.Sound.empty())
                script.line("SOUND ", a.Sound);
            script.line("WAIT");
            table.line(stringId, "\t", a.Text);
            stringId += 1;
            break;
        case FlavorObjective:
            // A colour with no blip model gets no OBJECTIVE line, but keeps its numbers.
            if (a.Color < BlipModels.size())
                script.line("OBJECTIVE ", objectiveNumber, " ", int{a.X}, " ", int{a.Y},
                            BlipModels[a.Color], stringId, " ", stringId + 1);
            table.line(stringId, "\t", a.Text);
            table.line(stringId + 1, "\t", a.Caption);
            script.line("SHOWOBJ ", objectiveNumber);
            objectiveNumber += 1;
            stringId += 2;
            break;
        case FlavorWait:
            script.line("WAIT ", int{a.Timer});
            break;
        default:
            break;  // an unknown kind, which only a damaged file brings, compiles to nothing
        }
    }
    return {script.finish(), table.finish()};
}

BriefingScriptFiles briefingScriptFiles(const std::string& MissionName, const std::string& MissionFolder)
{
    const std::string base = MissionFolder + MissionName;
    return {base + "Briefing.ms2", base + "Briefing.loc"};
}

bool CompileBRF(const BriefingDocument& document, Platform& platform,
                const std::string& MissionName, const std::string& MissionFolder)
{
    BusyPointer busy(platform);
    const BriefingScriptPieces files = briefingScriptPieces(document);
    const BriefingScriptFiles where = briefingScriptFiles(MissionName, MissionFolder);
    if (writeWholeFile(where.script, files.script.views()) &&
        writeWholeFile(where.table, files.table.views()))
        return true;
    platform.messageBox("Error compiling briefing data.", "Compile");
    return false;
}

}  // namespace veltrin
