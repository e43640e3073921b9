// The catalog of a briefing's texts.
#include "translation/catalog.h"

#include <map>

#include "platform/cp1252.h"
#include "projectfile/projectlines.h"

namespace veltrin {

std::vector<TextPlace> shownTexts(const BriefingDocument& document)
{
    std::vector<TextPlace> places;
    for (int k = 0; k <= document.LastAction; ++k) {
        switch (document.Actions[k].Flavor) {
        case FlavorDialogue:
            places.push_back({k, ShownText::Text});
            break;
        case FlavorObjective:
            // In the order of the string table: the text's entry, then the caption's.
            places.push_back({k, ShownText::Text});
            places.push_back({k, ShownText::Caption});
            break;
        default:
            break;
        }
    }
    for (const ShownText t : {ShownText::Terrain, ShownText::Description, ShownText::Victory,
                              ShownText::Defeat})
        places.push_back({-1, t});
    return places;
}

std::string& textAt(BriefingDocument& document, const TextPlace& place)
{
    switch (place.text) {
    case ShownText::Caption: return document.Actions[place.action].Caption;
    case ShownText::Text: return document.Actions[place.action].Text;
    case ShownText::Terrain: return document.TerrainText;
    case ShownText::Description: return document.DescriptionText;
    case ShownText::Victory: return document.VictoryText;
    case ShownText::Defeat: return document.DefeatText;
    }
    return document.DefeatText;
}

const std::string& textAt(const BriefingDocument& document, const TextPlace& place)
{
    return textAt(const_cast<BriefingDocument&>(document), place);
}

std::string sourceTextToPo(const std::string& text)
{
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF, a lone CR and a lone LF are each one line break, as the item reader reads them.
        if (text[i] == '\r') {
            lines += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            lines += text[i];
        }
    }
    return cp1252ToUtf8(lines);
}

std::string poLineBreaksToCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;  // the LF that follows makes the CR LF
        if (text[i] == '\n')
            out += "\r\n";
        else
            out += text[i];
    }
    return out;
}

CatalogKey catalogKey(const BriefingDocument& document, const TextPlace& place)
{
    std::string context;
    switch (place.text) {
    case ShownText::Caption: context = "caption"; break;
    case ShownText::Text:
        context = document.Actions[place.action].Flavor == FlavorObjective
                      ? std::string("text")
                      : sourceTextToPo(document.Actions[place.action].Cut);
        break;
    case ShownText::Terrain: context = "terrain"; break;
    case ShownText::Description: context = "description"; break;
    case ShownText::Victory: context = "victory"; break;
    case ShownText::Defeat: context = "defeat"; break;
    }
    return {std::move(context), sourceTextToPo(textAt(document, place))};
}

namespace {

constexpr const char* ColourNames[] = {"green", "yellow", "red"};

// A text inside a comment: one line, cut short beyond a few words.
std::string inComment(const std::string& text)
{
    std::string line = sourceTextToPo(text);
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    constexpr std::size_t Limit = 60;
    if (line.size() > Limit) {
        std::size_t cut = Limit;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;  // never inside a character
        line = line.substr(0, cut) + "...";
    }
    return "\"" + line + "\"";
}

// What the translator is told about a text: where it is and what surrounds it.
std::vector<std::string> commentsFor(const BriefingDocument& d, const TextPlace& place,
                                     const std::string* lineBefore)
{
    std::vector<std::string> comments;
    if (place.action < 0) {
        switch (place.text) {
        case ShownText::Terrain: comments.push_back("The terrain line of the map description"); break;
        case ShownText::Description: comments.push_back("The map description"); break;
        case ShownText::Victory: comments.push_back("The diary entry for a won mission"); break;
        default: comments.push_back("The diary entry for a lost mission"); break;
        }
        return comments;
    }
    const BriefingAction& a = d.Actions[place.action];
    const std::string number = "Action " + std::to_string(place.action + 1);
    if (a.Flavor == FlavorDialogue) {
        comments.push_back(number + ", dialogue, spoken by " +
                           (a.Cut.empty() ? std::string("no cut") : sourceTextToPo(a.Cut)));
        if (lineBefore)
            comments.push_back("Line before: " + inComment(*lineBefore));
        if (!a.Sound.empty())
            comments.push_back("Sound: " + sourceTextToPo(a.Sound));
        return comments;
    }
    const std::string colour = a.Color < 3 ? ColourNames[a.Color] : "unknown";
    if (place.text == ShownText::Caption) {
        comments.push_back(number + ", objective's caption, " + colour + " marker");
    } else {
        comments.push_back(number + ", objective's text, " + colour + " marker");
        if (!a.Caption.empty())
            comments.push_back("Caption: " + inComment(a.Caption));
    }
    return comments;
}

std::string withoutExtension(const std::string& name)
{
    const auto dot = name.rfind('.');
    return dot == name.npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

PoFile briefingTemplate(const BriefingDocument& document, const std::string& projectName)
{
    PoFile pot;
    PoEntry header;
    header.translatorComments.push_back("Translations of the briefing " + projectName + ".");
    pot.entries.push_back(std::move(header));
    pot.setHeaderField("Project-Id-Version", withoutExtension(projectName));
    for (const char* field : {"PO-Revision-Date", "Last-Translator", "Language-Team", "Language"})
        pot.setHeaderField(field, "");
    pot.setHeaderField("MIME-Version", "1.0");
    pot.setHeaderField("Content-Type", "text/plain; charset=UTF-8");
    pot.setHeaderField("Content-Transfer-Encoding", "8bit");

    const ProjectLines lines(document);
    std::map<CatalogKey, std::size_t> index;
    const std::string* lineBefore = nullptr;
    for (const TextPlace& place : shownTexts(document)) {
        const std::string& text = textAt(document, place);
        const bool dialogue = place.action >= 0 && document.Actions[place.action].Flavor == FlavorDialogue;
        const std::string* before = lineBefore;
        if (dialogue)
            lineBefore = &text;
        if (text.empty())
            continue;
        const int line = place.action >= 0 ? lines.actionLine(place.action)
                                           : lines.missionTextLine(static_cast<int>(place.text) -
                                                                   static_cast<int>(ShownText::Terrain));
        CatalogKey key = catalogKey(document, place);
        auto [at, added] = index.try_emplace(key, pot.entries.size());
        if (added) {
            PoEntry entry;
            entry.context = std::move(key.context);
            entry.id = std::move(key.id);
            pot.entries.push_back(std::move(entry));
        }
        PoEntry& entry = pot.entries[at->second];
        for (std::string& comment : commentsFor(document, place, before))
            entry.extractedComments.push_back(std::move(comment));
        entry.references.push_back(projectName + ":" + std::to_string(line));
    }
    return pot;
}

}  // namespace veltrin
