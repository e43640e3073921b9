// What a briefing plays: the compiled script and its string table read back into steps, each
// with its place in the files, what it shows and when it starts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/briefingdocument.h"
#include "preview/previewfiles.h"

namespace veltrin {

enum class StepKind : std::uint8_t {
    SelectSlot,     // SELECTSLOT s: the slot the next lines speak of
    ShowFace,       // SHOWFACE name n: the selected slot shows a face
    TalkFace,       // TALKFACE s: the speaker; the other slots are dimmed
    Text,           // TEXT id: the string table's entry under the faces
    Sound,          // SOUND name: the sound starts
    WaitForLine,    // WAIT: holds for the line's sound, else for its reading time
    Objective,      // OBJECTIVE n x y model text caption: an objective is made known
    ShowObjective,  // SHOWOBJ n: its marker appears on the map, its caption joins the list
    Wait,           // WAIT t: holds t seconds (none for 0 or less)
    Problem,        // a line that does not play; `problem` says why
};

// Times are whole milliseconds, counted from the start of the briefing, so that every figure
// shown is rounded from one exact count and the shown holds add up to the shown start times.
using Milliseconds = std::int64_t;

// The three marker models the compilers write, as a marker colour; other models show no colour.
constexpr int UnknownColor = -1;

// A step's texts are views: into the files' bytes and the texts its preview keeps (see
// BriefingPreview::texts), or, for a step made by hand, into anything that outlives it, such as
// string literals. A briefing of 64 KB texts has a hundred thousand steps and more, nearly all of
// them lines of its texts, so a step holds no copy of its own.
struct PreviewStep {
    StepKind kind = StepKind::Problem;
    bool fromTable = false;  // a damaged line of the string table rather than of the script
    int line = 0;            // line of the script, from 1 (of the string table when fromTable)
    int action = -1;         // the document's action the line was compiled from, -1 unknown

    int slot = -1;           // SelectSlot, TalkFace: that slot; ShowFace: the slot it fills;
                             // Text: the speaker's slot (-1 before any TALKFACE)
    int face = 0;            // ShowFace: the face number
    int number = 0;          // Text: the entry; Objective, ShowObjective: the objective
    int x = 0, y = 0;        // Objective, ShowObjective: the marker's place on the map
    int color = UnknownColor;  // Objective, ShowObjective: ColorGreen, ColorYellow, ColorRed
    Milliseconds soundLength = -1;  // Sound: the file's length, -1 when it is no readable WAV

    Milliseconds start = 0;  // from the start of the briefing
    Milliseconds hold = 0;   // how long the briefing stays on this step before the next begins

    std::string_view source;      // the line as the file holds it
    std::string_view name;        // ShowFace: the cut; Sound: the sound; Text: the speaker's cut
    std::string_view text;        // Text: the entry's text; Objective, ShowObjective: the objective's
    std::string_view caption;     // Objective, ShowObjective: the objective's caption
    std::string_view file;        // Sound: the file found (empty: none); ShowFace: its picture
    std::string_view holdReason;  // WaitForLine: what the hold was measured from
    std::string_view problem;     // Problem: what is wrong with the line
    std::string_view note;        // a remark that does not stop the step (a missing sound, a
                                  // sound that runs on into the next line)
};

// What the steps of a preview read from files point into: the files' bytes, the entries whose
// text differs from the bytes they were read from, and one copy of each sentence the steps show.
class PreviewTexts;

struct BriefingPreview {
    std::vector<PreviewStep> steps;
    Milliseconds total = 0;  // from the first step to the end of the last
    // Shared by every copy of the preview, so that the steps of each stay valid as long as it does.
    std::shared_ptr<const PreviewTexts> texts;
    int problemCount() const;
};

// Reads a compiled script and string table, as the compilers write them and as anything else
// may have left them. Never fails: a damaged line becomes a Problem step and the rest plays on.
BriefingPreview previewFiles(std::string_view script, std::string_view table,
                             const SoundFolders& where);

// Compiles the document in memory, with the compilers' own text builders and no file written,
// and reads the result back; every step carries the index of the action it came from.
BriefingPreview previewBriefing(const BriefingDocument& document, const SoundFolders& where);

// How long the briefing plays, as previewBriefing times it, with nothing kept of the lines that
// do not play: its memory stays near the size of the briefing, whatever its texts hold.
Milliseconds previewLength(const BriefingDocument& document, const SoundFolders& where);

// A length the preview measures (a sound's) or estimates (a reading time), to the nearest tenth
// of a second: the tenths the timeline shows, so that the holds it shows add up to its times.
Milliseconds lengthOf(double seconds);

// Reading time of a dialogue's text: 15 characters a second, at least 2 seconds, to the tenth.
Milliseconds readingTime(std::string_view text);
// The same in seconds, for what shows it beside other lengths.
double readingSeconds(std::string_view text);

}  // namespace veltrin
