// The RIFF chunk walk behind the WAV length.
#include "preview/wavlength.h"

namespace veltrin {

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return value;
}

std::uint16_t littleEndian16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

bool forEachWavChunk(std::string_view head, const std::function<bool(const RiffChunk&)>& visit)
{
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE")
        return false;
    // Chunks follow one another, each an id, a size and the size's bytes, padded to an even
    // length.
    std::uint64_t at = 12;
    while (at + 8 <= head.size()) {
        const std::string_view id = head.substr(static_cast<std::size_t>(at), 4);
        const std::uint64_t size = littleEndian32(head, static_cast<std::size_t>(at) + 4);
        const std::uint64_t body = at + 8;
        if (!visit(RiffChunk{id, body, size}))
            break;
        at = body + size + (size & 1);
    }
    return true;
}

std::optional<double> wavSeconds(std::string_view head, std::uint64_t fileSize)
{
    std::optional<std::uint32_t> byteRate;
    std::optional<double> seconds;
    bool unreadable = false;
    // Chunks other than the format and the data (LIST, fact, cue...) are stepped over.
    forEachWavChunk(head, [&](const RiffChunk& chunk) {
        if (chunk.id == "fmt ") {
            if (chunk.size < 16 || chunk.body + 16 > head.size()) {
                unreadable = true;
                return false;
            }
            const auto b = static_cast<std::size_t>(chunk.body);
            std::uint32_t rate = littleEndian32(head, b + 8);
            if (rate == 0)  // some writers leave it out; the sample rate times the frame size is it
                rate = littleEndian32(head, b + 4) * std::uint32_t{littleEndian16(head, b + 12)};
            if (rate == 0) {
                unreadable = true;
                return false;
            }
            byteRate = rate;
        } else if (chunk.id == "data") {
            if (byteRate) {
                const std::uint64_t present = fileSize > chunk.body ? fileSize - chunk.body : 0;
                const std::uint64_t bytes = chunk.size < present ? chunk.size : present;
                seconds = static_cast<double>(bytes) / static_cast<double>(*byteRate);
            }
            return false;
        }
        return true;
    });
    if (unreadable)
        return std::nullopt;
    return seconds;
}

}  // namespace veltrin
