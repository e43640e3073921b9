// The project file writer and the save command.
#include "projectfile/projectfile.h"

#include <new>

#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "projectfile/quotes.h"

namespace veltrin {

namespace {

constexpr std::string_view CrLf = "\r\n";

void appendText(std::string& out, const std::string& text)
{
    out += '"';
    // A straight quote would end the item early and shift every item behind it.
    if (text.find('"') == std::string::npos)
        out += text;
    else
        out += withTypographicQuotes(text);
    out += '"';
}

void appendNumber(std::string& out, long long value) { out += decimal(value); }

void appendActionLine(std::string& out, const BriefingAction& a)
{
    appendNumber(out, a.Flavor);
    out += ',';
    appendText(out, a.Caption);
    out += ',';
    appendText(out, a.Text);
    out += ',';
    appendNumber(out, a.Slot);
    out += ',';
    appendText(out, a.Cut);
    out += ',';
    appendText(out, a.Sound);
    out += ',';
    appendNumber(out, a.Color);
    out += ',';
    appendNumber(out, a.X);
    out += ',';
    appendNumber(out, a.Y);
    out += ',';
    appendNumber(out, a.Timer);
    out += CrLf;
}

void appendTextLine(std::string& out, const std::string& text)
{
    appendText(out, text);
    out += CrLf;
}

}  // namespace

std::string projectFileText(const BriefingDocument& document)
{
    // Reserved up front so that a large text is copied once.
    std::size_t size = 16 + document.TerrainText.size() + document.DescriptionText.size() +
                       document.VictoryText.size() + document.DefeatText.size();
    for (int i = 0; i <= document.LastAction; ++i) {
        const BriefingAction& a = document.Actions[i];
        size += 48 + a.Caption.size() + a.Text.size() + a.Cut.size() + a.Sound.size();
    }
    std::string out;
    out.reserve(size);

    appendNumber(out, document.LastAction);
    out += CrLf;
    for (int i = 0; i <= document.LastAction; ++i)
        appendActionLine(out, document.Actions[i]);
    appendTextLine(out, document.TerrainText);
    appendTextLine(out, document.DescriptionText);
    appendTextLine(out, document.VictoryText);
    appendTextLine(out, document.DefeatText);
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
