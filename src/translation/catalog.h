// The catalog of a briefing's texts: every text the game shows, as the entry of a translation
// file that translates it (msgctxt, msgid, comments for the translator, the project file's line).
#pragma once

#include <string>
#include <vector>

#include "document/briefingdocument.h"
#include "translation/pofile.h"

namespace veltrin {

// A text of the document that the game shows: an action's caption or text, or a mission text.
// Cut names and sound names are not translated.
enum class ShownText { Caption, Text, Terrain, Description, Victory, Defeat };
struct TextPlace {
    int action = -1;  // for Caption and Text
    ShownText text = ShownText::Text;
    bool operator==(const TextPlace&) const = default;
};

// The shown texts of actions 0 to LastAction in order (a dialogue's text, an objective's caption
// and text), then the four mission texts.
std::vector<TextPlace> shownTexts(const BriefingDocument& document);
const std::string& textAt(const BriefingDocument& document, const TextPlace& place);
std::string& textAt(BriefingDocument& document, const TextPlace& place);

// What identifies a text's entry: what the text is (the speaker's cut name for a dialogue,
// "caption" or "text" for an objective, the mission text's name) and the source text, both UTF-8
// with line breaks as "\n". The same text in the same role is one entry.
struct CatalogKey {
    std::string context;
    std::string id;
    bool operator<(const CatalogKey& other) const
    {
        return context != other.context ? context < other.context : id < other.id;
    }
    bool operator==(const CatalogKey&) const = default;
};
CatalogKey catalogKey(const BriefingDocument& document, const TextPlace& place);

// A text of the project (Windows-1252, CR LF) in UTF-8 with "\n" for each line break; and back
// from a translation's "\n" to CR LF.
std::string sourceTextToPo(const std::string& text);
std::string poLineBreaksToCrLf(const std::string& text);

// The template (Name.pot) of the briefing: its header and one untranslated entry per text to
// translate, in the order of the document; an empty text has nothing to translate and no entry.
// `projectName` is the project file's name without its folder ("Sample.brf").
PoFile briefingTemplate(const BriefingDocument& document, const std::string& projectName);

}  // namespace veltrin
