// The diary file, byte for byte, and its writer's failure path.
#include <gtest/gtest.h>

#include "compile/diary.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"

using namespace veltrin;
using veltrin::testing::ScriptedPlatform;
using veltrin::testing::TempFolder;

// Compares the diary with its expected bytes, first as the string that buildDiary returns and then
// as the file that CompileDSC writes from a document. The victory text stands under [SUCCESS] and
// the defeat text under [FAILURE], each followed by a line break, with one more at the end. The
// scripted platform records the message boxes and the pointer's state, so success and failure can
// be told apart without a window.
TEST(Diary, SectionsAroundTheTextsUnchanged)
{
    struct Case {
        const char* what;
        std::string victory, defeat, file;
    };
    // The texts go in as they are: "Won.\r\n" keeps its own break and gets the section's as well,
    // which leaves an empty line before [FAILURE]. A marker inside a text is not escaped either.
    const Case cases[] = {
        {"both empty", "", "", "[SUCCESS]\r\n\r\n[FAILURE]\r\n\r\n\r\n"},
        {"multi-line", "The valley is ours.\r\nWell done, Captain.", "Fall back\r\nto the ford.",
         "[SUCCESS]\r\nThe valley is ours.\r\nWell done, Captain.\r\n"
         "[FAILURE]\r\nFall back\r\nto the ford.\r\n\r\n"},
        {"own line break at the end", "Won.\r\n", "Lost.\r\n",
         "[SUCCESS]\r\nWon.\r\n\r\n[FAILURE]\r\nLost.\r\n\r\n\r\n"},
        {"marker inside a text", "Before\r\n[FAILURE]\r\nafter", "",
         "[SUCCESS]\r\nBefore\r\n[FAILURE]\r\nafter\r\n[FAILURE]\r\n\r\n\r\n"},
        {"quotes, blanks and 8-bit bytes", "  \"caf\xe9\"  ", "\x81\x8d\t",
         "[SUCCESS]\r\n  \"caf\xe9\"  \r\n[FAILURE]\r\n\x81\x8d\t\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildDiary(c.victory, c.defeat), c.file) << c.what;
}

TEST(CompileDSC, WritesTheDiaryOfTheDocumentsTexts)
{
    TempFolder dir;
    dir.write("Ford.dsc", "an older diary that is replaced");
    ScriptedPlatform platform;
    BriefingDocument document;
    document.VictoryText = "Won.";
    document.DefeatText = "Lost.";
    // The folder is passed with its final slash, because the file name is joined straight to it.
    EXPECT_TRUE(CompileDSC(document, platform, "Ford", dir.str() + "/"));
    EXPECT_EQ(dir.read("Ford.dsc"), "[SUCCESS]\r\nWon.\r\n[FAILURE]\r\nLost.\r\n\r\n");
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(platform.busyCount, 1);
    EXPECT_FALSE(platform.busy);
    // The old diary was replaced in place, with no second file left beside it.
    EXPECT_EQ(dir.entryCount(), 1u);
}

#ifndef _WIN32
#include "support/ordinaryuser.h"

// A diary the user has made read-only is not compiled over: the user is told, the file is as it was.
TEST(CompileDSC, ReadOnlyDiaryReportsAndKeepsItsBytes)
{
    EXPECT_CHILD_CLEAN(veltrin::testing::runAsOrdinaryUser([] {
        TempFolder dir;
        dir.write("RO/RO.dsc", "the old diary");
        // Takes the write permission from everyone, the owner included; this would not hold back
        // root.
        std::filesystem::permissions(dir.path() / "RO/RO.dsc", std::filesystem::perms(0444));
        ScriptedPlatform platform;
        BriefingDocument document;
        document.VictoryText = "Won.";
        std::string wrong;
        if (CompileDSC(document, platform, "RO", dir.file("RO/")))
            wrong += "compiled; ";
        // The count is tested first, so boxes[0] is read only when there is a box.
        if (platform.boxes.size() != 1 || platform.boxes[0].text != "Error compiling diary entries." ||
            platform.boxes[0].title != "Compile")
            wrong += "not the one diary message titled Compile; ";
        if (platform.busy)
            wrong += "the pointer stayed busy; ";
        if (dir.read("RO/RO.dsc") != "the old diary")
            wrong += "the diary holds: " + dir.read("RO/RO.dsc");
        return wrong;
    }));
}
#endif
