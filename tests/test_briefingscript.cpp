// The briefing script and string table, byte for byte, and the writer's failure path.
#include <gtest/gtest.h>

#include "compile/briefingscript.h"
#include "support/samples.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

// Covers a dialogue without sound, an objective, a wait and a dialogue with sound. Both the
// byte-for-byte test and the file-writing test use it, so a change here changes the literals
// expected below.
const BriefingDocument WorkedExample = documentOf({
    dialogueAction("parker_1.cut", "Move out.", 1),
    objectiveAction("Take the bridge", 120, 64, ColorYellow, "Hold the bridge until dawn."),
    waitAction(5),
    dialogueAction("ANNIE1.cut", "Copy that.", 2, "radio1.wav"),
});

}  // namespace

TEST(BriefingScript, WorkedExampleByteForByte)
{
    const BriefingScript out = buildBriefingScript(WorkedExample);
    // On the OBJECTIVE line, 0 is the objective's own number, 120 and 64 its position, and the
    // last two numbers are the table rows of its text and caption.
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
    // Rows are numbered across all actions: a dialogue takes one, an objective two with its text
    // before its caption, a wait none. So the second dialogue gets 3.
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
    // The empty cut leaves two spaces after SHOWFACE, and the empty text still takes row 0.
    EXPECT_EQ(out.script, "SELECTSLOT 0\r\nSHOWFACE  0\r\nTALKFACE 0\r\nTEXT 0\r\nWAIT\r\n\r\n");
    EXPECT_EQ(out.table, "0\t\r\n\r\n");
}

// A cut that is not recognised repeats the last number found, 0 before any. Case is ignored, but a
// leading space prevents a match: " FROST_1.CUT" stays at 6 while "frost_1.cut" gives 3.
TEST(BriefingScript, FaceNumbersCarryOverFromTheLastKnownCut)
{
    const BriefingScript out = buildBriefingScript(documentOf({
        dialogueAction("nobody.cut", "a"),
        dialogueAction("CoLe_1.CuT", "b"),
        dialogueAction("other.cut", "c"),
        dialogueAction("cuts/COLE_1.CUT", "d"),
        dialogueAction(" FROST_1.CUT", "e"),
        dialogueAction("frost_1.cut", "f"),
    }));
    const char* expected[] = {"SHOWFACE nobody.cut 0",      "SHOWFACE CoLe_1.CuT 6",
                              "SHOWFACE other.cut 6",       "SHOWFACE cuts/COLE_1.CUT 6",
                              "SHOWFACE  FROST_1.CUT 6",    "SHOWFACE frost_1.cut 3"};
    std::size_t from = 0;
    for (const char* line : expected) {
        // The line ending keeps a 6 from matching the start of a longer number, and searching on
        // from the previous hit checks the order too.
        const auto at = out.script.find(std::string(line) + "\r\n", from);
        ASSERT_NE(at, std::string::npos) << line;
        from = at + 1;
    }
}

TEST(BriefingScript, NumbersStringsAndObjectivesAcrossKinds)
{
    BriefingAction odd = objectiveAction("odd", 1, 2, 7, "odd text");
    BriefingAction unknown = dialogueAction("x", "unknown kind");
    unknown.Flavor = 9;
    const BriefingScript out = buildBriefingScript(documentOf({
        objectiveAction("c0", 0, 255, ColorGreen, "t0"),
        waitAction(-5),
        unknown,
        objectiveAction("c1", 9, 8, ColorRed, "t1"),
        odd,
        dialogueAction("x", "after", 2, " "),
    }));
    // The unknown kind writes nothing and takes no number. Colour 7 drops only the OBJECTIVE line:
    // SHOWOBJ 2 remains and rows 4 and 5 are used, so the last dialogue has 6.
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
    // A missing file reads as empty, so this comparison also proves that the file was made.
    EXPECT_EQ(dir.read("BridgeBriefing.ms2"), expected.script);
    EXPECT_EQ(dir.read("BridgeBriefing.loc"), expected.table);
    EXPECT_TRUE(platform.boxes.empty());
    // Busy was switched on exactly once, and is off again on return.
    EXPECT_EQ(platform.busyCount, 1);
    EXPECT_FALSE(platform.busy);
}

