// The RIFF chunk walk behind the WAV length.
#include "preview/wavlength.h"

namespace veltrin {

namespace {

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

}  // namespace

std::optional<double> wavSeconds(std::string_view head, std::uint64_t fileSize)
{
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<std::uint32_t> byteRate;
    // Chunks follow one another, each an id, a size and the size's bytes, padded to an even
    // length; chunks other than the format and the data (LIST, fact, cue...) are stepped over.
    std::uint64_t at = 12;
    while (at + 8 <= head.size()) {
        const std::string_view id = head.substr(static_cast<std::size_t>(at), 4);
        const std::uint64_t size = littleEndian32(head, static_cast<std::size_t>(at) + 4);
        const std::uint64_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > head.size())
                return std::nullopt;
            const auto b = static_cast<std::size_t>(body);
            std::uint32_t rate = littleEndian32(head, b + 8);
            if (rate == 0)  // some writers leave it out; the sample rate times the frame size is it
                rate = littleEndian32(head, b + 4) * std::uint32_t{littleEndian16(head, b + 12)};
            if (rate == 0)
                return std::nullopt;
            byteRate = rate;
        } else if (id == "data") {
            if (!byteRate)
                return std::nullopt;
            const std::uint64_t present = fileSize > body ? fileSize - body : 0;
            const std::uint64_t bytes = size < present ? size : present;
            return static_cast<double>(bytes) / static_cast<double>(*byteRate);
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace veltrin
