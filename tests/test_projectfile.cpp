// The project file: the exact bytes the writer makes, what the loader keeps and takes over, and
// the way every malformed file ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "projectfile/projectfile.h"
#include "projectfile/typographicquotes.h"
#include "support/filesizelimit.h"
#include "support/messages.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"

using namespace veltrin;
using veltrin::testing::FileSizeLimit;
using veltrin::testing::ScriptedPlatform;
using veltrin::testing::TempFolder;
namespace message = veltrin::testing::message;

namespace {

// The file of a document with nothing set. The first line is LastAction, so 0 announces one action
// line; the four mission texts follow, each on its own line. The line ends stand outside the raw
// literals because a raw literal would keep the backslashes as characters.
const std::string FreshFile =
    "0\r\n"
    R"(0,"","",0,"","",0,0,0,0)" "\r\n"
    R"("")" "\r\n"
    R"("")" "\r\n"
    R"("")" "\r\n"
    R"("")" "\r\n";

// Both lines show the item order: Flavor, Caption, Text, Slot, Cut, Sound, Color, X, Y, Timer. The
// second one thus reads as Flavor 1, Color 2, X 120, Y 45 and Timer 0. Text items are quoted even
// when empty, numbers are bare.
const std::string TwoActionLines =
    R"(0,"","",1,"ANNIE1.cut","",0,0,0,0)" "\r\n"
    R"(1,"","",0,"","",2,120,45,0)" "\r\n";

const std::string ActionLine = R"(0,"","",0,"","",0,0,0,0)" "\r\n";
// Terrain, description, victory and defeat, in file order. The first is "T", which is also the
// terrain text the table of malformed files expects unless a case names another.
const std::string FourTexts = "\"T\"\r\n\"D\"\r\n\"V\"\r\n\"F\"\r\n";

// What the window shows before a load: ten actions, the eighth selected, texts of its own.
BriefingDocument tenActions()
{
    // Nearly everything here differs from a new document, so whatever a load forgets to replace
    // shows up in a comparison.
    BriefingDocument d;
    // LastAction is the index of the last action, not a count: 9 means ten actions.
    d.LastAction = 9;
    for (int i = 0; i <= 9; ++i) {
        d.Actions[i].Caption = "earlier " + std::to_string(i);
        d.Actions[i].Timer = static_cast<std::int16_t>(i);
    }
    d.CurAction = 7;
    d.TerrainText = "earlier terrain";
    d.DescriptionText = "earlier description";
    d.VictoryText = "earlier victory";
    d.DefeatText = "earlier defeat";
    // The file has no place for FileMode. A load has to leave this value alone, which the round
    // trip and the table of malformed files both check.
    d.FileMode = "Open";
    return d;
}

// Every byte but the straight double quote, which the editor never keeps in a text.
std::string everyByteButQuote()
{
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end. The result is 255 bytes long and includes NUL, CR, LF and the comma, the bytes most
    // likely to break up a line or an item.
    for (int b = 0; b < 256; ++b)
        if (b != '"')
            bytes += static_cast<char>(b);
    return bytes;
}

// Looks through the whole table, also behind LastAction, so a quote left in an unused slot counts
// too.
bool holdsStraightQuote(const BriefingDocument& d)
{
    auto has = [](const std::string& t) { return t.find('"') != std::string::npos; };
    for (const auto& a : d.Actions)
        if (has(a.Caption) || has(a.Text) || has(a.Cut) || has(a.Sound))
            return true;
    return has(d.TerrainText) || has(d.DescriptionText) || has(d.VictoryText) || has(d.DefeatText);
}

// True when each slot after LastAction equals a default action. With LastAction at 255 in the
// table of 256 the range is empty, and all_of then gives true.
bool slotsBehindLastCleared(const BriefingDocument& d)
{
    return std::all_of(d.Actions.begin() + d.LastAction + 1, d.Actions.end(),
                       [](const BriefingAction& a) { return a == BriefingAction{}; });
}

}  // namespace

TEST(ProjectFile, SavesTheFixturesByteForByte)
{
    TempFolder dir;
    ScriptedPlatform platform(dir.str());
    // No extension is added, and an existing file is replaced without a question.
    dir.write("mission", std::string(500, 'x'));
    // The name is relative and ends up in the temporary folder given to the platform, where
    // dir.read finds it.
    ASSERT_TRUE(SaveBriefing(BriefingDocument{}, platform, "mission"));
    EXPECT_EQ(dir.read("mission"), FreshFile);
    // One entry means that the save left neither a helper file nor a second file with an extension
    // beside "mission".
    EXPECT_EQ(dir.entryCount(), 1u);

    BriefingDocument two;
    two.LastAction = 1;
    two.Actions[0].Slot = 1;
    two.Actions[0].Cut = "ANNIE1.cut";
    two.Actions[1].Flavor = FlavorObjective;
    two.Actions[1].Color = ColorRed;
    two.Actions[1].X = 120;
    two.Actions[1].Y = 45;
    // projectFileText makes the text without touching the disk. The leading 1 is LastAction, so
    // two action lines follow.
    EXPECT_EQ(projectFileText(two), "1\r\n" + TwoActionLines + "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
    EXPECT_TRUE(platform.boxes.empty());
}

TEST(ProjectFile, RoundTripKeepsEveryField)
{
    BriefingDocument saved;
    saved.LastAction = 4;
    // The commas and the line end inside these texts must not be taken for separators; the quotes
    // around the item protect them. In this initializer Timer stands before the coordinates, while
    // in the file it comes last.
    saved.Actions[0] = {FlavorDialogue, "Parker, on the radio", "Move out.\r\nNow, quickly.", 2,
                        "PARKER_1.CUT", "parker01.wav", ColorGreen, 0, 0, 0};
    saved.Actions[1] = {FlavorObjective, "Take the bridge, then hold it", "North, past the mill",
                        0, "", "", ColorYellow, 0, 255, 7};
    // 32767 is the largest Timer a 16-bit signed value holds; the next action takes the smallest,
    // -32768.
    saved.Actions[2] = {FlavorWait, "", "", 0, "", "", ColorGreen, 32767, 0, 0};
    // Every field set, also those the kind does not use, and a Timer only a file can put there.
    saved.Actions[3] = {FlavorObjective, everyByteButQuote(), everyByteButQuote(), 1,
                        everyByteButQuote(), everyByteButQuote(), ColorRed, -32768, 1, 2};
    // Texts made of commas alone, and blanks at either end that a trimming reader would lose.
    saved.Actions[4] = {FlavorDialogue, ",", ",,", 0, " lead", "trail ", ColorGreen, -5, 3, 4};
    saved.TerrainText = "Hills to the north.\r\nA river, crossed by one bridge.\r\n";
    saved.DescriptionText = "\r\n\r\nTwo empty lines first";
    saved.VictoryText = everyByteButQuote();
    saved.DefeatText = "";
    // Set to something other than 0 so that the comparison below proves the load selects the first
    // action.
    saved.CurAction = 3;

    TempFolder dir;
    // The subfolder has to exist before the save, since a save into a missing folder fails.
    std::filesystem::create_directory(dir.path() / "sub");
    ScriptedPlatform platform(dir.str());
    ASSERT_TRUE(SaveBriefing(saved, platform, "sub/round.brf"));

    // Loading over ten other actions makes the comparison also cover slots 5 to 9, which must come
    // back empty.
    BriefingDocument loaded = tenActions();
    ASSERT_EQ(LoadBriefing(loaded, platform, "sub/round.brf"), LoadOutcome::Loaded);
    // Two fields do not come from the file: CurAction starts again at 0, and FileMode stays as it
    // was in the document loaded into.
    BriefingDocument expected = saved;
    expected.CurAction = 0;
    expected.FileMode = "Open";
    EXPECT_TRUE(loaded == expected);
    EXPECT_TRUE(platform.boxes.empty());
}

TEST(ProjectFile, FullTableOf256ActionsRoundTrips)
{
    BriefingDocument saved;
    // AddAction returns false once the table is full, which ends the loop with LastAction at 255.
    while (saved.AddAction()) {
    }
    for (int i = 0; i < BriefingDocument::Capacity; ++i) {
        saved.Actions[i].Caption = "Action " + std::to_string(i);
        // X is a single byte, so the 256 actions use each of its values from 0 to 255 once.
        saved.Actions[i].X = static_cast<std::uint8_t>(i);
    }
    const std::string text = projectFileText(saved);
    EXPECT_TRUE(text.starts_with("255\r\n"));
    std::size_t lines = 0;
    // Steps two bytes on after each match to get past the CR LF just found. Counting line ends
    // counts lines only because no text in this document contains one.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    // The LastAction line, 256 action lines and four mission texts: 261 in all.
    EXPECT_EQ(lines, 1u + 256u + 4u);

    const auto parsed = parseProjectFile(text);
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->firstRelease);
    EXPECT_EQ(parsed->document.LastAction, 255);
    EXPECT_TRUE(parsed->document == saved);
}

TEST(ProjectFile, ThreeActionsLoadedOverTenClearTheRest)
{
    TempFolder dir;
    ScriptedPlatform platform(dir.str());
    BriefingDocument three;
    three.LastAction = 2;
    for (int i = 0; i <= 2; ++i)
        three.Actions[i].Caption = "new " + std::to_string(i);
    ASSERT_TRUE(SaveBriefing(three, platform, "three.brf"));

    BriefingDocument document = tenActions();
    ASSERT_EQ(LoadBriefing(document, platform, "three.brf"), LoadOutcome::Loaded);
    EXPECT_EQ(document.LastAction, 2);
    EXPECT_EQ(document.CurAction, 0);
    EXPECT_EQ(document.Actions[2].Caption, "new 2");
    EXPECT_TRUE(slotsBehindLastCleared(document));
    // The new action takes slot 3, which held "earlier 3" before the load. Without the clearing,
    // that old action would reappear here.
    ASSERT_TRUE(document.AddAction());
    EXPECT_EQ(document.Actions[3], BriefingAction{});
}

TEST(ProjectFile, StraightQuotesNeverReachTheFile)
{
    BriefingDocument d;
    d.Actions[0].Caption = "say \"hi\"";
    d.Actions[0].Sound = "\"";
    d.Actions[0].Slot = 2;
    d.Actions[0].Timer = 9;
    d.DescriptionText = "a \"quoted\"\r\nline";
    const std::string text = projectFileText(d);
    // Only the quotes around the eight text items.
    EXPECT_EQ(std::count(text.begin(), text.end(), '"'), 16);

    const auto parsed = parseProjectFile(text);
    ASSERT_TRUE(parsed);
    const BriefingDocument& back = parsed->document;
    EXPECT_EQ(back.Actions[0].Caption, withTypographicQuotes("say \"hi\""));
    // A lone quote at the start of a text becomes the opening one, \x93; the closing one is \x94.
    EXPECT_EQ(back.Actions[0].Sound, "\x93");
    // Slot and Timer stand behind texts that held quotes. A straight quote written as it is could
    // end its item early and shift these numbers.
    EXPECT_EQ(back.Actions[0].Slot, 2);
    EXPECT_EQ(back.Actions[0].Timer, 9);
    EXPECT_EQ(back.DescriptionText, "a \x93quoted\x94\r\nline");
    EXPECT_EQ(back.DefeatText, "");
    // Writing the loaded document again gives the same bytes, so the replaced quotes are not
    // changed a second time.
    EXPECT_EQ(projectFileText(back), text);
}

TEST(ProjectFile, FailedSaveKeepsTheEarlierFileWholeAndTheNextSaveWorks)
{
    TempFolder dir;
    ScriptedPlatform platform(dir.str());
    ASSERT_TRUE(SaveBriefing(BriefingDocument{}, platform, "p.brf"));
    BriefingDocument large;
    // 10000 bytes of text cannot fit under the limit of 4096 set below, so the write fails, while
    // the earlier file is far smaller.
    large.DescriptionText.assign(10000, 'd');
    {
        // The limit lasts only for this block; the save after it needs the full size.
        FileSizeLimit fullDisk(4096);
        EXPECT_FALSE(SaveBriefing(large, platform, "p.brf"));
    }
    EXPECT_EQ(dir.read("p.brf"), FreshFile);
    // The failed attempt must not leave a partly written file beside the old one.
    EXPECT_EQ(dir.entryCount(), 1u);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, message::SavingFailed);
    EXPECT_EQ(platform.boxes[0].title, std::nullopt);
    EXPECT_EQ(platform.boxes[0].buttons, Buttons::Ok);

    EXPECT_TRUE(SaveBriefing(large, platform, "p.brf"));
    EXPECT_EQ(dir.read("p.brf"), projectFileText(large));
    // Still the one box from the failed save: a save that works shows nothing.
    EXPECT_EQ(platform.boxes.size(), 1u);
}

TEST(ProjectFile, NamesThatCannotBeWrittenFailWithTheirMessage)
{
    // In turn: the folder itself, an existing subfolder, the same with a trailing slash, and a
    // file whose parent folder does not exist.
    for (const char* name : {"", "folder", "folder/", "missing/p.brf"}) {
        SCOPED_TRACE(std::string("name '") + name + "'");
        TempFolder dir;
        std::filesystem::create_directory(dir.path() / "folder");
        ScriptedPlatform platform(dir.str());
        EXPECT_FALSE(SaveBriefing(BriefingDocument{}, platform, name));
        ASSERT_EQ(platform.texts(), std::vector<std::string>{message::SavingFailed});
        EXPECT_EQ(platform.boxes[0].title, std::nullopt);
        // The one entry is "folder", created above, so no name left a stray file behind.
        EXPECT_EQ(dir.entryCount(), 1u);
        EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "folder"));
    }
}

// There are three ends. Bad numbers or missing action lines give Failed. Complete action lines
// without four readable mission texts give FirstRelease. Everything else is Loaded. For example, a
// first line of 1 needs two action lines, so with one line and four texts the "T" is read where a
// number belongs, and the load fails.
TEST(ProjectFile, EveryMalformedFileEndsInItsPath)
{
    using O = LoadOutcome;
    // 50 shifted left by 20 bits is 52,428,800 bytes.
    const std::string big(50u << 20, 'b');
    // The length is given because the first byte is NUL; without it the string would end there and
    // be empty.
    const std::string binary("\0\x01\x7f\x81\x8d\xff\r", 7);
    // Cases that stop after the outcome take the defaults: LastAction 0, terrain "T" and the file
    // p.brf. With a surplus action line the terrain is "0", because the reader goes on item by
    // item and the first item of that line is its Flavor.
    const struct {
        const char* name;
        std::string bytes;
        LoadOutcome outcome;
        int lastAction = 0;         // Loaded and FirstRelease
        std::string terrain = "T";  // Loaded
        const char* fileName = "p.brf";
    } cases[] = {
        {"no such file", "", O::Failed, 0, "", "missing.brf"},
        {"an empty name names the folder", "", O::Failed, 0, "", ""},
        {"empty file", "", O::Failed},
        {"first line 256", "256\r\n" + ActionLine + FourTexts, O::Failed},
        {"first line -1", "-1\r\n" + ActionLine + FourTexts, O::Failed},
        {"first line of letters", "one\r\n" + ActionLine + FourTexts, O::Failed},
        {"an empty first line is 0", "\r\n" + ActionLine + FourTexts, O::Loaded},
        {"fewer action lines than announced", "1\r\n" + ActionLine, O::Failed},
        {"mission texts read as a missing action line", "1\r\n" + ActionLine + FourTexts, O::Failed},
        {"truncated action line", "0\r\n0,\"\",\"\",0,\"\"\r\n", O::Failed},
        {"Color of 256", "0\r\n0,\"\",\"\",0,\"\",\"\",256,0,0,0\r\n" + FourTexts, O::Failed},
        {"X of -1", "0\r\n0,\"\",\"\",0,\"\",\"\",0,-1,0,0\r\n" + FourTexts, O::Failed},
        {"letters for Slot", "0\r\n0,\"\",\"\",one,\"\",\"\",0,0,0,0\r\n" + FourTexts, O::Failed},
        {"Timer of 40000", "0\r\n0,\"\",\"\",0,\"\",\"\",0,0,0,40000\r\n" + FourTexts, O::Failed},
        {"Timer of -32768", "0\r\n0,\"\",\"\",0,\"\",\"\",0,0,0,-32768\r\n" + FourTexts, O::Loaded},
        {"NUL as the first line", std::string("\0\r\n", 3) + ActionLine + FourTexts, O::Failed},
        {"binary bytes in a number item", "0\r\n" + binary + ActionLine + FourTexts, O::Failed},
        {"a binary file", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), O::Failed},
        {"binary bytes inside texts are kept",
         "0\r\n" + ActionLine + "\"" + binary + "\"\r\n\"D\"\r\n\"V\"\r\n\"F\"\r\n", O::Loaded, 0,
         binary},
        {"a lone CR", "\r", O::Failed},
        {"lone CR line ends", "0\r0,\"\",\"\",0,\"\",\"\",0,0,0,0\r\"T\"\r\"D\"\r\"V\"\r\"F\"\r",
         O::Loaded},
        {"lone LF line ends", "1\n0,\"\",\"\",0,\"\",\"\",0,0,0,0\n0,\"\",\"\",0,\"\",\"\",0,0,0,0\n"
                              "\"T\"\n\"D\"\n\"V\"\n\"F\"\n", O::Loaded, 1},
        {"unterminated text in an action line", "0\r\n0,\"open caption,,0,,,0,0,0,0\r\n", O::Failed},
        {"unterminated mission text", "0\r\n" + ActionLine + "\"T\"\r\n\"D\r\n", O::FirstRelease},
        {"a 50 MB text item is kept whole",
         "0\r\n" + ActionLine + "\"" + big + "\"\r\n\"D\"\r\n\"V\"\r\n\"F\"\r\n", O::Loaded, 0, big},
        {"a 50 MB unterminated caption", "0\r\n0,\"" + big, O::Failed},
        {"ends after its action lines", "1\r\n" + ActionLine + ActionLine, O::FirstRelease, 1},
        {"ends without a last line end", "0\r\n0,\"\",\"\",0,\"\",\"\",0,0,0,0", O::FirstRelease},
        {"an empty line after the action lines", "0\r\n" + ActionLine + "\r\n", O::FirstRelease},
        {"blanks after the action lines", "0\r\n" + ActionLine + "  \t ", O::FirstRelease},
        {"only two mission text lines", "0\r\n" + ActionLine + "\"T\"\r\n\"D\"\r\n", O::FirstRelease},
        {"a surplus action line gives the mission texts", "0\r\n" + ActionLine + ActionLine,
         O::Loaded, 0, "0"},
        {"what follows the fourth mission text is passed over",
         "0\r\n" + ActionLine + FourTexts + "\r\n\"more\"\r\n", O::Loaded},
        {"a straight quote in an unquoted item turns typographic",
         "0\r\n" + ActionLine + "say \"hi\"\r\n\"D\"\r\n\"V\"\r\n\"F\"\r\n", O::Loaded, 0,
         "say \x93hi\x94"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        // The string_view makes this compare characters; two plain pointers would be compared by
        // address.
        if (c.name != std::string_view("no such file"))
            dir.write("p.brf", c.bytes);
        ScriptedPlatform platform(dir.str());
        const BriefingDocument before = tenActions();
        BriefingDocument document = before;

        const LoadOutcome outcome = LoadBriefing(document, platform, c.fileName);
        ASSERT_EQ(outcome, c.outcome);
        if (outcome == O::Failed) {
            // A failed load changes nothing at all, not even the selection, which is still 7.
            EXPECT_TRUE(document == before);
            ASSERT_EQ(platform.texts(), std::vector<std::string>{message::OpeningFailed});
            EXPECT_EQ(platform.boxes[0].title, std::nullopt);
            EXPECT_EQ(platform.boxes[0].buttons, Buttons::Ok);
            continue;
        }
        EXPECT_EQ(document.LastAction, c.lastAction);
        EXPECT_EQ(document.CurAction, 0);
        EXPECT_EQ(document.FileMode, "Open");
        EXPECT_TRUE(slotsBehindLastCleared(document));
        EXPECT_FALSE(holdsStraightQuote(document));
        if (outcome == O::Loaded) {
            EXPECT_TRUE(platform.boxes.empty());
            // Compared inside EXPECT_TRUE, so a mismatch does not print a text of 50 MB.
            EXPECT_TRUE(document.TerrainText == c.terrain);
            continue;
        }
        // FirstRelease is still a load: the actions are taken over, and the user gets a notice
        // titled "Open".
        ASSERT_EQ(platform.texts(), std::vector<std::string>{message::FirstRelease});
        EXPECT_EQ(platform.boxes[0].title, std::optional<std::string>("Open"));
        EXPECT_EQ(platform.boxes[0].buttons, Buttons::Ok);
        EXPECT_EQ(document.TerrainText, "Terrain Description");
        EXPECT_EQ(document.DescriptionText, "Map Description");
        EXPECT_EQ(document.VictoryText, "");
        EXPECT_EQ(document.DefeatText, "");
    }
}

#ifndef _WIN32
#include <sys/stat.h>

// Open refuses a named pipe or a device with its message at once; opening one to read it would
// wait for a writer for ever.
TEST(ProjectFile, OpenRefusesAPipeOrADeviceWithoutWaiting)
{
    TempFolder dir;
    // mkfifo returns 0 on success; 0600 lets the owner read and write, so a refusal does not come
    // from missing permissions.
    ASSERT_EQ(mkfifo(dir.file("Pipe.brf").c_str(), 0600), 0);
    // The two would hang a reader in different ways: the pipe has no writer, and /dev/zero
    // delivers bytes without end.
    for (const std::string& path : {dir.file("Pipe.brf"), std::string("/dev/zero")}) {
        ScriptedPlatform platform;
        BriefingDocument document;
        // A marker that shows the refused load left the document alone.
        document.TerrainText = "kept";
        EXPECT_EQ(LoadBriefingFrom(document, platform, path), LoadOutcome::Failed) << path;
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].text, veltrin::testing::message::OpeningFailed);
        EXPECT_EQ(document.TerrainText, "kept");
    }
}
#endif
