// Planning and making scratch voices.
#include "voices/scratchvoices.h"

#include <set>

#include "platform/cp1252.h"
#include "platform/filenames.h"
#include "platform/textfile.h"
#include "voices/soundnames.h"
#include "voices/soundstate.h"
#include "voices/wavfile.h"

namespace veltrin {

namespace {

// The text as one spoken line: line breaks and tabs become blanks.
std::string spokenLine(std::string text)
{
    // Replaces one character by one, so a CR LF becomes two blanks. The result also goes into the
    // scratch key, so a change here can make existing scratch voices count as out of date.
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return text;
}

std::string plural(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// This is the total that makeScratchVoices reports to its progress callback.
int ScratchPlan::toSpeak() const
{
    int n = 0;
    for (const ScratchLine& line : lines)
        if (line.kind == ScratchLine::Kind::Make || line.kind == ScratchLine::Kind::Remake)
            ++n;
    return n;
}

// Decides each line's fate without speaking or writing anything; makeScratchVoices then acts on
// the kinds set here. Lines without a sound name are only counted and get no entry in the plan.
ScratchPlan planScratchVoices(const BriefingDocument& document, const SoundFolders& where,
                              const std::string& missionFolder, std::string_view language,
                              const Synthesizer& synthesizer,
                              const std::function<std::string(std::string_view)>& toUtf8)
{
    ScratchPlan plan;
    std::set<std::string> planned;
    for (int k = 0; k <= document.LastAction; ++k) {
        const BriefingAction& a = document.Actions[k];
        if (a.Flavor != FlavorDialogue)
            continue;
        if (!hasSoundName(a.Sound)) {
            ++plan.withoutSound;
            continue;
        }
        ScratchLine line;
        line.action = k;
        line.sound = a.Sound;
        line.text = spokenLine(toUtf8(a.Text));
        // The voice follows the speaker and not the cut, so PARKER_1 and PARKER_2 speak alike. The
        // key needs both voice and text, so it comes after them.
        line.voice = synthesizer.voiceFor(speakerOf(a.Cut), language);
        line.key = scratchKeyOf(line.voice, line.text);
        const auto target = soundPathIn(missionFolder, a.Sound);
        // The order of these tests matters. A refused name never enters the planned set; every
        // other name does, and insert reports false when its key is there already. With
        // "Intro.wav" and later "INTRO.WAV", the first line alone decides what the file says and
        // the second becomes Repeated, before any lookup.
        if (!target) {
            line.kind = ScratchLine::Kind::Refused;
        } else if (!planned.insert(soundKey(a.Sound)).second) {
            line.kind = ScratchLine::Kind::Repeated;
        } else if (const SoundState found = soundState(a.Sound, where); !found.found()) {
            // The kind stays at its default, Make, and the new file goes into the mission folder.
            line.path = *target;
        } else {
            // The place where the file was found, which may be another of the searched folders, so
            // a Remake replaces that very file. The scratch mark is tested before the key: a file
            // without it counts as a recording whatever the line now says.
            line.path = found.path;
            if (!found.wav.scratch())
                line.kind = ScratchLine::Kind::Recorded;
            else if (found.wav.scratchKey() == line.key)
                line.kind = ScratchLine::Kind::Unchanged;
            else
                line.kind = ScratchLine::Kind::Remake;
        }
        plan.lines.push_back(std::move(line));
    }
    return plan;
}

// A line that fails is counted and described, and the run goes on with the next; only the progress
// callback can end it early.
ScratchOutcome makeScratchVoices(const ScratchPlan& plan, Synthesizer& synthesizer,
                                 const ScratchProgress& progress, const ScratchWritten& written)
{
    ScratchOutcome outcome;
    const int total = plan.toSpeak();
    int done = 0;
    for (const ScratchLine& line : plan.lines) {
        // Inside this switch, continue moves on to the next line of the plan, while break only
        // leaves the switch and lets Make and Remake reach the code below.
        switch (line.kind) {
        case ScratchLine::Kind::Unchanged: ++outcome.unchanged; continue;
        case ScratchLine::Kind::Recorded: ++outcome.recorded; continue;
        case ScratchLine::Kind::Refused:
            ++outcome.failed;
            outcome.failures.push_back("The sound name \"" + cp1252ToUtf8(line.sound) +
                                       "\" names a file outside the mission folder; no scratch "
                                       "voice was made for it.");
            continue;
        case ScratchLine::Kind::Repeated: continue;
        case ScratchLine::Kind::Make:
        case ScratchLine::Kind::Remake: break;
        }
        // A file where a new voice would go that the lookup could not read (no permission, a
        // folder) is no missing sound: it stays as it is.
        if (line.kind == ScratchLine::Kind::Make && (isFile(line.path) || isFolder(line.path))) {
            ++outcome.failed;
            outcome.failures.push_back("The sound file " + fileNameAsUtf8(line.path) +
                                       " is there but cannot be read; it is left as it is.");
            continue;
        }
        // Asked before the line is spoken, so a stop leaves this line untouched and returns the
        // counts so far, without the closing progress call.
        if (progress && !progress(done, total, line)) {
            outcome.cancelled = true;
            return outcome;
        }
        // Counted before speaking, so a line that fails still moves the progress on: with three
        // lines and the second failing, the calls report 0, 1, 2 and finally 3 of 3.
        ++done;
        const auto samples = synthesizer.speak(line.text, line.voice);
        if (!samples) {
            ++outcome.failed;
            outcome.failures.push_back("The line of " + cp1252ToUtf8(line.sound) + " could not be spoken in the voice " +
                                       line.voice + ".");
            continue;
        }
        // A sound name may hold a sub-folder of the mission folder.
        makeFoldersAbove(line.path);
        // The key is stored in the file so that the next plan can tell an unchanged line from one
        // to be made again.
        if (!writeWholeFile(line.path, scratchWav(*samples, ScratchSampleRate, line.key))) {
            ++outcome.failed;
            outcome.failures.push_back("The scratch voice " + fileNameAsUtf8(line.path) + " could not be written.");
            continue;
        }
        // The conditional picks one of the two counters itself, and the increment applies to that
        // one.
        ++(line.kind == ScratchLine::Kind::Make ? outcome.made : outcome.remade);
        if (written)
            written(line);
    }
    // The closing call carries an empty line and its answer is ignored. It comes even when nothing
    // was to be spoken, then with 0 of 0.
    if (progress)
        progress(done, total, ScratchLine{});
    return outcome;
}

std::string describeOutcome(const ScratchPlan& plan, const ScratchOutcome& outcome)
{
    std::string text = outcome.cancelled ? "Stopped: " : "";
    text += plural(outcome.made, "scratch voice made", "scratch voices made") + ", " +
            std::to_string(outcome.remade) + " made again for changed lines, " +
            std::to_string(outcome.unchanged) + " unchanged, " +
            plural(outcome.recorded, "recording", "recordings") + " left as they are";
    // Failures appear only as a number, and only when there are some; their sentences stay in
    // outcome.failures for the caller to show.
    if (outcome.failed)
        text += ", " + std::to_string(outcome.failed) + " failed";
    text += ".";
    // Taken from the plan, because these lines have no entry in it and so never reach the
    // outcome's counts.
    if (plan.withoutSound)
        text += " " + plural(plan.withoutSound, "dialogue line has", "dialogue lines have") +
                " no sound name: Name Sounds gives them one.";
    return text;
}

}  // namespace veltrin
