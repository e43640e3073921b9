// The catalog of a briefing's texts: every text the game shows, as the entry of a translation
// file that translates it (msgctxt, msgid, comments for the translator, the project file's line).
#pragma once

#include <string>
#include <vector>

#include "document/briefingdocument.h"
#include "document/field.h"
#include "translation/pofile.h"

namespace veltrin {

// The fields that hold a text the game shows, in the order of the string table: a dialogue's text,
// an objective's text and caption, for actions 0 to LastAction, then the four mission texts. Cut
// names and sound names are not translated.
std::vector<Field> shownTexts(const BriefingDocument& document);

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
CatalogKey catalogKey(const BriefingDocument& document, const Field& field);

// A text of the project (Windows-1252, CR LF) in UTF-8 with "\n" for each line break; and back
// from a translation's "\n" to CR LF.
std::string sourceTextToPo(const std::string& text);
std::string poLineBreaksToCrLf(const std::string& text);

// The template (Name.pot) of the briefing: its header and one untranslated entry per text to
// translate, in the order of the document; an empty text has nothing to translate and no entry.
// `projectName` is the project file's name without its folder ("Sample.brf").
PoFile briefingTemplate(const BriefingDocument& document, const std::string& projectName);

}  // namespace veltrin
