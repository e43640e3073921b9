// Small WAV files for tests: silence of a given length in a given format, and a scratch voice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "voices/wavfile.h"

namespace veltrin::testing {

// A RIFF WAVE of `seconds` of silence: `formatTag` 1 is PCM, 3 floating point, 0xFFFE extensible
// (with `subFormat` as its real format).
inline std::string silentWav(double seconds, std::uint16_t formatTag = 1, std::uint32_t rate = 8000,
                             std::uint16_t channels = 1, std::uint16_t bits = 16,
                             std::uint16_t subFormat = 1)
{
    const auto put = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const std::uint32_t frame = channels * (bits / 8u);
    const auto dataSize = static_cast<std::uint32_t>(seconds * rate) * frame;
    const bool extensible = formatTag == 0xFFFE;
    std::string fmt;
    put(fmt, formatTag, 2);
    put(fmt, channels, 2);
    put(fmt, rate, 4);
    put(fmt, rate * frame, 4);
    put(fmt, frame, 2);
    put(fmt, bits, 2);
    if (extensible) {
        put(fmt, 22, 2);    // the extension's size
        put(fmt, bits, 2);  // valid bits
        put(fmt, 4, 4);     // channel mask
        put(fmt, subFormat, 2);
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string out = "RIFF";
    put(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + dataSize), 4);
    out += "WAVEfmt ";
    put(out, static_cast<std::uint32_t>(fmt.size()), 4);
    out += fmt;
    out += "data";
    put(out, dataSize, 4);
    out += std::string(dataSize, '\0');
    return out;
}

// A scratch voice of `seconds` of silence at the scratch voices' rate.
inline std::string scratchVoice(double seconds, const std::string& key = "en+m1 0000000000000000")
{
    const std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * ScratchSampleRate));
    return scratchWav(samples, ScratchSampleRate, key);
}

}  // namespace veltrin::testing
