// UTF-8 and letter case.
#include "platform/unicode.h"

#include <optional>
#include <utility>

#include "platform/cp1252.h"

namespace veltrin {

namespace {

// The character that starts at `at`, and how many bytes it takes; no value for bytes that are
// not UTF-8 (the one test of well-formed UTF-8, utf8CharacterLength, says which are).
std::optional<std::pair<char32_t, std::size_t>> characterAt(std::string_view utf8, std::size_t at)
{
    const std::size_t length = utf8CharacterLength(utf8.substr(at));
    if (length == 0)
        return std::nullopt;
    const auto first = static_cast<unsigned char>(utf8[at]);
    char32_t c = length == 1 ? first : first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
    return std::pair<char32_t, std::size_t>{c, length};
}

}  // namespace

std::u32string charactersOfUtf8(std::string_view utf8)
{
    std::u32string characters;
    characters.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto c = characterAt(utf8, at);
        if (!c) {
            characters += codePointOfCp1252(static_cast<unsigned char>(utf8[at++]));
            continue;
        }
        characters += c->first;
        at += c->second;
    }
    return characters;
}

std::string utf8Of(std::u32string_view characters)
{
    std::string utf8;
    utf8.reserve(characters.size());
    for (const char32_t c : characters) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

std::string utf8ToCp1252(std::string_view utf8, char replacement)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto c = characterAt(utf8, at);
        if (!c) {
            bytes += utf8[at++];
            continue;
        }
        bytes += cp1252ByteOf(c->first).value_or(replacement);
        at += c->second;
    }
    return bytes;
}

char32_t capitalOf(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if (c < 0xE0)
        return c;
    if (c <= 0xFE)
        return c == 0xF7 ? c : c - 0x20;  // à-þ, the division sign aside
    if (c == 0xFF)
        return 0x178;  // ÿ, whose capital Windows-1252 holds at 0x9F
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A comes in pairs, the capital first, except for a few letters without
        // a partner; the pairs run on even numbers below U+0138 and U+0149-U+0178 and on odd ones
        // between.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x178 || c == 0x17F)
            return c;
        const bool evenPairs = c < 0x138 || (c >= 0x14A && c < 0x178);
        const bool lower = evenPairs ? (c % 2 == 1) : (c % 2 == 0);
        return lower ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9)
        return c == 0x3C2 ? 0x3A3 : c - 0x20;  // Greek, the final sigma with the others
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

}  // namespace veltrin
