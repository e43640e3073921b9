// The briefing script and string table, byte for byte, and the writer's failure path.
#include <gtest/gtest.h>

#include "compile/briefingscript.h"
#include "support/compileboxes.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"

using namespace veltrin;
using veltrin::testing::ScriptedPlatform;
using veltrin::testing::TempFolder;

namespace {

BriefingAction dialogue(std::uint8_t slot, std::string cut, std::string text, std::string sound = "")
{
    BriefingAction a;
    a.Slot = slot;
    a.Cut = std::move(cut);
    a.Text = std::move(text);
    a.Sound = std::move(sound);
    return a;
}

BriefingAction objective(std::string caption, std::string text, std::uint8_t color, std::uint8_t x,
                         std::uint8_t y)
{
    BriefingAction a;
    a.Flavor = FlavorObjective;
    a.Caption = std::move(caption);
    a.Text = std::move(text);
    a.Color = color;
    a.X = x;
    a.Y = y;
    return a;
}

BriefingAction wait(std::int16_t seconds)
{
    BriefingAction a;
    a.Flavor = FlavorWait;
    a.Timer = seconds;
    return a;
}

BriefingDocument documentOf(std::initializer_list<BriefingAction> actions)
{
    BriefingDocument d;
    int i = 0;
    for (const auto& a : actions)
        d.Actions[i++] = a;
    d.LastAction = static_cast<std::uint8_t>(i - 1);
    return d;
}

const BriefingDocument WorkedExample = documentOf({
    dialogue(1, "parker_1.cut", "Move out."),
    objective("Take the bridge", "Hold the bridge until dawn.", ColorYellow, 120, 64),
    wait(5),
    dialogue(2, "ANNIE1.cut", "Copy that.", "radio1.wav"),
});

}  // namespace

TEST(BriefingScript, WorkedExampleByteForByte)
{
    const BriefingScript out = buildBriefingScript(WorkedExample);
    EXPECT_EQ(out.script,
              "SELECTSLOT 1\r\n"
              "SHOWFACE parker_1.cut 1\r\n"
              "TALKFACE 1\r\n"
              "TEXT 0\r\n"
              "WAIT\r\n"
              "OBJECTIVE 0 120 64 MUI_Brief_Blip_ObjectiveYellow.mdl 1 2\r\n"
              "SHOWOBJ 0\r\n"
              "WAIT 5\r\n"
              "SELECTSLOT 2\r\n"
              "SHOWFACE ANNIE1.cut 1\r\n"
              "TALKFACE 2\r\n"
              "TEXT 3\r\n"
              "SOUND radio1.wav\r\n"
              "WAIT\r\n"
              "\r\n");
    EXPECT_EQ(out.table,
              "0\tMove out.\r\n"
              "1\tHold the bridge until dawn.\r\n"
              "2\tTake the bridge\r\n"
              "3\tCopy that.\r\n"
              "\r\n");
}

TEST(BriefingScript, FreshDocument)
{
    const BriefingScript out = buildBriefingScript(BriefingDocument{});
    EXPECT_EQ(out.script, "SELECTSLOT 0\r\nSHOWFACE  0\r\nTALKFACE 0\r\nTEXT 0\r\nWAIT\r\n\r\n");
    EXPECT_EQ(out.table, "0\t\r\n\r\n");
}

TEST(BriefingScript, FaceNumbersCarryOverFromTheLastKnownCut)
{
    const BriefingScript out = buildBriefingScript(documentOf({
        dialogue(0, "nobody.cut", "a"),
        dialogue(0, "CoLe_1.CuT", "b"),
        dialogue(0, "other.cut", "c"),
        dialogue(0, "cuts/COLE_1.CUT", "d"),
        dialogue(0, " FROST_1.CUT", "e"),
        dialogue(0, "frost_1.cut", "f"),
    }));
    const char* expected[] = {"SHOWFACE nobody.cut 0",      "SHOWFACE CoLe_1.CuT 6",
                              "SHOWFACE other.cut 6",       "SHOWFACE cuts/COLE_1.CUT 6",
                              "SHOWFACE  FROST_1.CUT 6",    "SHOWFACE frost_1.cut 3"};
    std::size_t from = 0;
    for (const char* line : expected) {
        const auto at = out.script.find(std::string(line) + "\r\n", from);
        ASSERT_NE(at, std::string::npos) << line;
        from = at + 1;
    }
}

TEST(BriefingScript, NumbersStringsAndObjectivesAcrossKinds)
{
    BriefingAction odd = objective("odd", "odd text", 7, 1, 2);
    BriefingAction unknown = dialogue(0, "x", "unknown kind");
    unknown.Flavor = 9;
    const BriefingScript out = buildBriefingScript(documentOf({
        objective("c0", "t0", ColorGreen, 0, 255),
        wait(-5),
        unknown,
        objective("c1", "t1", ColorRed, 9, 8),
        odd,
        dialogue(2, "x", "after", " "),
    }));
    EXPECT_EQ(out.script,
              "OBJECTIVE 0 0 255 MUI_Brief_Blip_ObjectiveGreen.mdl 0 1\r\n"
              "SHOWOBJ 0\r\n"
              "WAIT -5\r\n"
              "OBJECTIVE 1 9 8 MUI_Brief_Blip_ObjectiveRed.mdl 2 3\r\n"
              "SHOWOBJ 1\r\n"
              "SHOWOBJ 2\r\n"
              "SELECTSLOT 2\r\nSHOWFACE x 0\r\nTALKFACE 2\r\nTEXT 6\r\nSOUND  \r\nWAIT\r\n"
              "\r\n");
    EXPECT_EQ(out.table, "0\tt0\r\n1\tc0\r\n2\tt1\r\n3\tc1\r\n4\todd text\r\n5\todd\r\n6\tafter\r\n\r\n");
}

TEST(CompileBRF, WritesBothFilesUnderTheMissionName)
{
    TempFolder dir;
    ScriptedPlatform platform;
    const std::string folder = dir.str() + "/";
    EXPECT_TRUE(CompileBRF(WorkedExample, platform, "Bridge", folder));
    const BriefingScript expected = buildBriefingScript(WorkedExample);
    EXPECT_EQ(dir.read("BridgeBriefing.ms2"), expected.script);
    EXPECT_EQ(dir.read("BridgeBriefing.loc"), expected.table);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(platform.busyCount, 1);
    EXPECT_FALSE(platform.busy);
}

TEST(CompileBRF, MissingMissionFolderReportsAndWritesNothing)
{
    TempFolder dir;
    ScriptedPlatform platform;
    EXPECT_FALSE(CompileBRF(WorkedExample, platform, "Bridge", dir.str() + "/Bridge/"));
    veltrin::testing::expectCompileMessages(platform, {"Error compiling briefing data."});
    EXPECT_EQ(dir.entryCount(), 0u);
}
