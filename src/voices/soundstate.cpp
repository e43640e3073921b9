// Looking up a line's sound and judging its length.
#include "voices/soundstate.h"

namespace veltrin {

namespace {

// Enough to hold every chunk a WAV puts before its data, a long LIST of tags included.
constexpr std::size_t HeadLimit = 1 << 20;

}  // namespace

std::string SoundState::recorded() const
{
    if (!found())
        return "no";
    return wav.scratch() ? "scratch" : "yes";
}

SoundState soundState(const std::string& name, const SoundFolders& where)
{
    SoundState state;
    const SoundLookup lookup = findSound(name, where);
    if (lookup.path.empty())
        return state;
    state.path = lookup.path;
    if (const auto head = where.files->head(lookup.path, HeadLimit))
        state.wav = readWav(head->bytes, head->size);
    return state;
}

std::optional<std::string> lengthProblem(double seconds, double readingSeconds)
{
    if (seconds < ShortestShare * readingSeconds)
        return "much shorter than its text needs (under 40 % of the reading time): probably cut off";
    if (seconds > LongestShare * readingSeconds)
        return "much longer than its text needs (over 250 % of the reading time): probably the wrong take";
    return std::nullopt;
}

}  // namespace veltrin
