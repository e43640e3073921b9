// The Windows code pages the game's languages are shown in: which one a language uses, and the
// conversions between their bytes and the UTF-8 of translation files.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrin {

// One code page: its number and the code point of each byte 0x80-0xFF (the lower half is ASCII).
// A byte the code page leaves unassigned keeps its own value, so that it survives a round trip.
struct CodePage {
    int number = 0;
    std::array<char16_t, 128> upper{};

    char32_t codePointOf(unsigned char byte) const
    {
        return byte < 0x80 ? byte : upper[byte - 0x80];
    }
    // The byte of a code point, or no value when the code page cannot hold it.
    std::optional<char> byteOf(char32_t codePoint) const;
};

// Generated from Python's codecs by tools/make-codepage-tables.py.
extern const std::array<CodePage, 10> CodePageTables;

// The code page of that number, or null when there is no table for it.
const CodePage* findCodePage(int number);
// Windows-1252, the code page of the project file and of every source text.
const CodePage& sourceCodePage();

// The code page the game shows a language in, from its code as a PO file gives it ("pl",
// "pt_BR", "sr@latin"): 1250 for Central European languages, 1251 for Cyrillic, and so on;
// 1252 for Western languages and for any code it does not know.
int codePageForLanguage(std::string_view language);

// The characters a conversion could not hold, in the order met (each once).
using OutsideCharacters = std::vector<char32_t>;

// The bytes as UTF-8, one character for each byte.
std::string toUtf8(std::string_view bytes, const CodePage& page);
// UTF-8 in the code page; a character it cannot hold becomes '?' and is added to `outside`.
// The text must be valid UTF-8 (see validUtf8).
std::string fromUtf8(std::string_view utf8, const CodePage& page, OutsideCharacters* outside = nullptr);
// Bytes of one code page in another, '?' for what the other cannot hold.
std::string recode(std::string_view bytes, const CodePage& from, const CodePage& to,
                   OutsideCharacters* outside = nullptr);

// Where the first byte lies that does not belong to well-formed UTF-8 (overlong forms, surrogates
// and code points beyond U+10FFFF included), or no value when the text is valid.
std::optional<std::size_t> invalidUtf8At(std::string_view text);
// The code points of valid UTF-8.
std::u32string decodeUtf8(std::string_view utf8);
void appendUtf8(std::string& out, char32_t codePoint);

// "U+0142" for a character that has no byte to show it in.
std::string codePointName(char32_t codePoint);

}  // namespace veltrin
