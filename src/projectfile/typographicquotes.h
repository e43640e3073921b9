// The project file has no escape for a double quote inside a text, so the editor never keeps one:
// every straight double quote becomes a typographic one of Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace veltrin {

// An opening quote (0x93) at the start or after a blank, a line break or an opening bracket, a
// closing quote (0x94) anywhere else. Texts without a straight quote come back unchanged.
std::string withTypographicQuotes(std::string_view text);
// Whether a straight quote after this character (a byte, or a character of a box) opens.
bool opensQuote(char32_t before);

}  // namespace veltrin
