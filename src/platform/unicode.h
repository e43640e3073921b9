// UTF-8 read into characters and written from them, and letter case as Windows compares file
// names, for the file names of the core and the command line's text.
#pragma once

#include <string>
#include <string_view>

namespace veltrin {

// The characters of UTF-8 text. A byte that is not part of a UTF-8 character (a stray or cut-short
// sequence, an overlong form, a surrogate) stands for its Windows-1252 character, as in the game's
// own files, so that a name in an older encoding is still read letter by letter.
std::u32string charactersOfUtf8(std::string_view utf8);

// The characters as UTF-8.
std::string utf8Of(std::u32string_view characters);

// UTF-8 text in Windows-1252: a character the code page cannot hold becomes `replacement`, and a
// byte that is not part of a UTF-8 character is kept as it is.
std::string utf8ToCp1252(std::string_view utf8, char replacement = '?');

// The capital of a letter, as Windows' file systems compare names: the Latin letters of
// Windows-1252 and Latin Extended-A, Greek and Cyrillic; any other character is its own capital.
char32_t capitalOf(char32_t c);

}  // namespace veltrin
