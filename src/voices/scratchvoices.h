// Scratch voices: every dialogue line whose sound file is missing spoken by a speech synthesiser
// into that file, so that a briefing plays with voices before any actor has recorded it. A
// recording is never touched; a scratch voice is made again when its line has changed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/briefingdocument.h"
#include "preview/previewfiles.h"

namespace veltrin {

// What speaks the lines. The scratch voice module is one; the tests bring their own.
class Synthesizer {
public:
    virtual ~Synthesizer() = default;
    // The synthesiser's name of the voice of a speaker in a language ("en", "de"...): the same
    // speaker always gets the same voice.
    virtual std::string voiceFor(std::string_view speaker, std::string_view language) const = 0;
    // The UTF-8 text spoken in that voice: mono 16-bit samples at ScratchSampleRate, or no
    // value when it could not be spoken.
    virtual std::optional<std::vector<std::int16_t>> speak(std::string_view text,
                                                           const std::string& voice) = 0;
};

// What is to become of one line's sound.
struct ScratchLine {
    enum class Kind {
        Make,       // no file yet: a scratch voice is made
        Remake,     // a scratch voice of another text or voice: made again in its place
        Unchanged,  // a scratch voice of this very text and voice
        Recorded,   // a file that is no scratch voice: never touched
        Refused,    // a name that reaches outside the mission folder
        Repeated,   // the same file as an earlier line's sound
    };
    Kind kind = Kind::Make;
    int action = 0;
    std::string sound;
    std::string path;  // the file made, or found
    std::string text;  // what is spoken, in UTF-8, on one line
    std::string voice;
    std::string key;   // of text and voice, kept in the file's mark
};

struct ScratchPlan {
    std::vector<ScratchLine> lines;  // the dialogue lines with a sound name, in story order
    int withoutSound = 0;            // dialogue lines without one
    // Lines to speak (Make and Remake).
    int toSpeak() const;
};

// Which lines need a voice. The files are looked up in `where` (the mission folder first, as the
// game looks); new ones go into `missionFolder`. `toUtf8` turns the document's texts into UTF-8.
ScratchPlan planScratchVoices(const BriefingDocument& document, const SoundFolders& where,
                              const std::string& missionFolder, std::string_view language,
                              const Synthesizer& synthesizer,
                              const std::function<std::string(std::string_view)>& toUtf8);

struct ScratchOutcome {
    int made = 0;
    int remade = 0;
    int unchanged = 0;
    int recorded = 0;
    int failed = 0;
    bool cancelled = false;
    std::vector<std::string> failures;  // one sentence each in UTF-8, naming the file
};

// Before each line to speak, `progress` is told how many of them are done and what comes next;
// it returns false to stop there (every file written so far is whole). Each file is written
// through the atomic writer, and `written` told of its line once it is there.
using ScratchProgress = std::function<bool(int done, int total, const ScratchLine& next)>;
using ScratchWritten = std::function<void(const ScratchLine& line)>;
ScratchOutcome makeScratchVoices(const ScratchPlan& plan, Synthesizer& synthesizer,
                                 const ScratchProgress& progress = {}, const ScratchWritten& written = {});

// One line that says what was done, for a message box and the command line.
std::string describeOutcome(const ScratchPlan& plan, const ScratchOutcome& outcome);

}  // namespace veltrin
