// Reading a WAV's header and writing a scratch voice.
#include "voices/wavfile.h"

#include "preview/wavlength.h"

namespace veltrin {

namespace {

// The comment that marks a scratch voice; the key follows it. Players and sound editors show
// the comment, so whoever opens the file is told what it is.
constexpr std::string_view ScratchMark = "Scratch voice made by the Veltrin Briefing Editor, not a recording; key ";

constexpr std::uint16_t PcmFormat = 1;
constexpr std::uint16_t ExtensibleFormat = 0xFFFE;

// The INFO list's comment: sub-chunks of an id and a size each, the text ending at its first NUL.
std::optional<std::string> infoComment(std::string_view list)
{
    if (list.size() < 4 || list.substr(0, 4) != "INFO")
        return std::nullopt;
    std::size_t at = 4;
    while (at + 8 <= list.size()) {
        const std::string_view id = list.substr(at, 4);
        const std::size_t size = littleEndian32(list, at + 4);
        const std::size_t body = at + 8;
        if (size > list.size() - body)
            return std::nullopt;
        if (id == "ICMT") {
            std::string_view text = list.substr(body, size);
            return std::string(text.substr(0, text.find('\0')));
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

void put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// An INFO sub-chunk: its text with the NUL the format asks for, padded to an even length.
void putInfo(std::string& out, std::string_view id, std::string_view text)
{
    out += id;
    put32(out, static_cast<std::uint32_t>(text.size() + 1));
    out += text;
    out += '\0';
    if ((text.size() + 1) & 1)
        out += '\0';
}

}  // namespace

bool WavFacts::plainPcm() const
{
    return riffWave && (formatTag == PcmFormat || (formatTag == ExtensibleFormat && subFormatTag == PcmFormat));
}

bool WavFacts::scratch() const
{
    return comment && comment->starts_with(ScratchMark);
}

std::string WavFacts::scratchKey() const
{
    return scratch() ? comment->substr(ScratchMark.size()) : std::string();
}

WavFacts readWav(std::string_view head, std::uint64_t fileSize)
{
    WavFacts facts;
    facts.riffWave = forEachWavChunk(head, [&](const RiffChunk& chunk) {
        const std::uint64_t inHead = chunk.body < head.size() ? head.size() - chunk.body : 0;
        const auto b = static_cast<std::size_t>(chunk.body);
        if (chunk.id == "fmt " && chunk.size >= 16 && inHead >= 16) {
            facts.formatTag = littleEndian16(head, b);
            facts.channels = littleEndian16(head, b + 2);
            facts.sampleRate = littleEndian32(head, b + 4);
            facts.bitsPerSample = littleEndian16(head, b + 14);
            // The extensible format's sub-format GUID begins with the real format's tag.
            if (facts.formatTag == ExtensibleFormat && chunk.size >= 40 && inHead >= 26)
                facts.subFormatTag = littleEndian16(head, b + 24);
        } else if (chunk.id == "LIST" && chunk.size <= inHead) {
            if (auto comment = infoComment(head.substr(b, static_cast<std::size_t>(chunk.size))))
                facts.comment = std::move(comment);
        }
        // After the data the sound itself follows, which the head need not hold.
        return chunk.id != "data";
    });
    if (facts.riffWave)
        facts.seconds = wavSeconds(head, fileSize);
    return facts;
}

std::string scratchKeyOf(std::string_view voice, std::string_view text)
{
    // FNV-1a over the voice, a separator no voice name holds, and the text: the same on every
    // system and in every build.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const auto mix = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ULL;
        }
    };
    mix(voice);
    mix(std::string_view("\n", 1));
    mix(text);
    constexpr char Hex[] = "0123456789abcdef";
    std::string key(voice);
    key += ' ';
    for (int shift = 60; shift >= 0; shift -= 4)
        key += Hex[(hash >> shift) & 15];
    return key;
}

std::string scratchWav(std::span<const std::int16_t> samples, std::uint32_t sampleRate,
                       std::string_view key)
{
    std::string info = "INFO";
    putInfo(info, "ISFT", "Veltrin Briefing Editor");
    putInfo(info, "ICMT", std::string(ScratchMark) + std::string(key));

    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + info.size() + 8 + dataSize);
    out += "RIFF";
    put32(out, static_cast<std::uint32_t>(4 + (8 + 16) + (8 + info.size()) + (8 + dataSize)));
    out += "WAVE";
    out += "fmt ";
    put32(out, 16);
    put16(out, PcmFormat);
    put16(out, 1);                // mono
    put32(out, sampleRate);
    put32(out, sampleRate * 2);   // byte rate
    put16(out, 2);                // frame size
    put16(out, 16);               // bits per sample
    out += "LIST";
    put32(out, static_cast<std::uint32_t>(info.size()));
    out += info;
    out += "data";
    put32(out, dataSize);
    for (const std::int16_t sample : samples)
        put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

}  // namespace veltrin
