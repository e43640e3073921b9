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
void appendItem(std::string& out, const std::string& text)
{
    out += '"';
    // A straight quote would end the item early and shift every item behind it.
    if (text.find('"') == std::string::npos)
        out += text;
    else
        out += withTypographicQuotes(text);
    out += '"';
}

// A number item in plain decimal.
void appendItem(std::string& out, long long value) { out += decimal(value); }

// One line: the items separated by single commas, ended by CR LF.
template <typename First, typename... Rest>
void appendLine(std::string& out, const First& first, const Rest&... rest)
{
    appendItem(out, first);
    ((out += ',', appendItem(out, rest)), ...);
    out += CrLf;
}

}  // namespace

std::string projectFileText(const BriefingDocument& document)
{
    std::size_t size = 16 + document.TerrainText.size() + document.DescriptionText.size() +
                       document.VictoryText.size() + document.DefeatText.size();
    for (int i = 0; i <= document.LastAction; ++i) {
        const BriefingAction& a = document.Actions[i];
        size += 48 + a.Caption.size() + a.Text.size() + a.Cut.size() + a.Sound.size();
    }
    std::string out = textWithRoomFor(size);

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
        saved = writeWholeFile(path, projectFileText(document));
    } catch (const std::bad_alloc&) {
        // A document too large to hold twice in memory is a failed save, not the end of the program.
        saved = false;
    }
    if (!saved)
        platform.messageBox("Error saving to file.", std::nullopt, Buttons::Ok);
    return saved;
}

}  // namespace veltrin
