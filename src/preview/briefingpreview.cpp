// Reading the compiled briefing back into steps, and the timing of the steps.
#include "preview/briefingpreview.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "compile/briefingscript.h"
#include "platform/numbers.h"
#include "preview/timeline.h"

namespace veltrin {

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

struct StringTable {
    std::map<int, std::string> entries;
    std::vector<PreviewStep> problems;
};

// The table's entries, and its damaged lines as Problem steps when `problems` is set.
StringTable readTable(std::string_view table, bool problems)
{
    StringTable result;
    std::string* last = nullptr;  // the entry a line without a number continues
    int lastNumber = 0;
    forEachLine(table, [&](std::string_view line, int lineNumber) {
        const std::size_t tab = line.find('\t');
        const auto number =
            tab == std::string_view::npos ? std::nullopt : plainNumber(line.substr(0, tab), 0);
        const auto addProblem = [&](std::string why) {
            if (!problems)
                return;
            PreviewStep problem;
            problem.line = lineNumber;
            problem.fromTable = true;
            problem.source = line;
            problem.problem = std::move(why);
            result.problems.push_back(std::move(problem));
        };
        if (!number) {
            // A text with a line break runs over two lines, the second without a number: it
            // still belongs to the entry before it, and the game may show only its first line.
            if (last) {
                *last += "\r\n";
                *last += line;
                addProblem("a line without a number, read as a line break in entry " +
                           decimal(lastNumber));
            } else {
                addProblem("a line without a number");
            }
            return;
        }
        const int id = number.value();
        const auto [entry, added] =
            result.entries.try_emplace(id, std::string(line.substr(tab + 1)));
        if (!added) {
            addProblem("entry " + decimal(id) + " given again; the first one counts");
            last = nullptr;
            return;
        }
        last = &entry->second;
        lastNumber = id;
    });
    return result;
}

struct Objective {
    std::string text, caption;
    int x = 0, y = 0, color = UnknownColor;
};

// The state the script's lines build up as they are read in order.
class ScriptReader {
public:
    ScriptReader(const StringTable& table, const SoundFolders& where) : table_(table), where_(where) {}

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
    static void fail(PreviewStep& step, std::string why)
    {
        step.kind = StepKind::Problem;
        step.problem = std::move(why);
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
        step.file = findFacePicture(step.name, where_);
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
        step.text = entry->second;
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
        const SoundLookup sound = findSound(step.name, where_);
        step.file = sound.path;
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
        step.text = text->second;
        step.caption = caption->second;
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
    const SoundFolders& where_;
    int selected_ = 0;
    int speaker_ = -1;
    std::string faces_[3];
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

void computeTiming(BriefingPreview& preview)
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
                step.holdReason = "the length of " + sound->name;
            } else {
                const std::string_view shown = text ? std::string_view(text->text) : "";
                step.hold = readingTime(shown);
                step.holdReason = "reading time of " +
                                  decimal(static_cast<long long>(
                                      shown.size() - std::count(shown.begin(), shown.end(), '\r'))) +
                                  " characters";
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
            step.note = "the sound runs " + secondsText(over) + " past the end of " +
                        (last ? "the briefing" : "its line");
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
BriefingPreview readFiles(std::string_view script, std::string_view table, const SoundFolders& where,
                          bool problems)
{
    StringTable strings = readTable(table, problems);
    BriefingPreview preview;
    preview.steps = std::move(strings.problems);
    // Every line is a step at most: room for all of them when all are kept, so that no step is
    // moved as they come.
    if (problems)
        preview.steps.reserve(preview.steps.size() + lineCount(script));
    ScriptReader reader(strings, where);
    forEachLine(script, [&](std::string_view line, int number) {
        PreviewStep step = reader.read(line, number);
        if (problems || step.kind != StepKind::Problem)
            preview.steps.push_back(std::move(step));
    });
    computeTiming(preview);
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
    return readFiles(script, table, where, true);
}

BriefingPreview previewBriefing(const BriefingDocument& document, const SoundFolders& where)
{
    const BriefingScript files = buildBriefingScript(document);
    BriefingPreview preview = previewFiles(files.script, files.table, where);
    const ActionLines lines = actionLines(document);
    // Were the counts ever to disagree with the compiler, no step would name a wrong action.
    if (lines.script.size() != lineCount(files.script) || lines.table.size() != lineCount(files.table))
        return preview;
    for (PreviewStep& step : preview.steps) {
        const std::vector<int>& of = step.fromTable ? lines.table : lines.script;
        step.action = of[static_cast<std::size_t>(step.line) - 1];
    }
    return preview;
}

Milliseconds previewLength(const BriefingDocument& document, const SoundFolders& where)
{
    const BriefingScript files = buildBriefingScript(document);
    return readFiles(files.script, files.table, where, false).total;
}

}  // namespace veltrin
