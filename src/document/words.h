// The words of a text, as the spell checker takes them: runs of letters, with an apostrophe
// between two letters inside the word ("don't"). A run that holds a digit or an underscore is a
// name or a number ("PARKER_1", "B52"), not a word.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veltrin {

struct WordPlace {
    std::size_t at = 0;  // in code points
    std::size_t length = 0;
    bool operator==(const WordPlace&) const = default;
};

// A letter of the Latin, Greek or Cyrillic script, or a combining mark after one.
bool isLetter(char32_t c);

// The words of text, in order.
std::vector<WordPlace> wordsOf(std::u32string_view text);

}  // namespace veltrin

namespace veltrin {

// What the check and the window ask of a spell checker.
class WordSpeller {
public:
    virtual ~WordSpeller() = default;
    // Whether a word (UTF-8) is spelt right, or meant as it is.
    virtual bool isSpeltRight(std::string_view word) const = 0;
    // The dictionary's name ("en_US"), for the check's findings.
    virtual std::string dictionaryName() const = 0;
};

}  // namespace veltrin
