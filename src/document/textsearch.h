// Find and replace over the briefing's texts: every match of a pattern in the texts the game shows
// (and, when asked, the cut and sound names), in the order the briefing has them, and Replace All.
// Works on the document's Windows-1252 bytes, so the matches are byte places in the fields.
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "document/briefingdocument.h"
#include "document/field.h"

namespace veltrin {

struct SearchOptions {
    bool matchCase = false;
    bool wholeWords = false;
    bool names = false;  // cut and sound names too
    bool operator==(const SearchOptions&) const = default;
};

// The texts a search looks at: for each action in order those its kind uses (a dialogue's text,
// then its cut and sound name when names are searched; an objective's caption, then its text),
// then the four mission texts.
struct TextMatch {
    Field field;
    std::size_t at = 0;  // byte place in the field's text
    std::size_t length = 0;
    bool operator==(const TextMatch&) const = default;
};

// Where a field's text lies in the order of the search: the actions' fields in the order above,
// then the mission texts in theirs. Comparing two places tells which comes first.
struct SearchPlace {
    int action = 0;  // the mission texts after every action
    int field = 0;
    std::size_t at = 0;
    auto operator<=>(const SearchPlace&) const = default;
};
SearchPlace searchPlaceOf(const Field& field, std::size_t at);

// A byte that belongs to a word: a letter or digit of Windows-1252, or an underscore.
bool isWordByte(unsigned char byte);
// The byte's letter in lower case, as Windows-1252 pairs its letters (0x8A and 0x9A, 0xC0 and
// 0xE0...); other bytes stand for themselves.
unsigned char foldedByte(unsigned char byte);

// Every match of pattern (Windows-1252 bytes) in the briefing, in order; matches in one text do
// not overlap. An empty pattern matches nothing.
std::vector<TextMatch> findAll(const BriefingDocument& document, std::string_view pattern,
                               const SearchOptions& options);

// One text that Replace All changed, with its text as it was.
struct ReplacedText {
    Field field;
    std::string before;
};

// Replaces every match with replacement and returns each changed text's earlier text, in the
// order of findAll, with the number of matches replaced.
struct ReplaceAllResult {
    std::vector<ReplacedText> texts;
    std::size_t count = 0;
};
ReplaceAllResult replaceAll(BriefingDocument& document, std::string_view pattern,
                            std::string_view replacement, const SearchOptions& options);
// The same for the matches given (as findAll gave them, in its order, on the texts as they are).
ReplaceAllResult replaceMatches(BriefingDocument& document, const std::vector<TextMatch>& matches,
                                std::string_view replacement);

}  // namespace veltrin
