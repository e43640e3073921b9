// The catalog of a briefing's texts.
#include "translation/catalog.h"

#include <map>

#include "platform/cp1252.h"
#include "projectfile/projectlines.h"

namespace veltrin {

// Builds the translation template of a briefing. shownTexts fixes which fields count and in what
// order, and briefingTemplate walks them once, turning each non-empty text into a key and
// comments. Texts with equal keys are gathered in one entry, which collects the comments and line
// references of every place it is used. Source texts pass through sourceTextToPo on the way out;
// poLineBreaksToCrLf serves the way back, for line breaks only.
std::vector<Field> shownTexts(const BriefingDocument& document)
{
    std::vector<Field> fields;
    // LastAction is an index, not a count, so the action it names is included; at -1 no action is
    // visited.
    for (int k = 0; k <= document.LastAction; ++k) {
        switch (document.Actions[k].Flavor) {
        case FlavorDialogue:
            fields.push_back(Field::of(k, ActionField::Text));
            break;
        case FlavorObjective:
            // In the order of the string table: the text's entry, then the caption's.
            fields.push_back(Field::of(k, ActionField::Text));
            fields.push_back(Field::of(k, ActionField::Caption));
            break;
        default:
            break;
        }
    }
    for (const MissionText t : {MissionText::Terrain, MissionText::Description, MissionText::Victory,
                                MissionText::Defeat})
        fields.push_back(Field::of(t));
    return fields;
}

std::string sourceTextToPo(const std::string& text)
{
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF, a lone CR and a lone LF are each one line break, as the item reader reads them.
        if (text[i] == '\r') {
            lines += '\n';
            // Skips the LF of a CR LF so that the pair gives one break: "a\r\nb\rc" becomes
            // "a\nb\nc".
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            lines += text[i];
        }
    }
    // Converted last, so that the loop above works on text with one byte per character.
    return cp1252ToUtf8(lines);
}

// Changes line breaks alone and leaves the encoding as it is. Text that has CR LF already comes
// out unchanged, not as CR CR LF, and a CR with no LF after it is kept.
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

CatalogKey catalogKey(const BriefingDocument& document, const Field& field)
{
    std::string context;
    if (field.isMissionText()) {
        constexpr const char* Names[] = {"terrain", "description", "victory", "defeat"};
        // Indexed by the enumerator's value, so Names must stay in the order of MissionText; the
        // table in commentsFor depends on it too.
        context = Names[static_cast<int>(field.text)];
    } else if (field.field == ActionField::Caption) {
        context = "caption";
    } else {
        const BriefingAction& a = document.Actions[field.action];
        // The cut is part of a dialogue's key, so the same words spoken by two cuts make two
        // entries that can be translated differently.
        context = a.Flavor == FlavorObjective ? std::string("text") : sourceTextToPo(a.Cut);
    }
    return {std::move(context), sourceTextToPo(fieldText(document, field))};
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
        // Limit counts bytes of UTF-8. If a two-byte character fills bytes 59 and 60, line[60] is
        // a continuation byte, cut steps back to 59 and the whole character is left out.
        std::size_t cut = Limit;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;  // never inside a character
        line = line.substr(0, cut) + "...";
    }
    return "\"" + line + "\"";
}

// What the translator is told about a text: where it is and what surrounds it.
std::vector<std::string> commentsFor(const BriefingDocument& d, const Field& field,
                                     const std::string* lineBefore)
{
    std::vector<std::string> comments;
    if (field.isMissionText()) {
        constexpr const char* What[] = {"The terrain line of the map description", "The map description",
                                        "The diary entry for a won mission", "The diary entry for a lost mission"};
        comments.push_back(What[static_cast<int>(field.text)]);
        return comments;
    }
    const BriefingAction& a = d.Actions[field.action];
    // Actions are counted from 0 in the document and from 1 in the comments, so index 0 reads
    // "Action 1".
    const std::string number = "Action " + std::to_string(field.action + 1);
    if (a.Flavor == FlavorDialogue) {
        comments.push_back(number + ", dialogue, spoken by " +
                           (a.Cut.empty() ? std::string("no cut") : sourceTextToPo(a.Cut)));
        // Null for the first dialogue of the briefing, which has no line before it.
        if (lineBefore)
            comments.push_back("Line before: " + inComment(*lineBefore));
        if (!a.Sound.empty())
            comments.push_back("Sound: " + sourceTextToPo(a.Sound));
        return comments;
    }
    const std::string colour = a.Color < 3 ? ColourNames[a.Color] : "unknown";
    if (field.field == ActionField::Caption) {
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
    // Only the last extension goes: "a.b.brf" gives "a.b". A name whose only dot comes first, such
    // as ".brf", stays whole.
    return dot == name.npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

PoFile briefingTemplate(const BriefingDocument& document, const std::string& projectName)
{
    PoFile pot;
    PoEntry header;
    header.translatorComments.push_back("Translations of the briefing " + projectName + ".");
    // The header has to be the first entry, with an empty id, as the PO format expects; texts are
    // therefore indexed from 1 on.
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
    for (const Field& field : shownTexts(document)) {
        const std::string& text = fieldText(document, field);
        const bool dialogue = !field.isMissionText() && document.Actions[field.action].Flavor == FlavorDialogue;
        // Taken before lineBefore moves on, or a dialogue would be given itself as the line
        // before. Objectives in between leave lineBefore alone, while an empty dialogue does
        // replace it, since this runs ahead of the check for empty text.
        const std::string* before = lineBefore;
        if (dialogue)
            lineBefore = &text;
        if (text.empty())
            continue;
        const int line = field.isMissionText() ? lines.missionTextLine(static_cast<int>(field.text))
                                               : lines.actionLine(field.action);
        CatalogKey key = catalogKey(document, field);
        // The map holds positions rather than pointers, because entries may move as the vector
        // grows. try_emplace copies the key here, so its strings can still be moved into the new
        // entry below.
        auto [at, added] = index.try_emplace(key, pot.entries.size());
        if (added) {
            PoEntry entry;
            entry.context = std::move(key.context);
            entry.id = std::move(key.id);
            pot.entries.push_back(std::move(entry));
        }
        PoEntry& entry = pot.entries[at->second];
        // Runs for a repeated text as well: "Yes." spoken twice by the same cut is one entry with
        // the comments and references of both actions.
        for (std::string& comment : commentsFor(document, field, before))
            entry.extractedComments.push_back(std::move(comment));
        entry.references.push_back(projectName + ":" + std::to_string(line));
    }
    return pot;
}

}  // namespace veltrin
