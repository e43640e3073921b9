// The playing time of a WAV file, taken from its RIFF header alone, so that the preview's timing
// never depends on an audio device.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace veltrin {

// Seconds of sound in a RIFF WAVE file: the data chunk's size over the format's byte rate.
// `head` is the file's beginning (it must reach the data chunk's header) and `fileSize` its whole
// size, so that a data chunk that claims more bytes than the file holds (a recording cut short,
// or a streamed file that never filled its size in) counts only what is there. No value when the
// bytes are no readable WAV: no RIFF/WAVE mark, no format chunk before the data, no byte rate.
std::optional<double> wavSeconds(std::string_view head, std::uint64_t fileSize);

}  // namespace veltrin
