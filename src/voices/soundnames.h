// Sound names for the dialogue lines: the speaker a cut name stands for, a name made from a
// pattern for every line that has none, and when two names are the same file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/briefingdocument.h"

namespace veltrin {

inline constexpr std::string_view DefaultSoundPattern = "<mission>_<speaker>_<nn>.wav";

// The speaker of a cut name: without a folder, its extension and a trailing "_N" variant, in
// lower case; characters a file name cannot hold become '_'. "PARKER_1.CUT" is "parker".
std::string speakerOf(std::string_view cut);

// The key under which the game's file system finds a sound: letter case (as Windows compares
// file names, beyond ASCII too) and '\' for '/' do not count. Two names with the same key are the
// same file.
std::string soundKey(std::string_view name);

// False for a sound of blanks alone, which names no file: its line has no sound name yet.
bool hasSoundName(std::string_view sound);

// The mission a project's sounds are named after: its file name without a folder and ".brf".
std::string missionOfProject(std::string_view projectPath);

// A name given to a line.
struct GivenSound {
    int action = 0;  // index into Actions
    std::string sound;
};

struct SoundNaming {
    std::vector<GivenSound> given;  // in story order
    std::optional<std::string> problem;  // the pattern cannot make names; nothing was given
};

// Names for every dialogue line without a sound name, from `pattern` with <mission>, <speaker> and
// <nn> (the line's place among that speaker's dialogue lines, from 01). A name some line has
// already is never given again: the number goes on past the speaker's lines until it is free.
SoundNaming nameSounds(const BriefingDocument& document, std::string_view mission,
                       std::string_view pattern);

// Puts the names into the document's actions.
void applySoundNames(BriefingDocument& document, const SoundNaming& naming);

}  // namespace veltrin
