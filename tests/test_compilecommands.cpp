// The Compile commands driven through the platform: the prompt and the question, the mission
// folder of the answers, and the writers each command runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "compile/briefingscript.h"
#include "compile/compilecommands.h"
#include "compile/missionfolder.h"
#include "compile/diary.h"
#include "compile/mapdescription.h"
#include "platform/filenames.h"
#include "support/compileboxes.h"
#include "support/messages.h"
#include "support/missionnames.h"
#include "support/samples.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

// The bridge briefing as the chooser's Open leaves it, so that a change of the mode shows.
BriefingDocument sampleDocument()
{
    // Each call returns a separate document, so a test can compare one that went through a command
    // with another that did not. Its texts, such as "Won." and "Lost.", return in the expected
    // files below.
    BriefingDocument d = twoActionBriefing();
    d.FileMode = "Open";
    return d;
}

// Compares field by field, so a failure names each field that differs. A field added to
// BriefingDocument needs a line here before TheDocumentIsNotChanged can notice a change in it.
void expectSameDocument(const BriefingDocument& a, const BriefingDocument& b)
{
    EXPECT_TRUE(a.Actions == b.Actions);
    EXPECT_EQ(a.LastAction, b.LastAction);
    EXPECT_EQ(a.CurAction, b.CurAction);
    EXPECT_EQ(a.TerrainText, b.TerrainText);
    EXPECT_EQ(a.DescriptionText, b.DescriptionText);
    EXPECT_EQ(a.VictoryText, b.VictoryText);
    EXPECT_EQ(a.DefeatText, b.DefeatText);
    EXPECT_EQ(a.FileMode, b.FileMode);
}

// A program folder with one mission folder holding the mission's name and environment files.
struct GameFolder {
    // missionPath is relative to the program folder and ends with a slash. The inputs written for
    // Ford are FordName.txt and Ford.env, the two names that the tests expect besides the compiled
    // files.
    explicit GameFolder(const std::string& missionPath, const std::string& name)
    {
        writeMissionInputs(dir, missionPath, name);
    }
    // Lists what stands directly in the folder, subfolders included, so an unexpected folder shows
    // as well as a file. The mission folder has to exist, or the iterator throws.
    std::set<std::string> filesIn(const std::string& missionPath) const
    {
        std::set<std::string> names;
        // The path goes from the core's spelling to the system's, and each name found goes back,
        // so names beyond ASCII can be compared with the strings that the tests typed.
        for (const auto& e : std::filesystem::directory_iterator(dir.path() / nativePath(missionPath)))
            names.insert(coreName(e.path().filename()));
        return names;
    }
    TempFolder dir;
};

}  // namespace

TEST(CompileCommands, CancelOrEmptyEntryStopsWithTheDefaultPointer)
{
    GameFolder game("missions/Ford/", "Ford");
    ScriptedPlatform platform(game.dir.str());
    platform.entries = {""};  // what the prompt gives for Cancel and for OK on an empty entry
    // Set beforehand, so that the check for false below proves that the command put the pointer
    // back, and does not pass merely because it was never busy.
    platform.busy = true;
    EXPECT_FALSE(runCompileCommand(sampleDocument(), platform, CompileTarget::All))
        << "no answers to keep";
    EXPECT_EQ(platform.prompts,
              std::vector<std::string>{
                  ScriptedPlatform::promptLine(message::CompileTitle, message::MissionNamePrompt)});
    // The prompt comes before the question about single player; with no name there is nothing to
    // ask about.
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_FALSE(platform.busy);
    // Just the two inputs are left, so none of the writers ran.
    EXPECT_EQ(game.filesIn("missions/Ford/"), (std::set<std::string>{"FordName.txt", "Ford.env"}));
}

// Backing out of the question stops as Cancel at the prompt does: nothing in either folder.
TEST(CompileCommands, BackingOutOfTheQuestionStopsWithTheDefaultPointer)
{
    GameFolder game("missions/Ford/", "Ford");
    // With both mission folders in place, a write after the cancelled question would show
    // whichever folder it went to.
    game.dir.write("multiplayer/missions/Ford/Ford.env", "");
    ScriptedPlatform platform(game.dir.str());
    platform.entries = {"Ford"};
    platform.answers = {Answer::Cancel};
    platform.busy = true;
    runCompileCommand(sampleDocument(), platform, CompileTarget::All);
    // The question was asked, so it was this answer and not the prompt that stopped the command.
    EXPECT_EQ(platform.texts(), std::vector<std::string>{message::SinglePlayer});
    EXPECT_FALSE(platform.busy);
    EXPECT_EQ(game.filesIn("missions/Ford/"), (std::set<std::string>{"FordName.txt", "Ford.env"}));
    EXPECT_EQ(game.filesIn("multiplayer/missions/Ford/"), std::set<std::string>{"Ford.env"});
}

TEST(CompileCommands, AnswersChooseTheMissionFolderAndTheNameIsKeptAsTyped)
{
    // Each case pairs the typed name and the answer with the folder they must lead to: "Ford" with
    // No gives multiplayer/missions/Ford/.
    struct Case {
        const char* what;
        std::string name;
        Answer singlePlayer;
        std::string missionPath;
    };
    const Case cases[] = {
        {"single player", "Ford", Answer::Yes, "missions/Ford/"},
        {"multiplayer", "Ford", Answer::No, "multiplayer/missions/Ford/"},
        // Windows keeps a blank at the start of a folder's name.
        {"a name with a blank at its start", " Ford", Answer::Yes, "missions/ Ford/"},
        // Every letter of the code page, 0x80-0x9F included, names its folder on each system.
        {"a name with a letter of 0x80-0x9F", fileNameOfUtf8(Skoda), Answer::Yes,
         "missions/" + fileNameOfUtf8(Skoda) + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the folder of the expected path is made, with its inputs, so a command that looks
        // elsewhere does not find them.
        GameFolder game(c.missionPath, c.name);
        ScriptedPlatform platform(game.dir.str());
        platform.entries = {c.name};
        platform.answers = {c.singlePlayer};
        const auto answers = runCompileCommand(sampleDocument(), platform, CompileTarget::All);
        // Stops the test here, because the next lines read through answers.
        ASSERT_TRUE(answers);
        EXPECT_EQ(answers->name, c.name);
        EXPECT_EQ(answers->singlePlayer, c.singlePlayer == Answer::Yes);

        // Besides showing that the question was the only box, this guards the reads of boxes[0]
        // below.
        ASSERT_EQ(platform.texts(), std::vector<std::string>{message::SinglePlayer});
        EXPECT_EQ(platform.boxes[0].title, message::CompileTitle);
        EXPECT_EQ(platform.boxes[0].buttons, Buttons::YesNo);
        EXPECT_FALSE(platform.busy);
        const std::string& n = c.name;
        // The two inputs and the four compiled files: script and text table from the briefing,
        // .tem from the description and .dsc from the diary.
        EXPECT_EQ(game.filesIn(c.missionPath),
                  (std::set<std::string>{n + "Name.txt", n + ".env", n + "Briefing.ms2",
                                         n + "Briefing.loc", n + ".tem", n + ".dsc"}));
        const std::string folder = c.missionPath;
        // The expected bytes come from the builders themselves. What is checked here is that each
        // result reaches the right file under the right name; the diary's own format is covered in
        // its builder's test.
        EXPECT_EQ(game.dir.read(folder + n + "Briefing.ms2"),
                  buildBriefingScript(sampleDocument()).script);
        EXPECT_EQ(game.dir.read(folder + n + ".tem"),
                  buildMapDescription(MissionTitle, "River valley", MissionDistance,
                                      "Two roads\r\nmeet."));
        EXPECT_EQ(game.dir.read(folder + n + ".dsc"), buildDiary("Won.", "Lost."));
    }
}

// A name that Windows cannot hold as a folder would have the game's system write elsewhere or
// nowhere: the command says why, once, asks nothing further and touches no file.
TEST(CompileCommands, NamesWindowsCannotHoldAreRefusedWithTheirReason)
{
    // The blank at the start of " Ford " is allowed, as the test above shows, so the message
    // speaks only of the one at the end. Device names are matched without regard to case and
    // reported in capitals. In the last message the literal is split after F3, because the d that
    // follows would be read as another hex digit.
    const struct {
        const char* what;
        std::string name;
        std::string message;
    } cases[] = {
        {"a dot at its end", "x.",
         "The mission name 'x.' ends with a dot, which Windows drops from folder names; rename the "
         "mission."},
        {"a name of blanks", "   ",
         "The mission name '   ' ends with a blank, which Windows drops from folder names; rename "
         "the mission."},
        {"blanks around it", " Ford ",
         "The mission name ' Ford ' ends with a blank, which Windows drops from folder names; "
         "rename the mission."},
        {"a backslash", "a\\b",
         "The mission name 'a\\b' holds the character \\, which Windows does not allow in folder "
         "names; rename the mission."},
        {"a device name", "CON",
         "The mission name 'CON' is the device name CON, which Windows keeps for the device in "
         "every folder; rename the mission."},
        {"a device name in small letters with an extension", "lpt1.brf",
         "The mission name 'lpt1.brf' is the device name LPT1 with an extension, which Windows "
         "keeps for the device in every folder; rename the mission."},
        {"a tab", "a\tb",
         "The mission name 'a\tb' holds the control character U+0009, which Windows does not "
         "allow in folder names; rename the mission."},
#ifndef _WIN32
        // The window's message box shows Windows-1252: the letter it cannot hold is a '?' there,
        // and its number says which it is.
        {"a letter outside the code page", Lodz,
         "The mission name '?\xF3" "d?' holds ? (U+0141), which Windows-1252, the code page of the "
         "game, cannot hold; rename the mission."},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder game("missions/Ford/", "Ford");
        ScriptedPlatform platform(game.dir.str());
        platform.entries = {c.name};
        // An answer is ready although none should be needed: if the question were asked, its text
        // would appear in the list checked below.
        platform.answers = {Answer::Yes};
        EXPECT_FALSE(runCompileCommand(sampleDocument(), platform, CompileTarget::All));
        // Exactly one box with the reason, and no question before or after it.
        ASSERT_EQ(platform.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(platform.boxes[0].title, message::CompileTitle);
        EXPECT_EQ(platform.boxes[0].buttons, Buttons::Ok);
        EXPECT_FALSE(platform.busy);
        EXPECT_EQ(game.filesIn("missions/Ford/"), (std::set<std::string>{"FordName.txt", "Ford.env"}));
        // The single entry is the missions folder that GameFolder made; a multiplayer folder
        // beside it would make two.
        EXPECT_EQ(game.dir.entryCount(), 1u) << "no folder is made";
    }
}

// Windows finds "afac" for "AFAC": so does the command on every system, and the compiled files take
// the name as typed.
TEST(CompileCommands, TheMissionFolderAndItsInputsAreFoundInAnyLetterCase)
{
    GameFolder game("missions/afac/", "afac");
    ScriptedPlatform platform(game.dir.str());
    platform.entries = {"AFAC"};
    platform.answers = {Answer::Yes};
    const auto answers = runCompileCommand(sampleDocument(), platform, CompileTarget::All);
    ASSERT_TRUE(answers);
    EXPECT_EQ(platform.texts(), std::vector<std::string>{message::SinglePlayer});
    // The inputs keep the case they had on disk, while the four new files take the case that was
    // typed, so both spellings stand side by side in one folder.
    EXPECT_EQ(game.filesIn("missions/afac/"),
              (std::set<std::string>{"afacName.txt", "afac.env", "AFACBriefing.ms2",
                                     "AFACBriefing.loc", "AFAC.tem", "AFAC.dsc"}));
    EXPECT_EQ(game.dir.read("missions/afac/AFAC.tem"),
              buildMapDescription(MissionTitle, "River valley", MissionDistance, "Two roads\r\nmeet."));
    // On a system that tells case apart, a folder made by the typed path could exist next to the
    // one that was found.
    EXPECT_EQ(game.dir.entryCount(), 1u) << "no folder of the typed case is made";
}

TEST(CompileCommands, EachCommandRunsOnlyItsWriters)
{
    struct Case {
        CompileTarget target;
        std::set<std::string> written;
    };
    // The briefing writer makes two files, the script and its text table; the other two make one
    // each.
    const Case cases[] = {
        {CompileTarget::Briefing, {"FordBriefing.ms2", "FordBriefing.loc"}},
        {CompileTarget::Description, {"Ford.tem"}},
        {CompileTarget::Diary, {"Ford.dsc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.target));
        // A new folder for each target, so files compiled for one case cannot be taken for output
        // of the next.
        GameFolder game("missions/Ford/", "Ford");
        ScriptedPlatform platform(game.dir.str());
        platform.entries = {"Ford"};
        platform.answers = {Answer::Yes};
        runCompileCommand(sampleDocument(), platform, c.target);
        std::set<std::string> expected = c.written;
        // The inputs are there before the command runs, so they belong to the expected set along
        // with what was written.
        expected.insert({"FordName.txt", "Ford.env"});
        EXPECT_EQ(game.filesIn("missions/Ford/"), expected);
        EXPECT_EQ(platform.texts(), std::vector<std::string>{message::SinglePlayer});
    }
}

TEST(CompileCommands, AllGoesOnAfterAFailingBriefingWriter)
{
    GameFolder game("missions/Ford/", "Ford");
    // A folder where the script should go makes the briefing writer fail, and only it.
    game.dir.write("missions/Ford/FordBriefing.ms2/keep", "");
    ScriptedPlatform platform(game.dir.str());
    const BriefingDocument document = sampleDocument();
    // Calls the compile step directly, without prompt or question, so the caller supplies the name
    // and the complete folder with its final slash.
    EXPECT_FALSE(compileMission(document, platform, CompileTarget::All, "Ford",
                                game.dir.str() + "/missions/Ford/"));
    expectCompileMessages(platform, {message::BriefingFailed});
    // The diary and the description are written in spite of the failure, yet the result above is
    // false: one failed writer is enough for that.
    EXPECT_EQ(game.dir.read("missions/Ford/Ford.dsc"), buildDiary("Won.", "Lost."));
    EXPECT_TRUE(game.dir.exists("missions/Ford/Ford.tem"));
    // The text table must not appear without its script, since the two belong together.
    EXPECT_FALSE(game.dir.exists("missions/Ford/FordBriefing.loc"));
    // The pointer turns busy once for each of the three writers, the failing one included, and is
    // back to normal at the end.
    EXPECT_EQ(platform.busyCount, 3);
    EXPECT_FALSE(platform.busy);
}

TEST(CompileCommands, AllSucceedsOnlyWhenEveryWriterDid)
{
    GameFolder game("missions/Ford/", "Ford");
    ScriptedPlatform platform(game.dir.str());
    const std::string folder = game.dir.str() + "/missions/Ford/";
    // The first run shows that the inputs are complete, so the second result can only come from
    // the name file removed in between.
    EXPECT_TRUE(compileMission(sampleDocument(), platform, CompileTarget::All, "Ford", folder));
    // Without its name file the description is still written, but the run is not a clean one.
    std::filesystem::remove(folder + "FordName.txt");
    EXPECT_FALSE(compileMission(sampleDocument(), platform, CompileTarget::All, "Ford", folder));
    expectCompileMessages(platform, {message::NameUnavailable});
}

TEST(CompileCommands, TheDocumentIsNotChanged)
{
    const BriefingDocument before = sampleDocument();
    // Covers a run that finds its mission folder and one that does not, as the document must come
    // through both unchanged.
    for (const bool folderExists : {true, false}) {
        SCOPED_TRACE(folderExists);
        TempFolder dir;
        if (folderExists)
            dir.write("missions/Ford/FordName.txt", "Ford\r\n");
        BriefingDocument document = sampleDocument();
        ScriptedPlatform platform(dir.str());
        platform.entries = {"Ford"};
        platform.answers = {Answer::Yes};
        runCompileCommand(document, platform, CompileTarget::All);
        // before comes from its own call of sampleDocument, so it shares nothing with the document
        // handed to the command.
        expectSameDocument(document, before);
    }
}

// The mission folder is joined with the system's own separator, and a root folder gets no second one.
TEST(MissionFolder, JoinsWithTheSystemsSeparator)
{
    struct Case {
        const char* programFolder;
        bool singlePlayer;
        // The path ends with a separator because file names are appended to it directly, as in
        // folder + "FordName.txt" above.
        const char* expected;
    };
#ifdef _WIN32
    const Case cases[] = {
        {"C:\\Games\\Veltrin", true, "C:\\Games\\Veltrin\\missions\\Ford\\"},
        {"C:\\Games\\Veltrin", false, "C:\\Games\\Veltrin\\multiplayer\\missions\\Ford\\"},
        {"C:\\", true, "C:\\missions\\Ford\\"},
    };
#else
    // The multiplayer folder goes in front of missions when singlePlayer is false. The root
    // already ends with a separator, so "/" gives "/missions/Ford/" and not "//missions/Ford/".
    const Case cases[] = {
        {"/games/veltrin", true, "/games/veltrin/missions/Ford/"},
        {"/games/veltrin", false, "/games/veltrin/multiplayer/missions/Ford/"},
        {"/", true, "/missions/Ford/"},
    };
#endif
    for (const Case& c : cases)
        EXPECT_EQ(MissionFolderFor(c.programFolder, "Ford", c.singlePlayer), c.expected) << c.programFolder;
}
