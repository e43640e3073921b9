// libFuzzer target for the reader of WAV headers: sound files from anywhere never crash it, what it
// reads agrees with itself (a scratch voice is a RIFF WAVE, a length is never negative, a file cut
// short never lasts longer than the whole one), and the first half of the input, spoken as a
// scratch voice, reads back with its key and its length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "voices/wavfile.h"

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace veltrin;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const WavFacts whole = readWav(bytes, bytes.size());
    require(whole.riffWave || (!whole.scratch() && !whole.plainPcm() && !whole.seconds));
    if (whole.seconds)
        require(*whole.seconds >= 0);
    if (!whole.scratch())
        require(whole.scratchKey().empty());
    // The same head, of a file that holds less than its data chunk claims.
    const WavFacts shorter = readWav(bytes, bytes.size() / 2);
    if (whole.seconds && shorter.seconds)
        require(*shorter.seconds <= *whole.seconds);

    // Any samples and any key make a scratch voice that says so.
    const std::string_view key = bytes.substr(0, std::min<std::size_t>(bytes.size(), 40));
    if (key.find('\0') == std::string_view::npos) {
        std::vector<std::int16_t> samples(bytes.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
        const std::string made = scratchWav(samples, ScratchSampleRate, key);
        const WavFacts back = readWav(made, made.size());
        require(back.scratch() && back.plainPcm());
        require(back.scratchKey() == key);
        require(back.seconds && *back.seconds * ScratchSampleRate + 0.5 >= static_cast<double>(samples.size()) &&
                *back.seconds * ScratchSampleRate - 0.5 <= static_cast<double>(samples.size()));
    }
    return 0;
}
