// The playing time of a WAV file, taken from its RIFF header alone, so that the preview's timing
// never depends on an audio device; and the walk over a RIFF file's chunks that it rests on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace veltrin {

// One chunk of a RIFF file: its four-letter id, where its body starts in the file, and the size
// its header gives (which may claim more than the file holds).
struct RiffChunk {
    std::string_view id;
    std::uint64_t body = 0;
    std::uint64_t size = 0;
};

// Little-endian numbers at a place of a byte string that holds them.
std::uint16_t littleEndian16(std::string_view bytes, std::size_t at);
std::uint32_t littleEndian32(std::string_view bytes, std::size_t at);

// Calls `visit` with each chunk whose header lies in `head` (the file's beginning), in the
// file's order, until it returns false. False when the bytes do not begin as a RIFF WAVE.
bool forEachWavChunk(std::string_view head, const std::function<bool(const RiffChunk&)>& visit);

// Seconds of sound in a RIFF WAVE file: the data chunk's size over the format's byte rate.
// `head` is the file's beginning (it must reach the data chunk's header) and `fileSize` its whole
// size, so that a data chunk that claims more bytes than the file holds (a recording cut short,
// or a streamed file that never filled its size in) counts only what is there. No value when the
// bytes are no readable WAV: no RIFF/WAVE mark, no format chunk before the data, no byte rate.
std::optional<double> wavSeconds(std::string_view head, std::uint64_t fileSize);

}  // namespace veltrin
