// Spelling against the system's real dictionaries: words and texts in English, German and Polish
// (from Windows-1252 and 1250 bytes) misspelt or not, with the suggestions a user expects; the
// word lists read and written; the check's spelling rule at the lines of the project file.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <string>
#include <vector>

#include "check/briefingcheck.h"
#include "check/checkreport.h"
#include "platform/cp1252.h"
#include "spelling/spelling.h"
#include "spelling/wordlist.h"
#include "support/casename.h"
#include "support/samples.h"
#include "support/tempfolder.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

// The bytes of a text in a Windows code page as UTF-8, by the system's own converter.
std::string fromCodePage(const char* codePage, const std::string& bytes)
{
    // iconv_open takes the target encoding first and the source second.
    iconv_t cd = iconv_open("UTF-8", codePage);
    // A character takes at most four bytes in UTF-8, and the code pages used here have one byte a
    // character, so four times the input is room enough whatever the text holds.
    std::string out(bytes.size() * 4, '\0');
    // iconv wants a pointer to non-const char for its input, though it doesn't change the bytes it
    // reads.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    // The call moves both pointers on and counts both lengths down, so afterwards outLeft is the
    // unused end of the buffer. For "Br\xFC" "cke", 6 bytes give a buffer of 24; 7 are written, 17
    // are left, and the resize below cuts the text to 7.
    iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// The argument is the program's own folder. One that doesn't exist keeps a dictionary beside the
// executable from taking the place of the system's.
std::vector<std::string> systemFolders() { return dictionaryFolders("/nonexistent"); }

// One row of the table below: a word, the language to look it up in and the verdict expected.
struct WordCase {
    std::string what;
    std::string language;
    // Holds for both bytes and suggested; the test turns the two into UTF-8 before it hands over
    // or compares anything.
    const char* codePage;
    std::string bytes;       // in the code page
    bool right;
    // Left empty in the rows of rightly spelt words, where the test doesn't read it.
    std::string suggested;   // one of the suggestions for a misspelt word (in the code page)
};

class Dictionaries : public ::testing::TestWithParam<WordCase> {};

TEST_P(Dictionaries, TellMisspeltWordsAndSuggestTheMeantOne)
{
    const WordCase& c = GetParam();
    Spelling spelling(systemFolders());
    LanguageSpeller* speller = spelling.forLanguage(c.language);
    // An assertion rather than an expectation, since the lines below go through the pointer.
    ASSERT_NE(speller, nullptr) << "no dictionary for " << c.language;
    const std::string word = fromCodePage(c.codePage, c.bytes);
    EXPECT_EQ(speller->isSpeltRight(word), c.right) << word;
    if (!c.right) {
        const auto suggestions = speller->suggestions(word);
        EXPECT_LE(suggestions.size(), MostSuggestions);
        // The meant word may stand anywhere among the suggestions; its rank is not tested, so a
        // dictionary that orders them differently still passes.
        EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), fromCodePage(c.codePage, c.suggested)),
                  suggestions.end())
            << word;
    }
}

// A hex escape swallows all hex digits that follow it, so "Br\xFC" "cke" and "Stra\xDF" "e" are
// split in two literals: the c or the e would otherwise become part of the escape. The same letter
// has different bytes in different code pages, so a row's bytes and its code page must be changed
// together; \x9C is ś in CP1250 but œ in CP1252.
INSTANTIATE_TEST_SUITE_P(
    Words, Dictionaries,
    ::testing::Values(
        WordCase{"en right", "en_US", "CP1252", "briefing", true, ""},
        WordCase{"en capitalised", "en_US", "CP1252", "Captain", true, ""},
        WordCase{"en apostrophe", "en_US", "CP1252", "don't", true, ""},
        WordCase{"en typographic apostrophe", "en_US", "CP1252", "don\x92t", true, ""},
        WordCase{"en swapped letters", "en_US", "CP1252", "recieve", false, "receive"},
        WordCase{"en missing letter", "en_US", "CP1252", "bridg", false, "bridge"},
        WordCase{"en British spelling", "en_US", "CP1252", "colour", false, "color"},
        WordCase{"bare language code", "en", "CP1252", "outpost", true, ""},
        WordCase{"de umlaut", "de", "CP1252", "Br\xFC" "cke", true, ""},
        WordCase{"de sharp s", "de_DE", "CP1252", "Stra\xDF" "e", true, ""},
        WordCase{"de misspelt", "de_DE", "CP1252", "Dorff", false, "Dorf"},
        WordCase{"de umlaut left out", "de_DE", "CP1252", "Brucke", false, "Br\xFC" "cke"},
        WordCase{"pl ogonek", "pl", "CP1250", "wie\x9C", true, ""},
        WordCase{"pl in an ISO dictionary", "pl_PL", "CP1250", "\xBFo\xB3nierze", true, ""},
        WordCase{"pl without its marks", "pl_PL", "CP1250", "zolnierze", false, "\xBFo\xB3nierze"},
        WordCase{"pl a German letter it lacks", "pl_PL", "CP1250", "m\xFC" "st", false, "most"}),
    byWhat);

// Shares its suite name with the table's tests but not their fixture; those run under the prefix
// Words.
TEST(Dictionaries, ALanguageWithoutADictionaryHasNoSpeller)
{
    Spelling spelling(systemFolders());
    EXPECT_EQ(spelling.forLanguage("xx"), nullptr);
    // The name would lead out of a dictionary folder and back to a real language if it were simply
    // joined to a path; it must be refused although en_US itself is found.
    EXPECT_EQ(spelling.forLanguage("../en_US"), nullptr);
    EXPECT_EQ(spelling.forLanguage(""), nullptr);
    ASSERT_NE(spelling.forLanguage("en_US"), nullptr);
    EXPECT_EQ(spelling.forLanguage("en_US")->dictionaryName(), "en_US");
    // A bare language code is answered by a regional dictionary, and dictionaryName tells the one
    // found, not the code asked for.
    EXPECT_EQ(spelling.forLanguage("pl")->dictionaryName(), "pl_PL");
}

// Two checks are needed: the made-up word shows that the folder's dictionary was opened, and
// "briefing" being wrong shows that it replaces the system's en_US instead of being merged with
// it.
TEST(Dictionaries, TheProgramFoldersOwnComeFirst)
{
    TempFolder program;
    // A tiny dictionary of its own, in the folder beside the executable.
    program.write("dictionaries/en_US.aff", "SET UTF-8\n");
    // The first line of a .dic file is its word count, not a word.
    program.write("dictionaries/en_US.dic", "1\nVeltrinish\n");
    Spelling spelling(dictionaryFolders(program.str()));
    LanguageSpeller* speller = spelling.forLanguage("en_US");
    ASSERT_NE(speller, nullptr);
    EXPECT_TRUE(speller->isSpeltRight("Veltrinish"));
    EXPECT_FALSE(speller->isSpeltRight("briefing"));
}

TEST(WordLists, AreReadWhateverTheirLineEndsAndWrittenOneWordALine)
{
    // One input holds all the cases: a byte order mark, both kinds of line end, an empty line,
    // spaces around a word, a word listed twice and a last line without an end. Words keep their
    // capitals and the order in which they first appear.
    EXPECT_EQ(wordsOfList("\xEF\xBB\xBFGreywater\r\n\r\n  Ashford \nGreywater\nPARKER"),
              (std::vector<std::string>{"Greywater", "Ashford", "PARKER"}));
    // The last word gets a line end too, so a word can be appended without running into it. The
    // literal is split before the d because that is a hex digit.
    EXPECT_EQ(wordListBytes({"Greywater", "\xC5\x81\xC3\xB3" "d\xC5\xBA"}), "Greywater\n\xC5\x81\xC3\xB3" "d\xC5\xBA\n");
    EXPECT_EQ(projectWordListPath("missions/Sample.brf"), "missions/Sample.dic");

    TempFolder folder;
    // A list that doesn't exist yet is an empty one, not a failure; nullopt is kept for a path
    // that can't be read as a list, as the next line shows.
    EXPECT_EQ(readWordList(folder.file("none.dic")), std::vector<std::string>{});
    EXPECT_EQ(readWordList(folder.str()), std::nullopt) << "a folder is no list";
    // Neither folder of this path exists, so the writer has to make both.
    ASSERT_TRUE(writeWordList(folder.file("settings/sub/words.dic"), {"one", "two"}));
    EXPECT_EQ(folder.read("settings/sub/words.dic"), "one\ntwo\n");
}

TEST(WordLists, AWordAddedIsRightInEveryLanguageAndWrittenToItsList)
{
    TempFolder folder;
    folder.write("Sample.dic", "Greywater\n");
    Spelling spelling(systemFolders());
    // Opened before any list is read, while the German one is opened after, so listed words must
    // reach spellers already open as well as new ones.
    LanguageSpeller* english = spelling.forLanguage("en_US");
    ASSERT_TRUE(spelling.useProjectList(folder.file("Sample.dic")));
    // The file isn't there yet; using it succeeds, and the first word added creates it together
    // with its folder.
    ASSERT_TRUE(spelling.useUserList(folder.file("user/words.dic")));
    LanguageSpeller* german = spelling.forLanguage("de_DE");  // opened after the list was read
    EXPECT_TRUE(english->isSpeltRight("Greywater"));
    EXPECT_TRUE(english->isSpeltRight("GREYWATER")) << "a listed word takes its capitals";
    EXPECT_TRUE(german->isSpeltRight("Greywater"));

    // Checked before the word is added, so that the right answer afterwards can come from nothing
    // but the adding.
    EXPECT_FALSE(english->isSpeltRight("Ashfordby"));
    ASSERT_TRUE(spelling.addToProject("Ashfordby"));
    EXPECT_TRUE(english->isSpeltRight("Ashfordby"));
    EXPECT_EQ(folder.read("Sample.dic"), "Greywater\nAshfordby\n");
    ASSERT_TRUE(spelling.addToUser("Zorblat"));
    EXPECT_TRUE(german->isSpeltRight("Zorblat"));
    EXPECT_EQ(folder.read("user/words.dic"), "Zorblat\n");

    // Another project's list replaces this one's words; the user's stay.
    folder.write("Other.dic", "");
    ASSERT_TRUE(spelling.useProjectList(folder.file("Other.dic")));
    // The speller fetched before the change of project is asked again: the change must alter the
    // words of open spellers and leave the pointers to them usable.
    EXPECT_FALSE(english->isSpeltRight("Greywater"));
    EXPECT_FALSE(english->isSpeltRight("Ashfordby"));
    EXPECT_TRUE(english->isSpeltRight("Zorblat"));
}

TEST(WordLists, AListLeftBehindTakesNoWordTheDictionaryKnowsOnItsOwn)
{
    // A team's list may hold words the dictionary knows already, in the case it knows them or in
    // a form its affixes make; leaving that project must not take them out of the language.
    TempFolder folder;
    // "bridges" is a form made by affixes and "Ash" differs from "ash" in its capital; "Greywater"
    // is the one word here that the dictionary lacks, and so the one that must go.
    folder.write("Sample.dic", "bridge\nbridges\nAsh\nGreywater\n");
    folder.write("Other.dic", "");
    Spelling spelling(systemFolders());
    LanguageSpeller* english = spelling.forLanguage("en_US");
    ASSERT_NE(english, nullptr);
    // The second round takes the same words in and out again, which shows whether the first left
    // the dictionary changed.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(spelling.useProjectList(folder.file("Sample.dic")));
        EXPECT_TRUE(english->isSpeltRight("Greywater"));
        ASSERT_TRUE(spelling.useProjectList(folder.file("Other.dic")));
        // "Bridge", "bridged" and "ash" were never listed; they would be lost if leaving the list
        // took out the stem or the other case of a listed word.
        for (const char* word : {"bridge", "bridges", "Bridge", "bridged", "Ash", "ash"})
            EXPECT_TRUE(english->isSpeltRight(word)) << word << " after the list was left, round " << round;
        EXPECT_FALSE(english->isSpeltRight("Greywater")) << "round " << round;
    }
}

TEST(WordLists, AWordAddedKeepsTheWordsOthersWroteToTheListSinceItWasRead)
{
    // Two editors running side by side share the user's list; a project's list is shared by the
    // team and changes under a running editor when a teammate's words arrive.
    TempFolder folder;
    folder.write("Sample.dic", "Greywater\n");
    Spelling first(systemFolders());
    Spelling second(systemFolders());
    // Both must read the lists before either adds a word, or the second would know the first's
    // words from the start and the test would show nothing.
    for (Spelling* s : {&first, &second}) {
        ASSERT_TRUE(s->useProjectList(folder.file("Sample.dic")));
        ASSERT_TRUE(s->useUserList(folder.file("user/words.dic")));
    }
    ASSERT_TRUE(first.addToUser("Zorblat"));
    // The second read the list when it was empty. Writing back just what it remembers would drop
    // "Zorblat", so adding has to take in the file's present words first.
    ASSERT_TRUE(second.addToUser("Quenbry"));
    EXPECT_EQ(folder.read("user/words.dic"), "Zorblat\nQuenbry\n");

    folder.write("Sample.dic", "Greywater\nAshfordby\n");  // a teammate's word
    ASSERT_TRUE(first.addToProject("Marrowfen"));
    EXPECT_EQ(folder.read("Sample.dic"), "Greywater\nAshfordby\nMarrowfen\n");
    // The second read the project's list before this word arrived in it. Adding it succeeds but
    // leaves the file as it is.
    ASSERT_TRUE(second.addToProject("Ashfordby"));
    EXPECT_EQ(folder.read("Sample.dic"), "Greywater\nAshfordby\nMarrowfen\n") << "a word listed once";
    ASSERT_TRUE(second.forLanguage("en_US"));
    EXPECT_TRUE(second.forLanguage("en_US")->isSpeltRight("Marrowfen")) << "the words read again are right";
}

TEST(WordLists, AListThatCannotBeWrittenSaysSo)
{
    TempFolder folder;
    folder.write("blocked", "a file where the list's folder would be");
    Spelling spelling(systemFolders());
    // A path that leads through a plain file counts as a list not yet there, so the trouble shows
    // at the first write.
    ASSERT_TRUE(spelling.useUserList(folder.file("blocked/words.dic")));
    // False tells that the word was not saved, not that it was refused; isMeant still knows it.
    EXPECT_FALSE(spelling.addToUser("Zorblat"));
    EXPECT_TRUE(spelling.isMeant("Zorblat")) << "still right for this run";
    // Another failed add must not forget the earlier unsaved word, though the list on disk holds
    // neither.
    EXPECT_FALSE(spelling.addToUser("Quenbry"));
    EXPECT_TRUE(spelling.isMeant("Zorblat")) << "after the next word too";
}

// The check's spelling findings, as the command line prints them.
std::vector<std::string> spellingLines(const BriefingDocument& d, const WordSpeller& speller)
{
    // The speller is handed over by address because it is optional; without one the rule reports
    // nothing, as the last test shows.
    const CheckResult result = checkBriefing(d, std::nullopt, &speller);
    const ProjectFileLines lines(d);
    std::vector<std::string> out;
    for (const Finding& f : result.findings)
        if (f.rule == "spelling")
            out.push_back(formatFinding("B.brf", lines, f));
    return out;
}

TEST(SpellingRule, NotesEachMisspeltWordOnceATextAtItsLine)
{
    Spelling spelling(systemFolders());
    const WordSpeller* speller = spelling.forLanguage("en_US");
    ASSERT_NE(speller, nullptr);
    // "mvoe" stands twice in this text and is reported once. The misspelt sound name gives no
    // finding, while an objective's caption is checked like its text.
    BriefingDocument d = documentOf({dialogueAction("PARKER_1.CUT", "We mvoe at frist light, we mvoe.", 0, "snd_wrng.wav"),
                                     objectiveAction("Secure the brigde", 10, 10, ColorGreen, "Hold it."),
                                     waitAction(2)});
    d.Actions[2].Caption = "Ignord";  // a wait shows no caption
    d.Actions[0].Cut = "PRKER.CUT";   // names are not spelt
    d.TerrainText = "River valley";
    d.DescriptionText = "Two roads\r\nmeet at the bridge\r\nby the villlage.";
    d.VictoryText = "Won.";
    d.DefeatText = "Lost.";
    EXPECT_EQ(spellingLines(d, *speller),
              (std::vector<std::string>{
                  "B.brf:2: note: The word \"mvoe\" is not in the en_US dictionary; correct it, or add it to "
                  "the project's word list if it is meant. [spelling]",
                  "B.brf:2: note: The word \"frist\" is not in the en_US dictionary; correct it, or add it to "
                  "the project's word list if it is meant. [spelling]",
                  "B.brf:3: note: The word \"brigde\" is not in the en_US dictionary; correct it, or add it to "
                  "the project's word list if it is meant. [spelling]",
                  "B.brf:8: note: The word \"villlage\" is not in the en_US dictionary; correct it, or add it "
                  "to the project's word list if it is meant. [spelling]",
              }));
}

// An action's text stands after its caption in the project file, so a caption of several lines
// (told as an error for an objective, kept unseen by a dialogue that was one) moves it down.
TEST(SpellingRule, AWordOfATextAfterACaptionOfSeveralLinesIsAtItsOwnLine)
{
    Spelling spelling(systemFolders());
    const WordSpeller* speller = spelling.forLanguage("en_US");
    ASSERT_NE(speller, nullptr);
    const struct {
        const char* what;
        BriefingAction action;
        std::string line;  // of the misspelt word "brigde"
    } cases[] = {
        {"an objective's text", objectiveAction("Secure\r\nthe bridge", 10, 10, ColorGreen, "Hold the brigde."), "B.brf:3:"},
        {"the second line of an objective's text",
         objectiveAction("Secure\r\nthe bridge", 10, 10, ColorGreen, "Hold it.\r\nHold the brigde."), "B.brf:4:"},
        {"a dialogue's text after the caption it kept",
         [] {
             BriefingAction a = dialogueAction("PARKER_1.CUT", "Take the brigde.");
             a.Caption = "Secure\nthe\rbridge";
             return a;
         }(),
         "B.brf:4:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BriefingDocument d = documentOf({c.action});
        // Filled with a rightly spelt word, so that the action's misspelt one is the sole spelling
        // finding.
        d.TerrainText = d.DescriptionText = d.VictoryText = d.DefeatText = "Text.";
        const std::vector<std::string> lines = spellingLines(d, *speller);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with(c.line)) << lines[0];
    }
}

TEST(SpellingRule, ListsFiftyWordsAndCountsTheRest)
{
    Spelling spelling(systemFolders());
    const WordSpeller* speller = spelling.forLanguage("en_US");
    ASSERT_NE(speller, nullptr);
    // 60 different misspelt words, 20 in each of three texts.
    BriefingDocument d = documentOf({dialogueAction("A.CUT", ""), dialogueAction("A.CUT", ""), dialogueAction("A.CUT", "")});
    // i / 20 picks the action and the two letters count in base 26, so no word repeats: i = 0
    // gives "zqaax" in the first action, i = 27 "zqbbx" in the second and i = 59 "zqchx" in the
    // third. The space at the end parts the words.
    for (int i = 0; i < 60; ++i)
        d.Actions[i / 20].Text += std::string("zq") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26) + "x ";
    d.DescriptionText = d.VictoryText = d.DefeatText = "Text.";
    const CheckResult result = checkBriefing(d, std::nullopt, speller);
    // The pointers refer into result.findings, so result has to stay unchanged while they are
    // used.
    std::vector<const Finding*> spelt;
    for (const Finding& f : result.findings)
        if (f.rule == "spelling")
            spelt.push_back(&f);
    // Fifty words and one closing finding for the other ten. The limit runs over the whole
    // briefing, not a single text, as no text here has more than 20 words.
    ASSERT_EQ(spelt.size(), 51u);
    // The closing finding stands for words from several places, so it belongs to the mission and
    // not to an action.
    EXPECT_EQ(spelt.back()->where, Where::mission());
    EXPECT_EQ(spelt.back()->text, "10 more misspelt words are not listed after the first 50; correct those above and check again.");
    // The count covers the notes of all rules, so this also fails if another rule starts to note
    // something about this document.
    EXPECT_EQ(result.summary.notes, 51);

    const auto withoutSpeller = checkBriefing(d).findings;
    EXPECT_EQ(std::count_if(withoutSpeller.begin(), withoutSpeller.end(),
                            [](const Finding& f) { return f.rule == "spelling"; }),
              0)
        << "no speller, no spelling";
}

}  // namespace
