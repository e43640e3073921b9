// The bytes that shape the program's texts: the line break every file uses, the blanks the
// readers skip, and the one way the writers size a file's text before they build it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veltrin {

inline constexpr std::string_view CrLf = "\r\n";

// A blank between items or around a number: a space or a tab.
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// An empty text with room for size bytes. The writers reserve their whole output up front, so
// that texts of many megabytes are copied once rather than at every growth of the buffer.
inline std::string textWithRoomFor(std::size_t size)
{
    std::string text;
    text.reserve(size);
    return text;
}

}  // namespace veltrin
