// The Windows-1252 code page: the code point of every byte and the byte of every code point it
// holds, for the window's text conversion and the command line's UTF-8 output.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace veltrin {

// The code point of every byte. 0x80-0x9F differ from Latin-1; the five bytes that Windows-1252
// leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own value, so that they survive a
// round trip.
extern const std::array<char16_t, 256> Cp1252CodePoints;

inline char16_t codePointOfCp1252(unsigned char byte) { return Cp1252CodePoints[byte]; }

// The byte of a code point, or no value when Windows-1252 cannot hold it.
std::optional<char> cp1252ByteOf(char32_t codePoint);

// The bytes as UTF-8, one character for each byte.
std::string cp1252ToUtf8(std::string_view bytes);

// The length of the well-formed UTF-8 character at the start of the text (1 for ASCII), 0 when
// none starts there (a lone continuation byte, an overlong form, a surrogate, a cut sequence).
std::size_t utf8CharacterLength(std::string_view text);

}  // namespace veltrin
