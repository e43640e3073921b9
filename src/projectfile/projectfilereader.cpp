// The project file reader and the open command.
#include "projectfile/projectfile.h"

#include <new>
#include <utility>

#include "platform/paths.h"
#include "platform/textfile.h"
#include "projectfile/itemreader.h"
#include "projectfile/typographicquotes.h"

namespace veltrin {

namespace {

constexpr const char* FirstReleaseNotice =
    "This file was created with Scrivel v1.0.  It does not contain description and diary data.  "
    "These will be added to the file on save.";

// Reads one text item; the editor keeps no straight quote in a text (see projectfile.h).
bool readText(ItemReader& reader, std::string& into)
{
    auto item = reader.readText();
    if (!item)
        return false;
    if (item->find('"') == std::string::npos)
        into = std::move(*item);
    else
        into = withTypographicQuotes(*item);
    return true;
}

template <typename T>
bool readNumber(std::optional<T> item, T& into)
{
    if (!item)
        return false;
    into = *item;
    return true;
}

// The ten items in the file's order: X and Y come before Timer.
bool readAction(ItemReader& r, BriefingAction& a)
{
    return readNumber(r.readByte(), a.Flavor) && readText(r, a.Caption) && readText(r, a.Text) &&
           readNumber(r.readByte(), a.Slot) && readText(r, a.Cut) && readText(r, a.Sound) &&
           readNumber(r.readByte(), a.Color) && readNumber(r.readByte(), a.X) &&
           readNumber(r.readByte(), a.Y) && readNumber(r.readInt16(), a.Timer);
}

bool readMissionTexts(ItemReader& r, BriefingDocument& d)
{
    return readText(r, d.TerrainText) && readText(r, d.DescriptionText) &&
           readText(r, d.VictoryText) && readText(r, d.DefeatText);
}

}  // namespace

std::optional<ParsedProject> parseProjectFile(std::string_view bytes)
{
    ItemReader reader(bytes);
    // A fresh document already holds cleared slots behind any LastAction and CurAction 0.
    std::optional<ParsedProject> parsed(std::in_place);
    BriefingDocument& d = parsed->document;
    if (!readNumber(reader.readByte(), d.LastAction))
        return std::nullopt;
    for (int i = 0; i <= d.LastAction; ++i) {
        if (!readAction(reader, d.Actions[i]))
            return std::nullopt;
    }
    if (!readMissionTexts(reader, d)) {
        // All four are set, also those that were read before the failure.
        parsed->firstRelease = true;
        d.TerrainText = FirstReleaseTerrainText;
        d.DescriptionText = FirstReleaseDescriptionText;
        d.VictoryText.clear();
        d.DefeatText.clear();
    }
    return parsed;
}

LoadOutcome LoadBriefing(BriefingDocument& document, Platform& platform, const std::string& FileName)
{
    return LoadBriefingFrom(document, platform, joinPath(platform.programFolder(), FileName));
}

LoadOutcome LoadBriefingFrom(BriefingDocument& document, Platform& platform, const std::string& path,
                             std::string* loaded)
{
    try {
        if (std::optional<std::string> bytes = readWholeFile(path)) {
            const LoadOutcome outcome = LoadBriefingBytes(document, platform, *bytes);
            if (loaded && outcome != LoadOutcome::Failed)
                *loaded = std::move(*bytes);
            return outcome;
        }
    } catch (const std::bad_alloc&) {
        // A file too large to hold in memory fails like any unreadable file; the document is
        // replaced only once the whole file has been read.
    }
    platform.messageBox("Error opening file.", std::nullopt, Buttons::Ok);
    return LoadOutcome::Failed;
}

LoadOutcome LoadBriefingBytes(BriefingDocument& document, Platform& platform, std::string_view bytes)
{
    std::optional<ParsedProject> parsed = parseProjectFile(bytes);
    if (!parsed) {
        platform.messageBox("Error opening file.", std::nullopt, Buttons::Ok);
        return LoadOutcome::Failed;
    }

    // Only a whole first line and whole action lines replace the document.
    parsed->document.FileMode = std::move(document.FileMode);
    document = std::move(parsed->document);
    if (!parsed->firstRelease)
        return LoadOutcome::Loaded;
    platform.messageBox(FirstReleaseNotice, std::string("Open"), Buttons::Ok);
    return LoadOutcome::FirstRelease;
}

}  // namespace veltrin
