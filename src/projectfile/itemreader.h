// Reads the comma-separated items of the program's text files (the project file, and the name and
// environment files of a mission): quoted texts, plain numbers, CR LF line ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrin {

// Reads items one after the other from bytes held in memory. Every read gives no value at the end
// of the bytes, on a quoted text without its closing quote, and on a number out of its range.
//
//  - Blanks (space, tab) in front of an item are skipped.
//  - A quoted item runs to the next double quote; commas and line ends inside belong to it. What
//    stands after the closing quote is passed over up to and including the next comma or line end.
//  - Any other item runs to the next comma or line end, which is consumed with it, or to the end;
//    blanks in front of that separator are not part of the item.
//  - A line end is CR LF, a lone LF or a lone CR.
//  - An empty item gives an empty text, or 0 for a number.
class ItemReader {
public:
    explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::string> readText();
    std::optional<std::uint8_t> readByte();
    std::optional<std::int16_t> readInt16();

    bool atEnd() const { return pos_ >= bytes_.size(); }

private:
    // Consumes a comma or one line end at the current place, if one stands there.
    void skipSeparator();
    template <typename T>
    std::optional<T> readNumber(std::optional<T> (*convert)(double));

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace veltrin
