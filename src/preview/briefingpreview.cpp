// Reading the compiled briefing back into steps, and the timing of the steps.
#include "preview/briefingpreview.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "compile/briefingscript.h"
#include "platform/numbers.h"
#include "preview/timeline.h"

namespace veltrin {

class PreviewTexts {
public:
    PreviewTexts(std::string script, std::string table) : script(std::move(script)), table(std::move(table)) {}

    const std::string script;
    const std::string table;

    // The one kept copy of `text`, however often it is asked for: the same sentence for every
    // line of a long entry is one string.
    std::string_view keep(std::string_view text)
    {
        auto found = kept_.find(text);
        if (found == kept_.end())
            found = kept_.emplace(text).first;
        return *found;
    }

    // A text of its own for an entry that is not a run of the table's bytes as they stand (its
    // lines end in a bare LF where the entry has CR LF). It never moves; it may still grow.
    std::string& joined(std::string_view start) { return joined_.emplace_back(start); }

private:
    std::set<std::string, std::less<>> kept_;
    std::deque<std::string> joined_;
};

namespace {

// Calls `each(line, number)` for the lines of a file in order, each without its CR LF (or a bare
// LF), numbered from 1, and returns how many there were. The empty line that closes every
// compiled file is no line of its own. Nothing is kept per line: a file of millions of short
// lines costs no more memory than its own bytes.
template <typename Each>
std::size_t forEachLine(std::string_view text, Each&& each)
{
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        start = end + 1;
        // An empty last line is the file's closing line end.
        if (line.empty() && start >= text.size())
            break;
        each(line, static_cast<int>(++count));
    }
    return count;
}

std::size_t lineCount(std::string_view text)
{
    return forEachLine(text, [](std::string_view, int) {});
}

// Plain decimal as the compilers write it (a minus sign allowed), in [low, high], and nothing else.
std::optional<long long> wholeNumber(std::string_view text, long long low, long long high)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end || value < low || value > high)
        return std::nullopt;
    return value;
}

// Large enough for every number the compilers write, small enough that sums of them stay exact.
constexpr long long NumberLimit = 2'000'000'000;

std::optional<int> plainNumber(std::string_view text, long long low = -NumberLimit)
{
    const auto value = wholeNumber(text, low, NumberLimit);
    if (!value)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::vector<std::string_view> splitBlanks(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        parts.push_back(text.substr(start, blank == std::string_view::npos ? blank : blank - start));
        if (blank == std::string_view::npos)
            return parts;
        start = blank + 1;
    }
}

int colorOfModel(std::string_view model)
{
    if (model == "MUI_Brief_Blip_ObjectiveGreen.mdl")
        return ColorGreen;
    if (model == "MUI_Brief_Blip_ObjectiveYellow.mdl")
        return ColorYellow;
    if (model == "MUI_Brief_Blip_ObjectiveRed.mdl")
        return ColorRed;
    return UnknownColor;
}

struct TableEntry {
    std::string_view text;
    std::string* joined = nullptr;  // its own text, once it is not the table's bytes
    std::string_view continued;     // the sentence of the lines that continue it, once there is one
};

struct StringTable {
    std::map<int, TableEntry> entries;
};

// The entry with one more line, after a CR LF: where the table's line ended in CR LF, the entry
// stays the run of the table's bytes from its start to the end of this line.
void continueEntry(PreviewTexts& texts, TableEntry& entry, std::string_view line)
{
    if (!entry.joined) {
        const char* end = entry.text.data() + entry.text.size();
        if (std::string_view(end, static_cast<std::size_t>(line.data() - end)) == "\r\n") {
            entry.text = std::string_view(entry.text.data(),
                                          static_cast<std::size_t>(line.data() + line.size() - entry.text.data()));
            return;
        }
        entry.joined = &texts.joined(entry.text);
    }
    *entry.joined += "\r\n";
    *entry.joined += line;
    entry.text = *entry.joined;
}

// The table's entries, and its damaged lines as Problem steps added to `problems` when it is set.
StringTable readTable(PreviewTexts& texts, std::vector<PreviewStep>* problems)
{
    StringTable result;
    TableEntry* last = nullptr;  // the entry a line without a number continues
    int lastNumber = 0;
    forEachLine(texts.table, [&](std::string_view line, int lineNumber) {
        const std::size_t tab = line.find('\t');
        const auto number =
            tab == std::string_view::npos ? std::nullopt : plainNumber(line.substr(0, tab), 0);
        const auto addProblem = [&](std::string_view why) {
            if (!problems)
                return;
            PreviewStep& problem = problems->emplace_back();
            problem.line = lineNumber;
            problem.fromTable = true;
            problem.source = line;
            problem.problem = why;
        };
        if (!number) {
            // A text with a line break runs over two lines, the second without a number: it
            // still belongs to the entry before it, and the game may show only its first line.
            if (last) {
                continueEntry(texts, *last, line);
                if (problems && last->continued.empty())
                    last->continued = texts.keep(
                        "a line without a number, read as a line break in entry " + decimal(lastNumber));
                addProblem(last->continued);
            } else {
                addProblem("a line without a number");
            }
            return;
        }
        const int id = number.value();
        const auto [entry, added] = result.entries.try_emplace(id, TableEntry{line.substr(tab + 1), nullptr, {}});
        if (!added) {
            if (problems)
                addProblem(texts.keep("entry " + decimal(id) + " given again; the first one counts"));
            last = nullptr;
            return;
        }
        last = &entry->second;
        lastNumber = id;
    });
    return result;
}

struct Objective {
    std::string_view text, caption;
    int x = 0, y = 0, color = UnknownColor;
};

// The state the script's lines build up as they are read in order.
class ScriptReader {
public:
    ScriptReader(const StringTable& table, PreviewTexts& texts, const SoundFolders& where)
        : table_(table), texts_(texts), where_(where)
    {
    }

    PreviewStep read(std::string_view line, int lineNumber)
    {
        PreviewStep step;
        step.line = lineNumber;
        step.source = line;
        const std::size_t blank = line.find(' ');
        const std::string_view keyword = line.substr(0, blank);
        const std::string_view rest =
            blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
        const bool hasRest = blank != std::string_view::npos;
        if (keyword == "SELECTSLOT" || keyword == "TALKFACE")
            slotLine(step, keyword == "SELECTSLOT", rest);
        else if (keyword == "SHOWFACE" && hasRest)
            faceLine(step, rest);
        else if (keyword == "TEXT" && hasRest)
            textLine(step, rest);
        else if (keyword == "SOUND" && hasRest && !rest.empty())
            soundLine(step, rest);
        else if (keyword == "WAIT" && !hasRest)
            step.kind = StepKind::WaitForLine;
        else if (keyword == "WAIT")
            waitLine(step, rest);
        else if (keyword == "OBJECTIVE" && hasRest)
            objectiveLine(step, rest);
        else if (keyword == "SHOWOBJ" && hasRest)
            showLine(step, rest);
        else
            fail(step, line.empty() ? "an empty line" : "a line the preview does not know");
        return step;
    }

private:
    static void fail(PreviewStep& step, const char* literal)
    {
        step.kind = StepKind::Problem;
        step.problem = literal;
    }
    void fail(PreviewStep& step, const std::string& why)
    {
        step.kind = StepKind::Problem;
        step.problem = texts_.keep(why);
    }

    void slotLine(PreviewStep& step, bool select, std::string_view rest)
    {
        const auto slot = plainNumber(rest);
        if (!slot || *slot < 0 || *slot > 2)
            return fail(step, "a slot other than 0, 1 or 2");
        step.kind = select ? StepKind::SelectSlot : StepKind::TalkFace;
        step.slot = *slot;
        if (select)
            selected_ = *slot;
        else
            speaker_ = *slot;
    }

    void faceLine(PreviewStep& step, std::string_view rest)
    {
        // The cut name may hold blanks; the face number follows the last one.
        const std::size_t blank = rest.rfind(' ');
        const auto face = blank == std::string_view::npos ? std::nullopt
                                                          : plainNumber(rest.substr(blank + 1));
        if (!face)
            return fail(step, "a face without its number");
        step.kind = StepKind::ShowFace;
        step.slot = selected_;
        step.name = rest.substr(0, blank);
        step.face = *face;
        step.file = texts_.keep(findFacePicture(std::string(step.name), where_));
        faces_[selected_] = step.name;
    }

    void textLine(PreviewStep& step, std::string_view rest)
    {
        const auto id = plainNumber(rest);
        if (!id)
            return fail(step, "a text without its number");
        const auto entry = table_.entries.find(*id);
        if (entry == table_.entries.end())
            return fail(step, "no entry " + decimal(*id) + " in the string table");
        step.kind = StepKind::Text;
        step.number = *id;
        step.text = entry->second.text;
        step.slot = speaker_;
        if (speaker_ >= 0)
            step.name = faces_[speaker_];
    }

    void soundLine(PreviewStep& step, std::string_view rest)
    {
        // The game would read the name only up to the NUL and so play another file, or none.
        if (rest.find('\0') != std::string_view::npos)
            return fail(step, "a sound name holding a NUL byte");
        step.kind = StepKind::Sound;
        step.name = rest;
        const SoundLookup sound = findSound(std::string(step.name), where_);
        step.file = texts_.keep(sound.path);
        if (sound.seconds)
            step.soundLength = lengthOf(*sound.seconds);
        else if (sound.path.empty())
            step.note = "not found in the mission or program folder";
        else
            step.note = "not a readable WAV; its length is unknown";
    }

    static void waitLine(PreviewStep& step, std::string_view rest)
    {
        const auto wait = plainNumber(rest);
        if (!wait)
            return fail(step, "a wait without a number of seconds");
        step.kind = StepKind::Wait;
        step.number = *wait;
    }

    void objectiveLine(PreviewStep& step, std::string_view rest)
    {
        const std::vector<std::string_view> parts = splitBlanks(rest);
        if (parts.size() != 6)
            return fail(step, "an objective line without its six parts");
        const auto number = plainNumber(parts[0]);
        const auto x = plainNumber(parts[1]);
        const auto y = plainNumber(parts[2]);
        const auto textId = plainNumber(parts[4]);
        const auto captionId = plainNumber(parts[5]);
        if (!number || !x || !y || !textId || !captionId)
            return fail(step, "an objective line with a part that is no number");
        const auto text = table_.entries.find(*textId);
        const auto caption = table_.entries.find(*captionId);
        if (text == table_.entries.end() || caption == table_.entries.end())
            return fail(step, "no entry " +
                                  decimal(text == table_.entries.end() ? *textId : *captionId) +
                                  " in the string table");
        step.kind = StepKind::Objective;
        step.number = *number;
        step.x = *x;
        step.y = *y;
        step.color = colorOfModel(parts[3]);
        step.text = text->second.text;
        step.caption = caption->second.text;
        if (step.color == UnknownColor)
            step.note = "a marker model the editor does not draw";
        objectives_[*number] = {step.text, step.caption, step.x, step.y, step.color};
    }

    void showLine(PreviewStep& step, std::string_view rest)
    {
        const auto number = plainNumber(rest);
        if (!number)
            return fail(step, "an objective without its number");
        const auto objective = objectives_.find(*number);
        if (objective == objectives_.end())
            return fail(step, "objective " + decimal(*number) + " has no OBJECTIVE line before it");
        step.kind = StepKind::ShowObjective;
        step.number = *number;
        step.text = objective->second.text;
        step.caption = objective->second.caption;
        step.x = objective->second.x;
        step.y = objective->second.y;
        step.color = objective->second.color;
    }

    const StringTable& table_;
    PreviewTexts& texts_;
    const SoundFolders& where_;
    int selected_ = 0;
    int speaker_ = -1;
    std::string_view faces_[3];
    std::map<int, Objective> objectives_;
};

std::size_t lineBreaks(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The action each line of the compiled files comes from: the compilers write a fixed number of
// lines per kind of action, and a text with a line break in it adds one line for each.
struct ActionLines {
    std::vector<int> script, table;
};

ActionLines actionLines(const BriefingDocument& document)
{
    ActionLines lines;
    for (int k = 0; k <= document.LastAction; ++k) {
        const BriefingAction& a = document.Actions[k];
        std::size_t script = 0;
        std::size_t table = 0;
        switch (a.Flavor) {
        case FlavorDialogue:
            script = 5 + lineBreaks(a.Cut) + (a.Sound.empty() ? 0 : 1 + lineBreaks(a.Sound));
            table = 1 + lineBreaks(a.Text);
            break;
        case FlavorObjective:
            script = a.Color <= ColorRed ? 2 : 1;
            table = 2 + lineBreaks(a.Text) + lineBreaks(a.Caption);
            break;
        case FlavorWait:
            script = 1;
            break;
        default:
            break;
        }
        lines.script.insert(lines.script.end(), script, k);
        lines.table.insert(lines.table.end(), table, k);
    }
    return lines;
}

void computeTiming(BriefingPreview& preview, PreviewTexts& texts)
{
    std::vector<PreviewStep>& steps = preview.steps;
    Milliseconds t = 0;
    const PreviewStep* text = nullptr;   // the line's text and sound, since the last wait
    const PreviewStep* sound = nullptr;
    for (PreviewStep& step : steps) {
        step.start = t;
        if (step.kind == StepKind::Text)
            text = &step;
        else if (step.kind == StepKind::Sound)
            sound = &step;
        else if (step.kind == StepKind::WaitForLine) {
            if (sound && sound->soundLength >= 0) {
                step.hold = sound->soundLength;
                step.holdReason = texts.keep("the length of " + std::string(sound->name));
            } else {
                const std::string_view shown = text ? std::string_view(text->text) : "";
                step.hold = readingTime(shown);
                step.holdReason = texts.keep(
                    "reading time of " +
                    decimal(static_cast<long long>(shown.size() -
                                                   std::count(shown.begin(), shown.end(), '\r'))) +
                    " characters");
            }
        } else if (step.kind == StepKind::Wait)
            step.hold = Milliseconds{std::max(0, step.number)} * 1000;
        if (step.kind == StepKind::WaitForLine || step.kind == StepKind::Wait)
            text = sound = nullptr;
        t += step.hold;
    }
    preview.total = t;

    // A sound runs on when it still plays after the wait that ends its line (the next WAIT of
    // either form) has ended, or after the briefing's end when no wait follows it: the game then
    // starts the next line over it, or cuts it off.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        PreviewStep& step = steps[i];
        if (step.kind != StepKind::Sound || step.soundLength < 0)
            continue;
        Milliseconds lineEnd = preview.total;
        bool last = true;
        for (std::size_t j = i + 1; j < steps.size(); ++j)
            if (steps[j].kind == StepKind::WaitForLine || steps[j].kind == StepKind::Wait) {
                lineEnd = steps[j].start + steps[j].hold;
                last = false;
                break;
            }
        // From the same tenths as the holds, so the figure is the difference of the shown ones.
        const Milliseconds over = step.start + step.soundLength - lineEnd;
        if (over > 0)
            step.note = texts.keep("the sound runs " + secondsText(over) + " past the end of " +
                                   (last ? "the briefing" : "its line"));
    }
}

}  // namespace

int BriefingPreview::problemCount() const
{
    return static_cast<int>(std::count_if(steps.begin(), steps.end(), [](const PreviewStep& s) {
        return s.kind == StepKind::Problem;
    }));
}

Milliseconds lengthOf(double seconds)
{
    return seconds > 0 ? static_cast<Milliseconds>(std::nearbyint(seconds * 10)) * 100 : 0;
}

namespace {

// The steps of the files; without `problems`, only those that play, which time the briefing alike
// (a damaged line holds for no time and changes no state).
BriefingPreview readFiles(std::string script, std::string table, const SoundFolders& where, bool problems)
{
    auto texts = std::make_shared<PreviewTexts>(std::move(script), std::move(table));
    BriefingPreview preview;
    // Every line is a step at most: room for all of them when all are kept, taken once, so that
    // no step is moved as they come and no room is left over but the table's good lines'.
    if (problems)
        preview.steps.reserve(lineCount(texts->table) + lineCount(texts->script));
    const StringTable strings = readTable(*texts, problems ? &preview.steps : nullptr);
    ScriptReader reader(strings, *texts, where);
    forEachLine(texts->script, [&](std::string_view line, int number) {
        PreviewStep step = reader.read(line, number);
        if (problems || step.kind != StepKind::Problem)
            preview.steps.push_back(step);
    });
    computeTiming(preview, *texts);
    preview.texts = std::move(texts);
    return preview;
}

}  // namespace

Milliseconds readingTime(std::string_view text)
{
    // A line break (CR LF) counts as one character. Tenths of characters / 15 = characters * 2 / 3,
    // to the nearest (a third is never a half, so there is no tie to break).
    const auto characters =
        static_cast<Milliseconds>(text.size() - std::count(text.begin(), text.end(), '\r'));
    return std::max<Milliseconds>(20, (characters * 2 + 1) / 3) * 100;
}

double readingSeconds(std::string_view text) { return static_cast<double>(readingTime(text)) / 1000; }

BriefingPreview previewFiles(std::string_view script, std::string_view table,
                             const SoundFolders& where)
{
    return readFiles(std::string(script), std::string(table), where, true);
}

BriefingPreview previewBriefing(const BriefingDocument& document, const SoundFolders& where)
{
    BriefingScript files = buildBriefingScript(document);
    BriefingPreview preview = readFiles(std::move(files.script), std::move(files.table), where, true);
    const ActionLines lines = actionLines(document);
    // Were the counts ever to disagree with the compiler, no step would name a wrong action.
    if (lines.script.size() != lineCount(preview.texts->script) ||
        lines.table.size() != lineCount(preview.texts->table))
        return preview;
    for (PreviewStep& step : preview.steps) {
        const std::vector<int>& of = step.fromTable ? lines.table : lines.script;
        step.action = of[static_cast<std::size_t>(step.line) - 1];
    }
    return preview;
}

Milliseconds previewLength(const BriefingDocument& document, const SoundFolders& where)
{
    BriefingScript files = buildBriefingScript(document);
    return readFiles(std::move(files.script), std::move(files.table), where, false).total;
}

}  // namespace veltrin
