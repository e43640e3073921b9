// Mission names through the command line's compile, check and timeline, on each system alike:
// a name that Windows cannot hold as a folder is refused by every command with one message before
// any file is touched; any other name, in any letter case and with any letter of the code page,
// finds its folder, its files and its sounds and gets the answers an ordinary name gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "platform/filenames.h"
#include "support/casename.h"
#include "support/missionnames.h"
#include "support/tempfolder.h"

using namespace veltrin;
using namespace veltrin::testing;
namespace fs = std::filesystem;

namespace {

const fs::path Samples = VELTRIN_SAMPLES_DIR;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// The command line in this process, with arguments as the system hands them over (UTF-8).
Outcome runCommand(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "veltrin-briefing-editor");
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Outcome run;
    run.status = runCommandLine(static_cast<int>(arguments.size()), argv.data());
    run.out = ::testing::internal::GetCapturedStdout();
    run.err = ::testing::internal::GetCapturedStderr();
    return run;
}

// Every file below a folder, as the core names them.
std::set<std::string> filesBelow(const fs::path& folder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files.insert(coreName(fs::relative(entry.path(), folder)));
    return files;
}

// A game folder with the sample's project beside it and the sample's mission folder, with its
// sounds, under the name `stored` (its name and environment files named after it).
struct Game {
    explicit Game(const std::string& stored)
    {
        fs::copy_file(Samples / "Sample.brf", dir.path() / "Sample.brf");
        fs::create_directories(dir.path() / "game");
        if (stored.empty())
            return;
        const fs::path mission = dir.path() / "game" / "missions" / nativePath(fileNameOfUtf8(stored));
        fs::create_directories(mission);
        const std::string core = fileNameOfUtf8(stored);
        fs::copy_file(Samples / "missions/Sample/SampleName.txt", mission / nativePath(core + "Name.txt"));
        fs::copy_file(Samples / "missions/Sample/Sample.env", mission / nativePath(core + ".env"));
        for (const char* wav : {"sample_parker01.wav", "sample_radio01.wav", "sample_cole01.wav"})
            fs::copy_file(Samples / "missions/Sample" / wav, mission / wav);
    }
    // One command on the sample's project with the mission and this game folder.
    Outcome run(const std::string& command, const std::string& mission) const
    {
        return runCommand({"--" + command, fileNameAsUtf8(dir.file("Sample.brf")), "--mission",
                           mission, "--game-folder", fileNameAsUtf8(dir.file("game"))});
    }
    TempFolder dir;
};

struct Refused {
    const char* what;
    std::string name;
    std::string message;
};

class RefusedMissionName : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedMissionName, EveryCommandRefusesItBeforeTouchingAFile)
{
    const Refused& c = GetParam();
    Game game("");
    const std::set<std::string> before = filesBelow(game.dir.path());
    for (const char* command : {"compile", "check", "timeline"}) {
        SCOPED_TRACE(command);
        const Outcome r = game.run(command, c.name);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "--mission '" + c.name + "' " + c.message + "; rename the mission.\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(filesBelow(game.dir.path()), before);
    }
    // Refused before the project is read: a missing project is not what it is told.
    const Outcome r = runCommand({"--check", fileNameAsUtf8(game.dir.file("None.brf")), "--mission", c.name});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "--mission '" + c.name + "' " + c.message + "; rename the mission.\n");
}

const std::string Dropped = ", which Windows drops from folder names";
const std::string NotAllowed = ", which Windows does not allow in folder names";
const std::string Device = ", which Windows keeps for the device in every folder";

INSTANTIATE_TEST_SUITE_P(
    Names, RefusedMissionName,
    ::testing::Values(
        Refused{"a dot at the end", "x.", "ends with a dot" + Dropped},
        Refused{"two dots", "..", "ends with a dot" + Dropped},
        Refused{"a blank at the end", "f ", "ends with a blank" + Dropped},
        Refused{"CON", "CON", "is the device name CON" + Device},
        Refused{"prn in small letters", "prn", "is the device name PRN" + Device},
        Refused{"AUX with an extension", "AUX.brf", "is the device name AUX with an extension" + Device},
        Refused{"NUL", "Nul", "is the device name NUL" + Device},
        Refused{"COM1", "COM1", "is the device name COM1" + Device},
        Refused{"com9 with an extension", "com9.txt", "is the device name COM9 with an extension" + Device},
        Refused{"LPT1", "LPT1", "is the device name LPT1" + Device},
        Refused{"LPT9 with blanks before the extension", "LPT9 .x",
                "is the device name LPT9 with an extension" + Device},
        Refused{"a backslash", "a\\b", "holds the character \\" + NotAllowed},
        Refused{"a slash", "a/b", "holds the character /" + NotAllowed},
        Refused{"a colon", "a:b", "holds the character :" + NotAllowed},
        Refused{"a star", "a*", "holds the character *" + NotAllowed},
        Refused{"a question mark", "a?", "holds the character ?" + NotAllowed},
        Refused{"a double quote", "a\"b", "holds the character \"" + NotAllowed},
        Refused{"a less-than sign", "<a", "holds the character <" + NotAllowed},
        Refused{"a greater-than sign", "a>", "holds the character >" + NotAllowed},
        Refused{"a bar", "a|b", "holds the character |" + NotAllowed},
        Refused{"a tab", "a\tb", "holds the control character U+0009" + NotAllowed},
        Refused{"a letter outside Windows-1252", Lodz,
                "holds \xC5\x81 (U+0141), which Windows-1252, the code page of the game, cannot hold"}),
    byWhat);

// Names the game's system holds: each gets, from every command, what the ordinary name gets.
struct Held {
    const char* what;
    std::string name;    // as typed
    std::string stored;  // the folder's name on the disk
};

class HeldMissionName : public ::testing::TestWithParam<Held> {};

TEST_P(HeldMissionName, FindsItsFolderFilesAndSoundsAsAnOrdinaryNameDoes)
{
    const Held& c = GetParam();
    Game ordinary("Sample");
    Game game(c.stored);
    const fs::path folder = game.dir.path() / "game" / "missions" / nativePath(fileNameOfUtf8(c.stored));

    ASSERT_EQ(ordinary.run("compile", "Sample").status, 0);
    const Outcome compiled = game.run("compile", c.name);
    EXPECT_EQ(compiled.status, 0);
    EXPECT_EQ(compiled.err, "");
    const std::string name = fileNameOfUtf8(c.name);
    for (const std::string suffix : {"Briefing.ms2", "Briefing.loc", ".tem", ".dsc"})
        EXPECT_EQ(TempFolder::readPath(coreName(folder / nativePath(name + suffix))),
                  ordinary.dir.read("game/missions/Sample/Sample" + suffix))
            << suffix;
    EXPECT_EQ(filesBelow(game.dir.path() / "game" / "missions").size(), 1u + 9u)
        << "the one folder, its five inputs and the four compiled files";

    // The check and the timeline say what they say of the ordinary name, the project's path
    // aside: no finding about the folder, the same length with the same sounds.
    for (const char* command : {"check", "timeline"}) {
        SCOPED_TRACE(command);
        const Outcome got = game.run(command, c.name);
        const Outcome want = ordinary.run(command, "Sample");
        EXPECT_EQ(got.status, want.status);
        EXPECT_EQ(got.err, want.err);
        std::string out = got.out;
        const std::string project = fileNameAsUtf8(game.dir.file("Sample.brf"));
        const std::string ordinaryProject = fileNameAsUtf8(ordinary.dir.file("Sample.brf"));
        for (std::size_t at = out.find(project); at != std::string::npos; at = out.find(project, at))
            out.replace(at, project.size(), ordinaryProject);
        EXPECT_EQ(out, want.out);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, HeldMissionName,
    ::testing::Values(Held{"an ordinary name", "Bridge", "Bridge"},
                      Held{"a letter of Latin-1", Cafe, Cafe},
                      Held{"a letter of 0x80-0x9F", Skoda, Skoda},
                      Held{"capitals for a folder in small letters", "AFAC", "afac"},
                      Held{"small letters for a folder in capitals", "afac", "AFAC"},
                      Held{"another case of a letter outside ASCII", "\xC5\xA1KODA", Skoda}),
    byWhat);

}  // namespace
