// The item rules shared by the project file and a mission's name and environment files.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "projectfile/itemreader.h"
#include "projectfile/typographicquotes.h"

using veltrin::ItemReader;

namespace {

// Every text item up to the first failure; the failure shows as "<none>".
std::vector<std::string> allTexts(const std::string& bytes)
{
    ItemReader r(bytes);
    std::vector<std::string> items;
    // The loop has no other way out, so it relies on the reader giving nothing in the end. Running
    // out of items and a quote left open look the same here.
    for (;;) {
        const auto item = r.readText();
        if (!item) {
            items.push_back("<none>");
            return items;
        }
        items.push_back(*item);
    }
}

}  // namespace

TEST(ItemReader, SplitsTextsByTheItemRules)
{
    using V = std::vector<std::string>;
    // The row `empty items` gives four: one before each comma, one closed by the first line end,
    // and one for the empty second line. The row `bytes kept` passes lengths because its text
    // holds a zero byte, where a plain literal would be cut.
    const struct {
        const char* name;
        std::string bytes;
        V items;
    } cases[] = {
        {"quoted and plain", "\"a,b\",c\r\n", {"a,b", "c", "<none>"}},
        {"quoted over lines", "\"one\r\ntwo\"\r\nx", {"one\r\ntwo", "x", "<none>"}},
        {"blanks before skipped, before separator dropped", "  a  ,\t b\r\n", {"a", "b", "<none>"}},
        {"empty items", ",,\r\n\r\n", {"", "", "", "", "<none>"}},
        {"empty quoted", "\"\",\"\"\r\n", {"", "", "<none>"}},
        {"after closing quote passed over", "\"a\"junk,b", {"a", "b", "<none>"}},
        {"lone LF and lone CR end lines", "a\nb\rc", {"a", "b", "c", "<none>"}},
        {"unterminated quote fails", "\"abc\r\n", {"<none>"}},
        {"quote inside plain item kept", "ab\"c,d", {"ab\"c", "d", "<none>"}},
        {"empty file", "", {"<none>"}},
        {"bytes kept", std::string("\"\x00\x81\xff\"", 5), {std::string("\x00\x81\xff", 3), "<none>"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(allTexts(c.bytes), c.items) << c.name;
}

TEST(ItemReader, ReadsNumbersIntoTheirFieldRange)
{
    // One reader serves all the checks, and a refused item is used up too, so the calls must stay
    // in the order of this line.
    ItemReader r("255,256,-1,x,,12.5,\"7\",-32768,32768\r\n");
    EXPECT_EQ(r.readByte(), std::optional<std::uint8_t>(255));
    EXPECT_EQ(r.readByte(), std::nullopt);
    EXPECT_EQ(r.readByte(), std::nullopt);
    EXPECT_EQ(r.readByte(), std::nullopt);
    // An empty item reads as 0, unlike `x` before it, which gives nothing.
    EXPECT_EQ(r.readByte(), std::optional<std::uint8_t>(0));
    EXPECT_EQ(r.readByte(), std::optional<std::uint8_t>(12));
    EXPECT_EQ(r.readInt16(), std::optional<std::int16_t>(7));
    EXPECT_EQ(r.readInt16(), std::optional<std::int16_t>(-32768));
    EXPECT_EQ(r.readInt16(), std::nullopt);
    EXPECT_TRUE(r.atEnd());
    // Past the end there is no item at all, so the answer is nothing and not the 0 of an empty
    // item.
    EXPECT_EQ(r.readInt16(), std::nullopt);
}

TEST(Quotes, StraightQuotesBecomeTypographic)
{
    EXPECT_EQ(veltrin::withTypographicQuotes("say \"hi\" (\"x\")"), "say \x93hi\x94 (\x93x\x94)");
    // A quote right after a line end opens again. The expected literals are split because `a` and
    // `b` are hex digits and would be taken into the escape before them.
    EXPECT_EQ(veltrin::withTypographicQuotes("\"a\r\n\"b"), "\x93" "a\r\n\x93" "b");
    EXPECT_EQ(veltrin::withTypographicQuotes("plain, text"), "plain, text");
}
