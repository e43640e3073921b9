// Find and replace over the briefing: briefings, patterns and options against the matches in
// order with their actions and fields, Replace All and what it hands back for undoing, and the
// words the spell checker is asked about.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/textsearch.h"
#include "document/words.h"
#include "support/casename.h"
#include "support/samples.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

using A = ActionField;
using T = MissionText;

// Offsets and lengths count bytes of the stored text, so a line break counts two: in "Two
// roads\r\nmeet at Fort Ash." the words start at 9 + 2 + 8 = 19.
TextMatch m(int action, ActionField field, std::size_t at, std::size_t length)
{
    return {Field::of(action, field), at, length};
}
TextMatch m(MissionText text, std::size_t at, std::size_t length) { return {Field::of(text), at, length}; }

// A dialogue, an objective, a wait and a dialogue, with mission texts; "Fort Ash" in many roles.
BriefingDocument fortAshBriefing()
{
    // The texts set the options apart: "Fort Ashford" passes a plain search but fails whole words,
    // the lower-case "fort ash" fails match case, and the file names hold "fort" but not "Fort
    // Ash" with its blank. Changing a text moves the offsets in the cases below.
    BriefingDocument d = documentOf({
        dialogueAction("FORT_ASH.CUT", "We hold Fort Ash. fort ash must not fall.", 0, "fortash.wav"),
        objectiveAction("Fort Ash", 10, 10, ColorGreen, "Relieve Fort Ashford, then Fort Ash."),
        waitAction(3),
        dialogueAction("PARKER_1.CUT", "FORT ASH\r\nstands."),
    });
    d.Actions[2].Caption = "Fort Ash";  // a wait keeps a caption it does not show
    d.Actions[0].Caption = "Fort Ash";  // as a dialogue does
    d.TerrainText = "Hills by Fort Ash";
    d.DescriptionText = "Two roads\r\nmeet at Fort Ash.";
    d.VictoryText = "Won.";
    d.DefeatText = "Fort Ash has fallen.";
    return d;
}

// The briefing is made when the case runs: a table of whole briefings would not fit on the stack
// of a Windows program (a megabyte) while the table is built.
struct FindCase {
    std::string what;
    std::function<BriefingDocument()> document;
    std::string pattern;
    SearchOptions options;
    std::vector<TextMatch> matches;
};

class FindAll : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindAll, GivesTheMatchesInTheBriefingsOrder)
{
    const FindCase& c = GetParam();
    // The lists are compared whole, so a missing, surplus or misplaced match fails the case even
    // if the rest are right.
    EXPECT_EQ(findAll(c.document(), c.pattern, c.options), c.matches);
}

// The three flags are, in order, match case, whole words and names. The braces below depend on
// that order, and AnyCase on all three being off by default.
const SearchOptions AnyCase{};
const SearchOptions Exact{true, false, false};
const SearchOptions WholeWords{false, true, false};
const SearchOptions WithNames{false, false, true};

BriefingDocument withText(std::string text)
{
    return documentOf({dialogueAction("PARKER_1.CUT", std::move(text))});
}

// An objective's caption comes before its text, a dialogue's text before its cut and sound names,
// and the mission texts after the last action. In "aaaaa" the search goes on behind each match,
// giving 0 and 2 and leaving one byte over. In "ashash ash" the candidates at 0 and 3 touch
// another letter and are refused, which leaves 7. The literal "Br\xFC" "cke" is split because a
// hex escape takes in every hex digit that follows, and c is one.
INSTANTIATE_TEST_SUITE_P(
    Briefings, FindAll,
    ::testing::Values(
        FindCase{"any case, in the order of actions then mission texts", fortAshBriefing, "fort ash", AnyCase,
                 {m(0, A::Text, 8, 8), m(0, A::Text, 18, 8), m(1, A::Caption, 0, 8), m(1, A::Text, 8, 8),
                  m(1, A::Text, 27, 8), m(3, A::Text, 0, 8), m(T::Terrain, 9, 8),
                  m(T::Description, 19, 8), m(T::Defeat, 0, 8)}},
        FindCase{"match case", fortAshBriefing, "Fort Ash", Exact,
                 {m(0, A::Text, 8, 8), m(1, A::Caption, 0, 8), m(1, A::Text, 8, 8), m(1, A::Text, 27, 8),
                  m(T::Terrain, 9, 8), m(T::Description, 19, 8), m(T::Defeat, 0, 8)}},
        FindCase{"whole words leave Fort Ashford out", fortAshBriefing, "Fort Ash", {true, true, false},
                 {m(0, A::Text, 8, 8), m(1, A::Caption, 0, 8), m(1, A::Text, 27, 8),
                  m(T::Terrain, 9, 8), m(T::Description, 19, 8), m(T::Defeat, 0, 8)}},
        FindCase{"names only with the option", fortAshBriefing, "fort_ash", AnyCase, {}},
        FindCase{"cut and sound names with the option", fortAshBriefing, "fort", WithNames,
                 {m(0, A::Text, 8, 4), m(0, A::Text, 18, 4), m(0, A::Cut, 0, 4), m(0, A::Sound, 0, 4),
                  m(1, A::Caption, 0, 4), m(1, A::Text, 8, 4), m(1, A::Text, 27, 4), m(3, A::Text, 0, 4),
                  m(T::Terrain, 9, 4), m(T::Description, 19, 4), m(T::Defeat, 0, 4)}},
        FindCase{"an empty pattern matches nothing", fortAshBriefing, "", AnyCase, {}},
        FindCase{"matches do not overlap", [] { return withText("aaaaa"); }, "aa", AnyCase,
                 {m(0, A::Text, 0, 2), m(0, A::Text, 2, 2)}},
        FindCase{"a whole word is looked for again one byte on", [] { return withText("ashash ash"); }, "ash", WholeWords,
                 {m(0, A::Text, 7, 3)}},
        FindCase{"letters of Windows-1252 fold in pairs", [] { return withText("\xC4rger \xE4rger \x8Akoda \x9Akoda"); },
                 "\xE4rger", AnyCase, {m(0, A::Text, 0, 5), m(0, A::Text, 6, 5)}},
        FindCase{"caron letters fold", [] { return withText("\x8Akoda \x9Akoda"); }, "\x9Akoda", AnyCase,
                 {m(0, A::Text, 0, 5), m(0, A::Text, 6, 5)}},
        FindCase{"a letter beyond ASCII is part of a word", [] { return withText("Br\xFC" "cke Br"); }, "Br", WholeWords,
                 {m(0, A::Text, 7, 2)}},
        FindCase{"match case tells the pairs apart", [] { return withText("\xC4rger \xE4rger"); }, "\xE4rger", Exact,
                 {m(0, A::Text, 6, 5)}},
        FindCase{"across a line break", [] { return withText("end\r\nstart"); }, "d\r\ns", AnyCase, {m(0, A::Text, 2, 4)}}),
    byWhat);

TEST(FindAll, ItsMatchesComeInTheOrderOfTheirPlaces)
{
    const std::vector<TextMatch> matches = findAll(fortAshBriefing(), "a", WithNames);
    // Captions and texts hold the letter 15 times in either case, so a count above 15 is reached
    // only if cut and sound names took part. It also keeps the loop below from passing on a short
    // list.
    ASSERT_GT(matches.size(), 15u);
    // The comparison is strict, so two matches at one place fail as well as two in the wrong
    // order.
    for (std::size_t i = 1; i < matches.size(); ++i)
        EXPECT_LT(searchPlaceOf(matches[i - 1].field, matches[i - 1].at), searchPlaceOf(matches[i].field, matches[i].at))
            << i;
}

TEST(ReplaceAll, ReplacesEveryMatchAndHandsBackEachTextAsItWas)
{
    BriefingDocument d = fortAshBriefing();
    // replaceAll changes the briefing in place, so the copy for the final comparison has to be
    // taken first.
    const BriefingDocument before = d;
    const ReplaceAllResult result = replaceAll(d, "Fort Ash", "Ashford", {true, true, false});

    // The lower-case "fort ash" and "Fort Ashford" are left out by the two options. Each of the
    // six matches lies in a text of its own, which is why the count and the number of texts handed
    // back agree here.
    EXPECT_EQ(result.count, 6u);
    EXPECT_EQ(d.Actions[0].Text, "We hold Ashford. fort ash must not fall.");
    EXPECT_EQ(d.Actions[1].Caption, "Ashford");
    EXPECT_EQ(d.Actions[1].Text, "Relieve Fort Ashford, then Ashford.");
    EXPECT_EQ(d.Actions[2].Caption, "Fort Ash") << "a wait's caption is not shown, so not searched";
    EXPECT_EQ(d.Actions[0].Caption, "Fort Ash");
    EXPECT_EQ(d.Actions[0].Cut, "FORT_ASH.CUT");
    EXPECT_EQ(d.TerrainText, "Hills by Ashford");
    EXPECT_EQ(d.DescriptionText, "Two roads\r\nmeet at Ashford.");
    EXPECT_EQ(d.DefeatText, "Ashford has fallen.");

    // Putting each text back gives the briefing as it was.
    ASSERT_EQ(result.texts.size(), 6u);
    // fieldText gives access to the text inside the briefing, so assigning to it puts the old text
    // back.
    for (const ReplacedText& t : result.texts)
        fieldText(d, t.field) = t.before;
    EXPECT_EQ(d, before);
}

TEST(ReplaceAll, AReplacementThatHoldsThePatternIsNotReplacedAgain)
{
    BriefingDocument d = withText("ash and ash");
    const ReplaceAllResult result = replaceAll(d, "ash", "Fort Ash", AnyCase);
    // The replacement "Fort Ash" matches "ash" in any case. Were the search to go on inside it,
    // the count would pass two and the text would grow.
    EXPECT_EQ(result.count, 2u);
    EXPECT_EQ(d.Actions[0].Text, "Fort Ash and Fort Ash");
    EXPECT_TRUE(findAll(d, "zzz", AnyCase).empty());
    EXPECT_TRUE(replaceAll(d, "zzz", "y", AnyCase).texts.empty());
}

TEST(ByteClasses, EveryUpperCaseLetterFoldsToALowerCaseWordByte)
{
    // The counter is an int because an unsigned char wraps from 255 to 0 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (foldedByte(byte) != byte) {
            EXPECT_TRUE(isWordByte(byte)) << b;
            EXPECT_TRUE(isWordByte(foldedByte(byte))) << b;
            // Folding twice must equal folding once, or two texts could differ after folding
            // though they are the same letters: 0xC4 gives 0xE4, and 0xE4 stays.
            EXPECT_EQ(foldedByte(foldedByte(byte)), foldedByte(byte)) << b;
        }
    }
    // This sign sits among the upper-case letters of Windows-1252, and 0x20 above it is the
    // division sign, so a rule for the whole range would fold it wrongly.
    EXPECT_FALSE(isWordByte(0xD7));  // the multiplication sign
    EXPECT_EQ(foldedByte(0xD7), 0xD7);
    EXPECT_FALSE(isWordByte(' '));
    EXPECT_FALSE(isWordByte('\x92'));  // the typographic apostrophe ends a word for find
}

struct WordsCase {
    std::string what;
    // One element is one code point, so a place and length count characters here, not bytes as in
    // the find tests.
    std::u32string text;
    std::vector<std::u32string> words;
};

class Words : public ::testing::TestWithParam<WordsCase> {};

TEST_P(Words, AreTheRunsOfLettersThatAreNoNames)
{
    const WordsCase& c = GetParam();
    std::vector<std::u32string> found;
    // The words come back as places, and cutting them out of the text shows a wrong start or
    // length as a wrong word.
    for (const WordPlace& w : wordsOf(c.text))
        found.push_back(c.text.substr(w.at, w.length));
    EXPECT_EQ(found, c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Words,
    ::testing::Values(
        WordsCase{"blanks and signs part words", U"We move, at first-light!", {U"We", U"move", U"at", U"first", U"light"}},
        WordsCase{"an apostrophe inside a word", U"don't 'quoted' Cole\u2019s", {U"don't", U"quoted", U"Cole\u2019s"}},
        WordsCase{"names and numbers are passed over", U"PARKER_1 B52 2nd line", {U"line"}},
        WordsCase{"letters beyond ASCII", U"Br\u00fccke wie\u015b \u017co\u0142nierze", {U"Br\u00fccke", U"wie\u015b", U"\u017co\u0142nierze"}},
        WordsCase{"line breaks part words", U"one\r\ntwo\rthree", {U"one", U"two", U"three"}},
        WordsCase{"the multiplication sign is no letter", U"a\u00d7b", {U"a", U"b"}},
        WordsCase{"nothing", U"  ... 12 ", {}}),
    byWhat);

}  // namespace
