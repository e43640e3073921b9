// What a sound file is, read from its RIFF header: its format, its length and whether it is a
// scratch voice; and the bytes of a scratch voice, a WAV the game plays that says inside it what
// it is.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace veltrin {

// The format the game plays and the scratch voices are made in.
inline constexpr std::uint32_t ScratchSampleRate = 22050;

// A WAV's header. Files that are no RIFF WAVE have riffWave false and nothing else set.
struct WavFacts {
    bool riffWave = false;
    std::uint16_t formatTag = 0;  // 1 for PCM; 0xFFFE (extensible) carries the real one below
    std::uint16_t subFormatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::optional<double> seconds;   // as the preview times it
    std::optional<std::string> comment;  // the INFO list's comment (ICMT), when there is one

    // Plain integer PCM, which every player takes; not compressed, not floating point.
    bool plainPcm() const;
    // Made by this editor's Make Scratch Voices, as its comment says.
    bool scratch() const;
    // The key of the text and voice a scratch voice was made from; empty for any other file.
    std::string scratchKey() const;
};

// Reads the facts from the file's beginning (enough to reach the data chunk's header) and its
// whole size.
WavFacts readWav(std::string_view head, std::uint64_t fileSize);

// The key that names what a scratch voice says and in which voice, so that a voice made again
// for the same line is known to be the same.
std::string scratchKeyOf(std::string_view voice, std::string_view text);

// A whole WAV file: PCM, mono, 16-bit samples at `sampleRate`, with a LIST/INFO chunk before the
// sound whose comment marks it as a scratch voice made from `key`.
std::string scratchWav(std::span<const std::int16_t> samples, std::uint32_t sampleRate,
                       std::string_view key);

}  // namespace veltrin
