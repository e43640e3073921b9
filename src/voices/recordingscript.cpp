// Writing the recording script.
#include "voices/recordingscript.h"

#include <vector>

#include "platform/cp1252.h"
#include "platform/numbers.h"
#include "preview/briefingpreview.h"
#include "voices/soundnames.h"
#include "voices/soundstate.h"

namespace veltrin {

namespace {

// A field in quotes, its quotes doubled. A text that a spreadsheet would take for a formula (it
// begins with = + - @ or a control character) gets an apostrophe before it, which spreadsheets
// show as the mark of a plain text, so that opening the script runs nothing a briefing holds.
std::string field(std::string_view text, bool free = false)
{
    std::string out = "\"";
    // The check for empty text comes first because front() needs at least one character. The cast
    // matters where char is signed: the lead byte of an accented UTF-8 letter would otherwise be
    // negative, count as below 32 and gain an apostrophe.
    if (free && !text.empty() &&
        (std::string_view("=+-@").find(text.front()) != std::string_view::npos ||
         static_cast<unsigned char>(text.front()) < 32))
        out += '\'';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

// The fields must come already quoted by field(); this only joins them, with a comma before each
// one but the first.
void addRow(std::string& out, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        out += (i ? "," : "") + fields[i];
    out += "\r\n";
}

}  // namespace

// Counts the steps from a blank into a run of other characters, so repeated blanks add nothing:
// "Hold  the line" gives 3, and a dash standing alone between blanks counts as a word.
int wordCount(std::string_view text)
{
    int words = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!blank && !inWord)
            ++words;
        inWord = !blank;
    }
    return words;
}

std::string recordingScript(const BriefingDocument& document, const SoundFolders& where,
                            const TextToUtf8& toUtf8)
{
    std::string out = "\xEF\xBB\xBF";
    std::vector<std::string> header = {"Line", "Action", "Speaker", "Face", "Sound file", "Text",
                                       "Words", "Reading time (s)", "Line before", "Recorded",
                                       "Length (s)", "Remark"};
    for (std::string& name : header)
        name = field(name);
    addRow(out, header);

    int line = 0;
    std::string before;
    // LastAction is the index of the last action and not a count, so the loop includes it.
    for (int k = 0; k <= document.LastAction; ++k) {
        const BriefingAction& a = document.Actions[k];
        if (a.Flavor != FlavorDialogue)
            continue;
        const std::string speaker = cp1252ToUtf8(speakerOf(a.Cut));
        const std::string text = toUtf8(a.Text);
        const double reading = readingSeconds(a.Text);
        const bool named = hasSoundName(a.Sound);
        // A line without a sound name is not looked up; its default state leaves the checks below
        // something to read.
        const SoundState sound = named ? soundState(a.Sound, where) : SoundState{};

        std::string length;
        std::string remark;
        if (!named) {
            remark = "no sound name yet";
        } else if (!sound.found()) {
            remark = "not recorded yet";
        } else if (!sound.wav.plainPcm()) {
            remark = sound.wav.riffWave ? "not plain PCM, which the game may not play"
                                        : "not a WAV file, which the game may not play";
        }
        // A length can be known even for a file already remarked on, so a length problem is
        // appended after "; " and does not replace the first remark.
        if (sound.wav.seconds) {
            length = oneDecimal(*sound.wav.seconds);
            if (const auto problem = lengthProblem(*sound.wav.seconds, reading))
                remark += (remark.empty() ? "" : "; ") + *problem;
        }
        addRow(out, {field(std::to_string(++line)), field(std::to_string(k + 1)),
                     field(speaker, true), field(cp1252ToUtf8(a.Cut), true), field(cp1252ToUtf8(a.Sound), true),
                     field(text, true), field(std::to_string(wordCount(a.Text))),
                     field(oneDecimal(reading)), field(before, true), field(sound.recorded()),
                     field(length), field(remark)});
        // Set after the row is written, so each row shows the dialogue before it; the first has
        // none, and actions of other kinds in between do not clear it.
        before = speaker + ": " + text;
    }
    return out;
}

}  // namespace veltrin
