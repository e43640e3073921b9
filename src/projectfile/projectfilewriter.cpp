// The project file writer and the save command.
#include "projectfile/projectfile.h"

#include <new>

#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/textbytes.h"
#include "platform/textfile.h"
#include "projectfile/typographicquotes.h"

namespace veltrin {

namespace {

// A text item: the text between double quotes.
void appendItem(TextPieces& out, const std::string& text)
{
    out.copy("\"");
    // A straight quote would end the item early and shift every item behind it.
    if (text.find('"') == std::string::npos)
        out.refer(text);
    else
        out.keep(withTypographicQuotes(text));
    out.copy("\"");
}

// A number item in plain decimal.
void appendItem(TextPieces& out, long long value) { out.copy(decimal(value)); }

// One line: the items separated by single commas, ended by CR LF.
template <typename First, typename... Rest>
void appendLine(TextPieces& out, const First& first, const Rest&... rest)
{
    appendItem(out, first);
    ((out.copy(","), appendItem(out, rest)), ...);
    out.copy(CrLf);
}

}  // namespace

std::string projectFileText(const BriefingDocument& document)
{
    return projectFilePieces(document).joined();
}

TextPieces projectFilePieces(const BriefingDocument& document)
{
    TextPieces out;
    appendLine(out, document.LastAction);
    for (int i = 0; i <= document.LastAction; ++i) {
        // X and Y come before Timer in the file.
        const BriefingAction& a = document.Actions[i];
        appendLine(out, a.Flavor, a.Caption, a.Text, a.Slot, a.Cut, a.Sound, a.Color, a.X, a.Y,
                   a.Timer);
    }
    appendLine(out, document.TerrainText);
    appendLine(out, document.DescriptionText);
    appendLine(out, document.VictoryText);
    appendLine(out, document.DefeatText);
    return out;
}

bool SaveBriefing(const BriefingDocument& document, Platform& platform, const std::string& FileName)
{
    return SaveBriefingTo(document, platform, joinPath(platform.programFolder(), FileName));
}

bool SaveBriefingTo(const BriefingDocument& document, Platform& platform, const std::string& path)
{
    bool saved = false;
    try {
        saved = writeWholeFile(path, projectFilePieces(document).views());
    } catch (const std::bad_alloc&) {
        // A document too large to hold twice in memory is a failed save, not the end of the program.
        saved = false;
    }
    if (!saved)
        platform.messageBox("Error saving to file.", std::nullopt, Buttons::Ok);
    return saved;
}

}  // namespace veltrin
