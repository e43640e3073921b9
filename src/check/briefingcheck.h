// The briefing check: what the compiled files will get wrong for the game, found in the document
// (and, given a mission, in its folder) before the game shows it, with a summary of the briefing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/briefingdocument.h"
#include "preview/previewfiles.h"
#include "document/field.h"
#include "document/words.h"
#include "translation/translateddocument.h"

namespace veltrin {

// Errors make the compiled files wrong for the game; warnings are very likely mistakes; notes
// point at what may be meant.
enum class Severity { Error, Warning, Note };

// What a finding is about: a field of the briefing (an action's or a mission text); with no
// field, a line of the project file as it was read, a line of the translation file the briefing
// is checked in (its header, an obsolete entry), or, with neither, the mission itself (its name,
// folder and files).
struct Where {
    std::optional<Field> field;
    int line = 0;  // with no field: the project file's line, from 1, for its own findings
    int translationLine = 0;  // with no field: the line of the translation file, from 1

    static Where at(int action, ActionField field) { return {Field::of(action, field), 0, 0}; }
    static Where at(MissionText text) { return {Field::of(text), 0, 0}; }
    static Where mission() { return {}; }
    static Where fileLine(int line) { return {std::nullopt, line, 0}; }
    static Where inTranslation(int line) { return {std::nullopt, 0, line}; }
    bool isMission() const { return !field && line == 0 && translationLine == 0; }
    bool isFileLine() const { return !field && line > 0; }
    bool isTranslationLine() const { return !field && translationLine > 0; }
    bool operator==(const Where&) const = default;
};

struct Finding {
    Severity severity = Severity::Note;
    Where where;
    std::string rule;  // stable name, e.g. "line-break-in-string"
    // One sentence: what the game will get, and how to mend it. It quotes the document's texts
    // as the bytes of its code page (Windows-1252, or a translation's); a finding about the
    // mission itself names its folder and files as the file system gives them.
    std::string text;
    // How many lines below the first line of its action or mission text in the project file the
    // finding is about (0 for that line): a line of a text of several lines, or of a text that
    // stands after a caption of several lines.
    int lineInText = 0;
    bool operator==(const Finding&) const = default;
};

// The mission the compile commands would be given: its name exactly as typed, single player or
// multiplayer, and the folder that holds the program (the game's folder).
struct Mission {
    std::string name;
    bool singlePlayer = true;
    std::string gameFolder;
};

// The sound folders of the mission (previewfiles.h), or the game folder alone without one.
inline SoundFolders soundFoldersOf(const std::optional<Mission>& mission, const std::string& gameFolder)
{
    if (!mission)
        return soundFoldersOf(gameFolder, {}, MissionKind::SinglePlayer);
    return soundFoldersOf(gameFolder, mission->name,
                          mission->singlePlayer ? MissionKind::SinglePlayer : MissionKind::Multiplayer);
}

// What the briefing holds. Add a member (and its line in summaryLines) for anything new.
struct CheckSummary {
    int actions = 0;
    int dialogues = 0;
    int objectives = 0;
    int waits = 0;
    int otherKinds = 0;          // actions of a kind the compilers leave out
    int stringTableEntries = 0;  // one per dialogue, two per objective
    int errors = 0;
    int warnings = 0;
    int notes = 0;
    // How long the briefing plays, as the preview times it; the caller fills it in, since only
    // the caller knows where the sounds lie. No line in the summary without it.
    std::optional<std::int64_t> lengthMilliseconds;
    // For a check of a translation: its file, language and code page, and how many of the texts
    // to translate it translates.
    struct Translation {
        std::string file;
        std::string language;
        int codePage = 0;
        int texts = 0;
        int translated = 0;
    };
    std::optional<Translation> translation;
};

struct CheckResult {
    // The project file's first, then the mission's own, then the actions in order, then the
    // mission texts; then the spelling's, in the same order.
    std::vector<Finding> findings;
    CheckSummary summary;
};

// The spelling rule lists this many misspelt words of a briefing, and then how many more there are.
inline constexpr int MostSpellingFindings = 50;

// Checks the document; with a mission whose name is not empty, also the mission folder, its name
// and environment files and the dialogues' sound files; with a speller, the spelling of the texts
// the game shows. Reads files, writes none.
CheckResult checkBriefing(const BriefingDocument& document,
                          const std::optional<Mission>& mission = std::nullopt,
                          const WordSpeller* speller = nullptr);
// The same, given the bytes of the project file the document was just loaded from: also whether
// the file reads as this program writes it (what a save would change).
CheckResult checkBriefing(const BriefingDocument& document, const std::optional<Mission>& mission,
                          std::optional<std::string_view> projectFile,
                          const WordSpeller* speller = nullptr);

// The project file's own findings alone: where the file just loaded into the document reads
// other than it was written (what checkBriefing gives first when it is given the bytes).
std::vector<Finding> checkProjectFile(const BriefingDocument& loaded, std::string_view bytes);

// Counts a finding of that severity in the summary, as the check counts its own.
void countFinding(CheckSummary& summary, Severity severity);

// The same as checkBriefing on a translated document, with the translation's own rules: its
// texts, the characters its code page cannot hold, entries not translated, fuzzy or obsolete, its
// header. A speller (of the translation's language) spells the texts translated, read in the
// translation's code page; texts left in the source language are not spelt.
CheckResult checkBriefing(const TranslatedDocument& translated,
                          const std::optional<Mission>& mission = std::nullopt,
                          const WordSpeller* speller = nullptr);

std::string_view severityName(Severity severity);  // "error", "warning", "note"

// What a rule of the check is about, for tools that list the rules beside the findings (SARIF):
// its stable name, its usual severity, a short description and what mends it.
struct RuleInfo {
    std::string_view id;
    Severity severity;
    std::string_view description;
    std::string_view help;
};

// Every rule of the check, in the order the check runs them.
std::span<const RuleInfo> checkRules();
// The rule of that name, or nullptr.
const RuleInfo* ruleInfo(std::string_view id);

}  // namespace veltrin
