// Text changes as the history keeps them: the smallest change between two texts, and keystrokes
// joined into one change that goes both ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/textchange.h"
#include "support/casename.h"

using namespace veltrin;

namespace {

// Joining keystrokes: each row types (or rubs out) into a text, one change after the other,
// with the cursor where the user's would be; the joined change must turn the first text into
// the last one and back, and be no larger than the stretch the user touched.
struct TypingCase {
    const char* what;
    std::vector<std::string> texts;           // the box's text after each keystroke, first = start
    std::vector<std::size_t> cursors;         // the cursor after each keystroke
    std::string removed, inserted;            // the joined change
};

class Typing : public ::testing::TestWithParam<TypingCase> {};

TEST_P(Typing, JoinsIntoOneChangeThatGoesBothWays)
{
    const TypingCase& c = GetParam();
    TextChange joined = TextChange::between(c.texts[0], c.texts[1], c.cursors[0]);
    for (std::size_t i = 2; i < c.texts.size(); ++i) {
        const TextChange next = TextChange::between(c.texts[i - 1], c.texts[i], c.cursors[i - 1]);
        ASSERT_TRUE(next.isKeystroke()) << i;
        ASSERT_TRUE(joined.continuedBy(next)) << i;
        joined = TextChange::combined(joined, next, c.texts[i]);
    }
    std::string text = c.texts.front();
    joined.apply(text);
    EXPECT_EQ(text, c.texts.back());
    joined.revert(text);
    EXPECT_EQ(text, c.texts.front());
    EXPECT_EQ(joined.removed, c.removed);
    EXPECT_EQ(joined.inserted, c.inserted);
}

INSTANTIATE_TEST_SUITE_P(
    Keystrokes, Typing,
    ::testing::Values(
        TypingCase{"typing on", {"ab", "abx", "abxy", "abxyz"}, {3, 4, 5}, "", "xyz"},
        TypingCase{"into a run of the same letter", {"aa", "aaa", "aaaa"}, {1, 2}, "", "aa"},
        TypingCase{"Backspace into older text", {"hello", "hell", "hel", "he"}, {4, 3, 2}, "llo", ""},
        TypingCase{"typed and rubbed out again", {"ab", "axb", "ab"}, {2, 1}, "", ""},
        TypingCase{"Delete forward", {"abcd", "acd", "ad"}, {1, 1}, "bc", ""},
        TypingCase{"typing then Backspace over it and beyond", {"ab", "abc", "ab", "a"}, {3, 2, 1}, "b", ""},
        TypingCase{"a line break is one key", {"a", "a\r\n", "a\r\nb"}, {3, 4}, "", "\r\nb"},
        TypingCase{"in the middle", {"0123", "01x23", "01xy23"}, {3, 4}, "", "xy"}),
    veltrin::testing::byWhat);

}  // namespace
