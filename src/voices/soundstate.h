// What became of a dialogue line's sound: the file where the game finds it and what its header
// says; and whether its length fits the text it is meant to speak.
#pragma once

#include <optional>
#include <string>

#include "preview/previewfiles.h"
#include "voices/wavfile.h"

namespace veltrin {

struct SoundState {
    std::string path;  // the file found, empty when none was
    WavFacts wav;      // its header, when found

    bool found() const { return !path.empty(); }
    // "yes" for a recording, "scratch" for a scratch voice, "no" when there is no file.
    std::string recorded() const;
};

// Looks the sound up where the preview finds it and reads its header.
SoundState soundState(const std::string& name, const SoundFolders& where);

// Below this share of the reading time a recording is probably cut off, above the other the
// wrong take.
inline constexpr double ShortestShare = 0.40;
inline constexpr double LongestShare = 2.50;

// What is implausible about a recording's length against its text's reading time, as a phrase
// ("much shorter than its text needs ..."), or no value when it fits.
std::optional<std::string> lengthProblem(double seconds, double readingSeconds);

}  // namespace veltrin
