// The headless command line run as the built executable: the bytes it writes against the Compile
// command's own for the same project, its messages and exit status, its usage errors, the
// install step, and that it never needs a display.
#include <algorithm>
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "app/commandline.h"
#include "compile/compilecommands.h"
#include "compile/missionfolder.h"
#include "projectfile/projectfile.h"
#include "support/childprocess.h"
#include "support/messages.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"

using namespace veltrin;
using veltrin::testing::ChildResult;
using veltrin::testing::runChild;
using veltrin::testing::ScriptedPlatform;
using veltrin::testing::TempFolder;
namespace message = veltrin::testing::message;
namespace fs = std::filesystem;

namespace {

const std::string Executable = VELTRIN_EXECUTABLE;
const std::string Samples = VELTRIN_SAMPLES_DIR;

// A game folder without any mission folder.
const std::vector<std::string> NoMissionFolder;

// A box as the command line prints it: its title, if any, before the text, on one line.
std::string printed(const std::string& text, const std::string& title = {})
{
    return (title.empty() ? "" : title + ": ") + text + "\n";
}

const std::string MissingFolderMessages =
    printed(message::BriefingFailed, message::CompileTitle) +
    printed(message::NameUnavailable, message::CompileTitle) +
    printed(message::EnvironmentUnavailable, message::CompileTitle) +
    printed(message::DescriptionFailed, message::CompileTitle) +
    printed(message::DiaryFailed, message::CompileTitle);

// Every run goes without a display and without a chosen Qt platform: were a window or a GUI
// application made, Qt would find no platform to run on and abort.
ChildResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingFolder)
{
    return runChild(program, arguments,
                    {workingFolder, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
}

// A work folder holding the sample project in projects/ and a game folder game/ with the sample
// mission's name and environment files in the mission folders asked for.
struct Workspace {
    explicit Workspace(const std::vector<std::string>& missionFolders = {"missions/Sample/"})
    {
        fs::create_directories(dir.path() / "projects");
        fs::copy_file(Samples + "/Sample.brf", dir.path() / "projects/Sample.brf");
        fs::create_directories(dir.path() / "game");
        for (const std::string& folder : missionFolders)
            addMission(folder);
    }
    void addMission(const std::string& folder, const std::string& name = "Sample") const
    {
        fs::create_directories(dir.path() / "game" / folder);
        fs::copy_file(Samples + "/missions/Sample/SampleName.txt",
                      dir.path() / "game" / folder / (name + "Name.txt"));
        fs::copy_file(Samples + "/missions/Sample/Sample.env",
                      dir.path() / "game" / folder / (name + ".env"));
    }
    // Relative paths, as a build script in the work folder gives them.
    ChildResult run(std::vector<std::string> arguments) const
    {
        return runProgram(Executable, arguments, dir.str());
    }
    // The files a compile left in a mission folder, the two inputs aside.
    std::map<std::string, std::string> written(const std::string& folder) const
    {
        return writtenIn(dir.path() / "game" / folder);
    }
    static std::map<std::string, std::string> writtenIn(const fs::path& folder)
    {
        std::map<std::string, std::string> files;
        if (!fs::is_directory(folder))
            return files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || name.ends_with("Name.txt") || name.ends_with(".env"))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            files[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
        return files;
    }
    TempFolder dir;
};

// projects/Old.brf: the sample as the first release saved it, its first line and action lines
// without the four mission texts.
void writeFirstReleaseSample(const Workspace& w)
{
    const std::string bytes = w.dir.read("projects/Sample.brf");
    std::size_t end = 0;
    for (int line = 0; line < 11; ++line)
        end = bytes.find("\r\n", end) + 2;
    w.dir.write("projects/Old.brf", bytes.substr(0, end));
}

// What the window's Compile command writes for the same project file: the same loader, then
// compileMission into a mission folder holding the same inputs.
std::map<std::string, std::string> compiledInProcess(const std::string& project,
                                                     CompileTarget target = CompileTarget::All)
{
    ScriptedPlatform platform;
    BriefingDocument document;
    EXPECT_NE(LoadBriefingFrom(document, platform, project), LoadOutcome::Failed);
    Workspace reference;
    const std::string folder = MissionFolderFor(reference.dir.file("game"), "Sample", true);
    EXPECT_TRUE(compileMission(document, platform, target, "Sample", folder));
    return reference.written("missions/Sample");
}

std::string helpText()
{
    static const std::string text = runProgram(Executable, {"--help"}, {}).out;
    return text;
}

TEST(CommandLine, CompilesTheSampleToTheSameBytesAsTheCompileCommand)
{
    Workspace w;
    const ChildResult r =
        w.run({"--compile", "projects/Sample.brf", "--mission", "Sample", "--game-folder", "game"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    const auto files = w.written("missions/Sample/");
    EXPECT_EQ(files.size(), 4u) << "the script, the string table, the description, the diary";
    EXPECT_EQ(files, compiledInProcess(w.dir.file("projects/Sample.brf")));
}

TEST(CommandLine, OnlyRunsTheNamedWriter)
{
    const struct {
        const char* only;
        CompileTarget target;
        std::vector<std::string> files;
    } cases[] = {
        {"briefing", CompileTarget::Briefing, {"SampleBriefing.loc", "SampleBriefing.ms2"}},
        {"description", CompileTarget::Description, {"Sample.tem"}},
        {"diary", CompileTarget::Diary, {"Sample.dsc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.only);
        Workspace w;
        const ChildResult r = w.run({"--compile", "projects/Sample.brf", "--mission", "Sample",
                                     "--game-folder", "game", std::string("--only=") + c.only});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        const auto files = w.written("missions/Sample/");
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files)
            names.push_back(name);
        EXPECT_EQ(names, c.files);
        EXPECT_EQ(files, compiledInProcess(w.dir.file("projects/Sample.brf"), c.target));
    }
}

TEST(CommandLine, MultiplayerCompilesIntoTheMultiplayerMissionFolder)
{
    Workspace w({"missions/Sample/", "multiplayer/missions/Sample/"});
    const ChildResult r = w.run({"--compile", "projects/Sample.brf", "--mission", "Sample",
                                 "--multiplayer", "--game-folder", "game"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(w.written("multiplayer/missions/Sample/"),
              compiledInProcess(w.dir.file("projects/Sample.brf")));
    EXPECT_TRUE(w.written("missions/Sample/").empty());
}

TEST(CommandLine, MissingMissionFolderEveryWriterReportsInTurn)
{
    Workspace w(NoMissionFolder);
    const ChildResult r =
        w.run({"--compile", "projects/Sample.brf", "--mission", "Sample", "--game-folder", "game"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, MissingFolderMessages);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(fs::is_empty(w.dir.path() / "game")) << "no folder is created";
}

TEST(CommandLine, AFailingWriterFailsTheRunButTheOthersStillWrite)
{
    Workspace w;
    // The briefing script cannot be written where a folder has its name.
    fs::create_directory(w.dir.path() / "game/missions/Sample/SampleBriefing.ms2");
    const ChildResult r =
        w.run({"--compile", "projects/Sample.brf", "--mission", "Sample", "--game-folder", "game"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, printed(message::BriefingFailed, message::CompileTitle));
    auto expected = compiledInProcess(w.dir.file("projects/Sample.brf"));
    expected.erase("SampleBriefing.ms2");
    expected.erase("SampleBriefing.loc");
    EXPECT_EQ(w.written("missions/Sample/"), expected);
}

TEST(CommandLine, FirstReleaseProjectPrintsItsNoticeAndCompilesTheDefaults)
{
    Workspace w;
    writeFirstReleaseSample(w);

    const ChildResult r =
        w.run({"--compile", "projects/Old.brf", "--mission", "Sample", "--game-folder", "game"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, printed(message::FirstRelease, message::OpenTitle));
    const auto files = w.written("missions/Sample/");
    EXPECT_EQ(files, compiledInProcess(w.dir.file("projects/Old.brf")));
    EXPECT_NE(files.at("Sample.tem").find("Terrain:  Terrain Description\r\n"), std::string::npos);
}

// Projects the loader cannot take, which every command refuses alike: a file that cannot be read
// is named with the reason, on one line whatever its name holds; one that reads as no project
// gets the window's message.
const struct {
    const char* why;
    const char* path;
    const char* bytes;  // nullptr: no such file
    std::string err;
} UnloadableProjects[] = {
    {"missing", "projects/None.brf", nullptr,
     "projects/None.brf: cannot be read: No such file or directory\n"},
    {"bad first line", "projects/Bad.brf", "x\r\n", printed(message::OpeningFailed)},
    {"action line cut short", "projects/Short.brf", "0\r\n0,\"\",\"\",0\r\n",
     printed(message::OpeningFailed)},
    {"a folder", "projects", nullptr, "projects: cannot be read: it is a folder\n"},
    {"missing, its name holding a line break", "projects/One\nTwo.brf", nullptr,
     "projects/One\\nTwo.brf: cannot be read: No such file or directory\n"},
};

TEST(CommandLine, ProjectThatCannotBeLoadedEndsBeforeAnyWriter)
{
    for (const auto& c : UnloadableProjects) {
        SCOPED_TRACE(c.why);
        Workspace w;
        if (c.bytes)
            w.dir.write(c.path, c.bytes);
        const ChildResult r =
            w.run({"--compile", c.path, "--mission", "Sample", "--game-folder", "game"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(w.written("missions/Sample/").empty());
    }
}

TEST(CommandLine, UsageErrorsPrintTheProblemAndTheUsageAndWriteNothing)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--mission", "Sample"},
        {"--compile", "projects/Sample.brf"},
        {"--compile", "projects/Sample.brf", "--mission"},
        {"--compile", "projects/Sample.brf", "--mission", "Sample", "--only", "map"},
        {"--compile", "projects/Sample.brf", "--mission", "Sample", "--bogus"},
        {"--compile", "projects/Sample.brf", "--mission", "Sample", "extra"},
        {"--compile", "projects/Sample.brf", "--mission", "Sample", "--mission", "Other"},
        {"--compile", "projects/Sample.brf", "--mission", ""},
        // An empty game folder would have put the missions below the root of the file system.
        {"--compile", "projects/Sample.brf", "--mission", "Sample", "--game-folder", ""},
        // Qt's own options belong to the window, not to the command line.
        {"-platform", "offscreen", "--compile", "projects/Sample.brf", "--mission", "Sample"},
        {"--multiplayer"},
    };
    ASSERT_TRUE(helpText().starts_with("Usage: veltrin-briefing-editor --compile PROJECT"));
    for (const auto& arguments : cases) {
        std::string shown;
        for (const auto& a : arguments)
            shown += " [" + a + "]";
        SCOPED_TRACE(shown);
        Workspace w;
        std::vector<std::string> withFolder = arguments;
        if (arguments.back() != "")
            withFolder.insert(withFolder.end(), {"--game-folder", "game"});
        const ChildResult r = w.run(withFolder);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // One line that says what is wrong, then the usage.
        ASSERT_GT(r.err.size(), helpText().size());
        const std::string problem = r.err.substr(0, r.err.size() - helpText().size());
        EXPECT_EQ(r.err.substr(problem.size()), helpText());
        EXPECT_EQ(problem.find('\n'), problem.size() - 1) << problem;
        EXPECT_TRUE(w.written("missions/Sample/").empty());
    }
}

// The exact first line of each kind of usage error. The parser reads every argument before it
// judges: a missing or unexpected value outweighs unknown options, and the last such value
// problem is the one told; unknown options are told together, in their order.
TEST(CommandLine, UsageErrorsNameTheArgumentAsGiven)
{
    const struct {
        std::vector<std::string> arguments;
        std::string problem;
    } cases[] = {
        {{"--compile"}, "Missing value after '--compile'."},
        {{"-compile"}, "Missing value after '-compile'."},
        {{"--mission", "b", "--compile"}, "Missing value after '--compile'."},
        {{"--compile=a", "--mission=b", "--multiplayer=x"}, "Unexpected value after '--multiplayer'."},
        {{"-h=1"}, "Unexpected value after '-h'."},
        {{"--help=1", "--version=2"}, "Unexpected value after '--version'."},
        {{"--compile", "a", "--help=1", "--bogus", "--mission"}, "Missing value after '--mission'."},
        {{"--compile", "a", "--bogus=3"}, "Unknown option 'bogus'."},
        {{"--compile", "a", "-bogus=3", "-other", "--bogus"}, "Unknown options: bogus, other, bogus."},
        {{"--compile", "a", "--mission", "b", "---bogus"}, "Unknown option '-bogus'."},
        {{"--compile", "a", "--mission", "b", "-="}, "Unknown option ''."},
        {{"--compile", "a", "--mission", "b", "--HELP"}, "Unknown option 'HELP'."},
        {{"--compile", "a", "--mission", "b", "-hv"}, "Unknown option 'hv'."},
        {{"--compile", "a", "--mission", "b", "--bo\xE9"}, "Unknown option 'bo\xE9'."},
        // Asked for help with a bad option, the option is the answer.
        {{"--bogus", "--help"}, "Unknown option 'bogus'."},
        {{"--compile", "a", "--mission", "b", "--", "--bogus"}, "Unexpected argument '--bogus'."},
        {{"--compile", "a", "--mission", "b", "-"}, "Unexpected argument '-'."},
        {{"--compile", "a", "--mission", "b", ""}, "Unexpected argument ''."},
        {{"--compile", "a", "--mission", "b", "x\xE9", "y"}, "Unexpected argument 'x\xE9'."},
        // A value may begin with a dash: "--mission" is the project here.
        {{"--compile", "--mission", "b"}, "Unexpected argument 'b'."},
        {{"--compile=", "--mission", "b"}, "--compile needs a value that is not empty."},
        {{"--compile", "a", "--mission", "b", "--only", "map", "--only=diary"},
         "--only is given more than once."},
        {{"--compile", "a", "--mission", "b", "--only", "Diary"},
         "--only takes briefing, description or diary, not 'Diary'."},
        {{"--mission", "b", "--multiplayer"},
         "--compile PROJECT or --check PROJECT or --check-all [GAME-FOLDER] or --timeline PROJECT or "
         "--name-sounds PROJECT or --recording-script PROJECT or --scratch-voices PROJECT or "
         "--update-translations PROJECT or --new-translation PROJECT is missing."},
        {{"--check", "a", "--compile", "a"}, "--compile and --check cannot be given together."},
        {{"--check", "a", "--only", "diary"}, "--only does not go with --check."},
        {{"--check", "a", "--multiplayer"}, "--multiplayer needs --mission NAME."},
        {{"--check", "a", "--mission", "b", "--mission", "c"}, "--mission is given more than once."},
        {{"--check="}, "--check needs a value that is not empty."},
        {{"--check"}, "Missing value after '--check'."},
        {{"--compile", "a", "--mission", "b", "--strict"}, "--strict does not go with --compile."},
        {{"--compile", "a", "--mission", "b", "--spelling"}, "--spelling does not go with --compile."},
        {{"--timeline", "a", "--spelling"}, "--spelling does not go with --timeline."},
        {{"--check", "a", "--spelling=yes"}, "Unexpected value after '--spelling'."},
        {{"--compile", "a", "--game-folder", "game"}, "--mission NAME is missing."},
        {{"--check", "a", "--format", "json"}, "--format takes gnu, github or sarif, not 'json'."},
        {{"--check-all", "--format", "xml"}, "--format takes gnu, github or sarif, not 'xml'."},
        {{"--compile", "a", "--mission", "S", "--format", "gnu"}, "--format does not go with --compile."},
        {{"--timeline", "a", "--format", "sarif"}, "--format does not go with --timeline."},
        {{"--check-all", "game", "--mission", "Sample"}, "--mission does not go with --check-all."},
        {{"--check-all", "game", "--game-folder", "game"},
         "--game-folder does not go with --check-all GAME-FOLDER."},
        {{"--check-all", "game", "--check-all", "game"}, "--check-all is given more than once."},
        // An empty folder given (a variable a script left unset) is no folder, not the program's.
        {{"--check-all", ""}, "--check-all needs a value that is not empty."},
        {{"--check-all=", "--strict"}, "--check-all needs a value that is not empty."},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.arguments)
            shown += " [" + a + "]";
        SCOPED_TRACE(shown);
        Workspace w;
        const ChildResult r = w.run(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.problem + "\n" + helpText());
    }
}

// What is not a usage error: "--" alone ends the options, and a flag given twice is the flag.
TEST(CommandLine, ArgumentsThatAreNoUsageErrorReachTheLoader)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--compile", "None.brf", "--mission", "b", "--"},
        {"--compile", "None.brf", "--mission", "b", "--multiplayer", "--multiplayer"},
        {"-compile=None.brf", "-mission", "b", "-game-folder=game"},
        {"--compile", "None.brf", "--mission", "--game-folder"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.back());
        Workspace w;
        const ChildResult r = w.run(arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "None.brf: cannot be read: No such file or directory\n");
    }
}

TEST(CommandLine, HelpAndVersionPrintOnStandardOutput)
{
    const struct {
        std::vector<std::string> arguments;
        bool help;
    } cases[] = {
        {{"--help"}, true},
        {{"-h"}, true},
        {{"--version"}, false},
        {{"-v"}, false},
        {{"--v"}, false},
        {{"-help"}, true},
        // Help comes before the version, whatever their order.
        {{"-v", "-h"}, true},
        {{"--version", "--version"}, false},
        // Asked for help, a half-written compile runs nothing.
        {{"--compile", "projects/Sample.brf", "--mission", "Sample", "--game-folder", "game",
          "--help"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        Workspace w;
        const ChildResult r = w.run(c.arguments);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, c.help ? helpText() : "Veltrin Briefing Editor 2.0\n");
        EXPECT_TRUE(w.written("missions/Sample/").empty());
    }
}

TEST(CommandLine, FileAndMissionNamesAreTakenByteForByte)
{
    // Latin-1 bytes that are not UTF-8: a name the file system holds must reach it unchanged.
    const std::string name = "Misi\xF3n";
    Workspace w(NoMissionFolder);
    w.addMission("missions/" + name + "/", name);
    w.dir.write("projects/Proyecto\xE9.brf", w.dir.read("projects/Sample.brf"));
    const ChildResult r = w.run(
        {"--compile", "projects/Proyecto\xE9.brf", "--mission", name, "--game-folder", "game"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    for (const std::string suffix : {"Briefing.ms2", "Briefing.loc", ".tem", ".dsc"})
        EXPECT_TRUE(w.dir.exists("game/missions/" + name + "/" + name + suffix)) << suffix;
}

// The sample's sounds, in the mission folder of the workspace's game folder.
void copySampleSounds(const Workspace& w, const std::string& folder)
{
    for (const char* wav : {"sample_parker01.wav", "sample_radio01.wav", "sample_cole01.wav"})
        fs::copy_file(Samples + "/missions/Sample/" + wav, w.dir.path() / "game" / folder / wav);
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The sample's timeline: with its mission the dialogues hold for their sounds' lengths, without
// one (or with the sounds in the other kind of mission folder) for their reading times.
TEST(CommandLine, TimelineOfTheSample)
{
    const struct {
        std::vector<std::string> arguments;
        std::string firstWait;  // the first dialogue's WAIT line
        std::string objective;  // the first objective's line, after the second dialogue
    } cases[] = {
        {{"--mission", "Sample"},
         "0:00.0 action 1 line 6 WAIT holds 5.3 s (the length of sample_parker01.wav)",
         "0:11.4 action 3 line 12 OBJECTIVE 0 141 114 MUI_Brief_Blip_ObjectiveGreen.mdl 2 3"},
        {{},
         "0:00.0 action 1 line 6 WAIT holds 5.3 s (reading time of 80 characters)",
         "0:11.4 action 3 line 12 OBJECTIVE 0 141 114 MUI_Brief_Blip_ObjectiveGreen.mdl 2 3"},
        {{"--mission", "Sample", "--multiplayer"},
         "0:00.0 action 1 line 6 WAIT holds 5.3 s (reading time of 80 characters)",
         "0:11.4 action 3 line 12 OBJECTIVE 0 141 114 MUI_Brief_Blip_ObjectiveGreen.mdl 2 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstWait);
        Workspace w({"missions/Sample/", "multiplayer/missions/Sample/"});
        copySampleSounds(w, "missions/Sample/");
        std::vector<std::string> arguments{"--timeline", "projects/Sample.brf", "--game-folder",
                                           "game"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ChildResult r = w.run(arguments);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        const std::vector<std::string> lines = linesOf(r.out);
        // Six lines for each of five dialogues, two for each of three objectives, two waits.
        ASSERT_EQ(lines.size(), 36u + 1u) << r.out;
        EXPECT_EQ(lines[0], "0:00.0 action 1 line 1 SELECTSLOT 0");
        EXPECT_EQ(lines[5], c.firstWait);
        EXPECT_EQ(lines[11], c.objective);
        // The spoken lines run about as long as their reading times, so the totals agree.
        EXPECT_EQ(lines.back(), "total 0:30.1");
        EXPECT_TRUE(w.written("missions/Sample/").size() == 3u) << "the timeline writes nothing";
    }
}

TEST(CommandLine, TimelinePrintsTheProjectsTextsAsUtf8)
{
    Workspace w;
    // One dialogue whose cut name holds the Windows-1252 bytes of an e acute and a euro sign.
    w.dir.write("projects/Accents.brf", "0\r\n0,\"\",\"Go.\",0,\"REN\xC9\x80.CUT\",\"\",0,0,0,0\r\n"
                                        "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
    const ChildResult r = w.run({"--timeline", "projects/Accents.brf", "--game-folder", "game"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(linesOf(r.out).at(1), "0:00.0 action 1 line 2 SHOWFACE REN\xC3\x89\xE2\x82\xAC.CUT 0");
    EXPECT_EQ(linesOf(r.out).back(), "total 0:02.0");
}

TEST(CommandLine, TimelineUsageErrorsAndAProjectThatCannotBeOpened)
{
    const struct {
        std::vector<std::string> arguments;
        std::string err;  // the first line; a usage error has the usage after it
        bool usage;
    } cases[] = {
        {{"--timeline"}, "Missing value after '--timeline'.", true},
        {{"--timeline", ""}, "--timeline needs a value that is not empty.", true},
        {{"--timeline", "projects/Sample.brf", "--multiplayer"},
         "--multiplayer needs --mission NAME.", true},
        {{"--timeline", "projects/Sample.brf", "--only", "diary"},
         "--only does not go with --timeline.", true},
        {{"--timeline", "projects/Sample.brf", "--compile", "projects/Sample.brf", "--mission", "S"},
         "--compile and --timeline cannot be given together.", true},
        {{"--timeline", "projects/None.brf"}, "projects/None.brf: cannot be read: No such file or directory", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        Workspace w;
        const ChildResult r = w.run(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err + "\n" + (c.usage ? helpText() : ""));
    }
}

// A briefing with one fault of each severity: a line break in a dialogue's text (its action spans
// lines 2 and 3), a cut name the face table lacks (with a Windows-1252 letter), an empty victory
// text (line 8).
const std::string Faulty = "2\r\n"
                           "0,\"\",\"Hold the line.\r\nThen fall back.\",0,\"PARKER_1.CUT\",\"\",0,0,0,0\r\n"
                           "0,\"\",\"Move out.\",0,\"PARK\xC9R.CUT\",\"\",0,0,0,0\r\n"
                           "1,\"Bridge\",\"Take it.\",0,\"\",\"\",0,120,64,0\r\n"
                           "\"Valley\"\r\n\"Two roads.\"\r\n\"\"\r\n\"Lost.\"\r\n";
// The same without the line break: a warning and a note.
const std::string Warned = "2\r\n"
                           "0,\"\",\"Hold the line.\",0,\"PARKER_1.CUT\",\"\",0,0,0,0\r\n"
                           "0,\"\",\"Move out.\",0,\"PARK\xC9R.CUT\",\"\",0,0,0,0\r\n"
                           "1,\"Bridge\",\"Take it.\",0,\"\",\"\",0,120,64,0\r\n"
                           "\"Valley\"\r\n\"Two roads.\"\r\n\"\"\r\n\"Lost.\"\r\n";

const std::string FaultyLines =
    "projects/Faulty.brf:2: error: The dialogue's text holds a line break, so its string-table "
    "entry runs onto a line without a number and every later entry is one line off; put it on one "
    "line. [line-break-in-string]\n";
// The cut name's letter printed as UTF-8.
const std::string UnknownFaceLine =
    ": warning: The cut name \"PARK\xC3\x89R.CUT\" is not in the face table, so the game shows "
    "face 1, that of the last dialogue before it with a known face; use one of the cut names the "
    "game knows. [unknown-face]\n";
const std::string EmptyVictoryLine =
    ": note: The victory text is empty, so the game shows an empty diary entry for a won mission; "
    "write it. [empty-mission-text]\n";
const std::string SmallSummary = "Actions: 3 of 256 (2 dialogues, 1 objective, 0 waits)\n"
                                 "String table: 4 entries; objectives: 1\n";
const std::string SampleSummary = "Actions: 10 of 256 (5 dialogues, 3 objectives, 2 waits)\n"
                                  "String table: 11 entries; objectives: 3\n"
                                  "Findings: 0 errors, 0 warnings, 0 notes\n"
                                  "Length: 0:30.1 as the preview plays it\n";
// With its sounds found, the sample's radio line reads longer than its sound plays.
const std::string SampleWithSounds =
    "projects/Sample.brf:8: note: The line takes 5.9 s to read, but its sound lasts 5.3 s, so the "
    "text leaves the screen before it can be read; shorten the line or record a longer sound. "
    "[reading-time-over-sound]\n"
    "Actions: 10 of 256 (5 dialogues, 3 objectives, 2 waits)\n"
    "String table: 11 entries; objectives: 3\n"
    "Findings: 0 errors, 0 warnings, 1 note\n"
    "Length: 0:30.1 as the preview plays it\n";
// Two dialogues at their reading times' minimum of two seconds each.
const std::string SmallLength = "Length: 0:04.0 as the preview plays it\n";

TEST(CommandLineCheck, PrintsOneLineAFindingThenTheSummaryAndExitsByTheWorstFinding)
{
    const std::string MissingFolder =
        "projects/Sample.brf: error: The mission folder " + Samples +
        "/missions/Nowhere/ does not exist, so every Compile command will fail; create it with the "
        "mission's name and environment files, or correct the mission name. "
        "[mission-folder-missing]\n";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;
    } cases[] = {
        // The sample's mission folder holds its name and environment files and its sounds.
        {"the sample with its mission",
         {"--check", "projects/Sample.brf", "--mission", "Sample", "--game-folder", Samples},
         0, SampleWithSounds},
        {"the sample, strict",
         {"--check", "projects/Sample.brf", "--mission", "Sample", "--game-folder", Samples,
          "--strict"},
         0, SampleWithSounds},
        {"the sample without a mission", {"--check", "projects/Sample.brf"}, 0, SampleSummary},
        {"a mission folder that is not there",
         {"--check", "projects/Sample.brf", "--mission", "Nowhere", "--game-folder", Samples},
         1,
         MissingFolder + "Actions: 10 of 256 (5 dialogues, 3 objectives, 2 waits)\n"
                         "String table: 11 entries; objectives: 3\n"
                         "Findings: 1 error, 0 warnings, 0 notes\n"
                         "Length: 0:30.1 as the preview plays it\n"},
        {"an error, a warning and a note", {"--check", "projects/Faulty.brf"}, 1,
         FaultyLines + "projects/Faulty.brf:4" + UnknownFaceLine + "projects/Faulty.brf:8" +
             EmptyVictoryLine + SmallSummary + "Findings: 1 error, 1 warning, 1 note\n" + SmallLength},
        {"a warning and a note", {"--check", "projects/Warned.brf"}, 0,
         "projects/Warned.brf:3" + UnknownFaceLine + "projects/Warned.brf:7" + EmptyVictoryLine +
             SmallSummary + "Findings: 0 errors, 1 warning, 1 note\n" + SmallLength},
        {"a warning and a note, strict", {"--check", "projects/Warned.brf", "--strict"}, 1,
         "projects/Warned.brf:3" + UnknownFaceLine + "projects/Warned.brf:7" + EmptyVictoryLine +
             SmallSummary + "Findings: 0 errors, 1 warning, 1 note\n" + SmallLength},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace w;
        w.dir.write("projects/Faulty.brf", Faulty);
        w.dir.write("projects/Warned.brf", Warned);
        const ChildResult r = w.run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(w.written("missions/Sample/").empty()) << "a check writes nothing";
    }
}

TEST(CommandLineCheck, SpellingIsCheckedWhenAskedWithTheProjectsWordList)
{
    const std::string Greywater =
        ": note: The word \"Greywater\" is not in the en_US dictionary; correct it, or add it to the "
        "project's word list if it is meant. [spelling]\n";
    const std::string Typo =
        ": note: The word \"mvoe\" is not in the en_US dictionary; correct it, or add it to the "
        "project's word list if it is meant. [spelling]\n";
    std::string typo = TempFolder::readPath(Samples + "/Sample.brf");
    typo.replace(typo.find("We move"), 7, "We mvoe");
    const struct {
        const char* what;
        bool wordList;
        std::string project;
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {"the sample with its word list", true, "", {"--check", "projects/Sample.brf", "--spelling"}, SampleSummary},
        {"off without the option", false, "", {"--check", "projects/Sample.brf"}, SampleSummary},
        {"without its word list", false, "", {"--check", "projects/Sample.brf", "--spelling"},
         "projects/Sample.brf:2" + Greywater + "projects/Sample.brf:4" + Greywater +
             "projects/Sample.brf:13" + Greywater + "projects/Sample.brf:17" + Greywater +
             "Actions: 10 of 256 (5 dialogues, 3 objectives, 2 waits)\n"
             "String table: 11 entries; objectives: 3\n"
             "Findings: 0 errors, 0 warnings, 4 notes\n"
             "Length: 0:30.1 as the preview plays it\n"},
        {"a typo", true, typo, {"--check", "projects/Sample.brf", "--spelling", "--strict"},
         "projects/Sample.brf:2" + Typo +
             "Actions: 10 of 256 (5 dialogues, 3 objectives, 2 waits)\n"
             "String table: 11 entries; objectives: 3\n"
             "Findings: 0 errors, 0 warnings, 1 note\n"
             "Length: 0:30.1 as the preview plays it\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace w;
        if (c.wordList)
            fs::copy_file(Samples + "/Sample.dic", w.dir.path() / "projects/Sample.dic");
        if (!c.project.empty())
            w.dir.write("projects/Sample.brf", c.project);
        const ChildResult r = w.run(c.arguments);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST(CommandLineCheck, ProjectThatCannotBeOpenedIsTold)
{
    for (const auto& c : UnloadableProjects) {
        SCOPED_TRACE(c.why);
        Workspace w;
        if (c.bytes)
            w.dir.write(c.path, c.bytes);
        const ChildResult r = w.run({"--check", c.path});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

// A named pipe or a device is refused at once, wherever a file is read: opening it first would
// wait for a writer for ever.
TEST(CommandLineCheck, APipeOrDeviceIsRefusedAndNeverWaitedOn)
{
    const struct {
        const char* what;
        const char* pipe;  // below the work folder; empty: none
        std::vector<std::string> arguments;
        int exitCode;
        std::string err;     // standard error exactly, or
        std::string outHas;  // a part of standard output
    } cases[] = {
        {"--check of a pipe", "projects/Pipe.brf", {"--check", "projects/Pipe.brf"}, 2,
         "projects/Pipe.brf: cannot be read: not a regular file\n", ""},
        {"--compile of a pipe", "projects/Pipe.brf",
         {"--compile", "projects/Pipe.brf", "--mission", "Sample", "--game-folder", "game"}, 2,
         "projects/Pipe.brf: cannot be read: not a regular file\n", ""},
        {"--check of a device", "", {"--check", "/dev/zero"}, 2,
         "/dev/zero: cannot be read: not a regular file\n", ""},
        {"--check with a pipe for the name file", "game/missions/Pipe/PipeName.txt",
         {"--check", "projects/Sample.brf", "--mission", "Pipe", "--game-folder", "game"}, 0, "",
         "[name-file-unreadable]"},
        {"--check with a pipe for the environment file", "game/missions/Pipe/Pipe.env",
         {"--check", "projects/Sample.brf", "--mission", "Pipe", "--game-folder", "game"}, 0, "",
         "[environment-file-unreadable]"},
        {"--compile with a pipe for the name file", "game/missions/Pipe/PipeName.txt",
         {"--compile", "projects/Sample.brf", "--mission", "Pipe", "--game-folder", "game"}, 1,
         printed(message::NameUnavailable, message::CompileTitle) +
             printed(message::EnvironmentUnavailable, message::CompileTitle), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace w;
        fs::create_directories(w.dir.path() / "game/missions/Pipe");
        if (*c.pipe) {
            ASSERT_EQ(mkfifo((w.dir.path() / c.pipe).c_str(), 0600), 0) << std::strerror(errno);
        }
        const ChildResult r = runChild(Executable, c.arguments,
                                       {w.dir.str(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                                        std::chrono::seconds(30)});
        EXPECT_EQ(r.exitCode, c.exitCode);
        if (c.outHas.empty()) {
            EXPECT_EQ(r.err, c.err);
        }
        EXPECT_NE(r.out.find(c.outHas), std::string::npos) << r.out;
    }
}

TEST(CommandLineCheck, FirstReleaseProjectIsCheckedWithItsNoticeOnStandardError)
{
    Workspace w;
    writeFirstReleaseSample(w);
    const ChildResult r = w.run({"--check", "projects/Old.brf"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, printed(message::FirstRelease, message::OpenTitle));
    // The placeholders it is given are noted where the next save puts them, after the last action.
    EXPECT_TRUE(r.out.starts_with("projects/Old.brf:12: note: The terrain text still reads"))
        << r.out;
}

// The command line's own options make a command line; the toolkit's own options (with their
// values) and one project leave the start to the window; any other option is a usage error,
// decided without a display.
TEST(CommandLine, TheStartIsDecidedByTheArguments)
{
    using Kind = StartUp::Kind;
    const struct {
        std::vector<std::string> arguments;
        Kind kind;
        std::string projectOrProblem = {};
    } cases[] = {
        {{}, Kind::Window},
        {{"-platform", "offscreen"}, Kind::Window},
        {{"--platform=offscreen", "-style", "fusion", "-reverse"}, Kind::Window},
        // The toolkit's option takes the next argument as its value, whatever it looks like.
        {{"-style=fusion", "-stylesheet", "a.qss", "-qwindowtitle", "--chek"}, Kind::Window},
        {{"Sample.brf"}, Kind::Window, "Sample.brf"},
        {{"-platform", "xcb", "/games/one/Sample.brf", "-reverse"}, Kind::Window, "/games/one/Sample.brf"},
        {{"--", "-odd.brf"}, Kind::Window, "-odd.brf"},
        {{"-"}, Kind::Window, "-"},
        {{"--chek", "Sample.brf"}, Kind::UsageError, "Unknown option '--chek'."},
        {{"--compiler"}, Kind::UsageError, "Unknown option '--compiler'."},
        {{"--checker=x"}, Kind::UsageError, "Unknown option '--checker'."},
        {{"-x"}, Kind::UsageError, "Unknown option '-x'."},
        {{"a.brf", "b.brf"}, Kind::UsageError, "Unexpected argument 'b.brf'."},
        {{"--compile", "a.brf"}, Kind::CommandLine},
        {{"-platform", "offscreen", "--mission=x"}, Kind::CommandLine},
        {{"--only=diary"}, Kind::CommandLine},
        {{"--game-folder"}, Kind::CommandLine},
        {{"--multiplayer"}, Kind::CommandLine},
        {{"-compile", "a.brf"}, Kind::CommandLine},
        {{"--timeline", "a.brf"}, Kind::CommandLine},
        {{"--check", "a.brf"}, Kind::CommandLine},
        {{"--strict"}, Kind::CommandLine},
        {{"--help"}, Kind::CommandLine},
        {{"-h"}, Kind::CommandLine},
        {{"--version"}, Kind::CommandLine},
        {{"-v"}, Kind::CommandLine},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"veltrin-briefing-editor"};
        std::string shown;
        for (const auto& a : c.arguments) {
            argv.push_back(a.c_str());
            shown += " " + a;
        }
        argv.push_back(nullptr);
        const StartUp start = decideStartUp(static_cast<int>(argv.size()) - 1, argv.data());
        EXPECT_EQ(start.kind, c.kind) << shown;
        EXPECT_EQ(c.kind == Kind::UsageError ? start.problem : start.project,
                  c.kind == Kind::CommandLine ? "" : c.projectOrProblem)
            << shown;
    }
}

// Without a display: a typo of an option is told with the usage and exit status 2, where a window
// would abort for want of a display.
TEST(CommandLine, AnOptionThatDoesNotExistIsAUsageErrorWithoutADisplay)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--chek", "Sample.brf"}, {"-platform", "offscreen", "-chek"},
          {"one.brf", "two.brf"}}) {
        const ChildResult r = runProgram(Executable, arguments, {});
        EXPECT_EQ(r.exitCode, 2) << arguments.front();
        EXPECT_TRUE(r.err.find("Usage: veltrin-briefing-editor") != std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(Install, TheExecutableAtTheTopMakesAGameFolderTheProgramFolder)
{
    Workspace w;
    const std::string prefix = w.dir.file("installed");
    const ChildResult install =
        runChild(VELTRIN_CMAKE_COMMAND, {"--install", VELTRIN_BINARY_DIR, "--prefix", prefix});
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(prefix))
        entries.push_back(fs::relative(entry.path(), prefix).string());
    std::sort(entries.begin(), entries.end());
    // Beside it only the folder of the preview's sound module.
    ASSERT_EQ(entries, (std::vector<std::string>{"veltrin-briefing-editor",
                                                 "veltrin-briefing-editor-modules",
                                                 "veltrin-briefing-editor-modules/libveltrin_sound.so"}));

    // Without --game-folder the missions are those beside the executable, also when the program
    // is started through a link from another folder.
    fs::create_directory(w.dir.path() / "bin");
    fs::create_symlink(prefix + "/veltrin-briefing-editor", w.dir.path() / "bin/briefing-editor");
    const std::string project = w.dir.file("projects/Sample.brf");
    const auto expected = compiledInProcess(project);
    for (const std::string& program :
         {prefix + "/veltrin-briefing-editor", w.dir.file("bin/briefing-editor")}) {
        SCOPED_TRACE(program);
        fs::remove_all(prefix + "/missions");
        fs::create_directories(prefix + "/missions");
        fs::copy(w.dir.path() / "game/missions/Sample", prefix + "/missions/Sample");
        const ChildResult r =
            runProgram(program, {"--compile", project, "--mission", "Sample"}, w.dir.file("projects"));
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(Workspace::writtenIn(prefix + "/missions/Sample"), expected);
    }
}

}  // namespace

// A merge that left one action line more than line 1 counts: the mission texts are read from the
// surplus line, and the check says where the file stops reading as it was written.
const std::string Merged = "0\r\n"
                           "0,\"\",\"Hold the line.\",0,\"PARKER_1.CUT\",\"\",0,0,0,0\r\n"
                           "0,\"\",\"Move out.\",0,\"PARKER_1.CUT\",\"\",0,0,0,0\r\n"
                           "\"Valley\"\r\n\"Two roads.\"\r\n\"Won.\"\r\n\"Lost.\"\r\n";
const std::string MergedLine =
    "projects/Merged.brf:3: error: The project file holds \"0,\"\",\"Move out.\",0,\"PARKER_1.CUT\",\"\",0,0...\" "
    "where a save writes \"\"0\"\", so from this line on it reads other than it was written and a "
    "save would change it (a straight quote inside a text, more action lines than line 1 counts, or "
    "a text without its closing quote do this); mend the file in a text editor before saving it. "
    "[file-reads-otherwise]\n";

TEST(CommandLineCheck, ADamagedMergeIsAnErrorAtItsFirstSurplusLine)
{
    Workspace w;
    w.dir.write("projects/Merged.brf", Merged);
    const ChildResult r = w.run({"--check", "projects/Merged.brf"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.starts_with(MergedLine)) << r.out;
}

TEST(CommandLineCheck, GithubFormatPrintsWorkflowCommandsAndTheStepSummaryTable)
{
    Workspace w;
    w.dir.write("projects/Faulty, 1: a.brf", Faulty);
    const std::string summaryFile = w.dir.file("summary.md");
    w.dir.write("summary.md", "earlier step\n");
    const std::string project = "projects/Faulty, 1: a.brf";
    const std::vector<std::string> arguments{"--check", project, "--format", "github"};
    std::vector<std::string> env{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "GITHUB_STEP_SUMMARY"};

    setenv("GITHUB_STEP_SUMMARY", summaryFile.c_str(), 1);
    const ChildResult r = runChild(Executable, arguments, {w.dir.str(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
    unsetenv("GITHUB_STEP_SUMMARY");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "");
    // The file's comma and colon are escaped as properties want them; the text's line stays one.
    const std::string file = "file=projects/Faulty%2C 1%3A a.brf";
    EXPECT_EQ(r.out,
              "::error " + file + ",line=2,title=line-break-in-string::The dialogue's text holds a "
              "line break, so its string-table entry runs onto a line without a number and every "
              "later entry is one line off; put it on one line.\n"
              "::warning " + file + ",line=4,title=unknown-face::The cut name \"PARK\xC3\x89R.CUT\" is "
              "not in the face table, so the game shows face 1, that of the last dialogue before it "
              "with a known face; use one of the cut names the game knows.\n"
              "::notice " + file + ",line=8,title=empty-mission-text::The victory text is empty, so "
              "the game shows an empty diary entry for a won mission; write it.\n" +
                  SmallSummary + "Findings: 1 error, 1 warning, 1 note\n" + SmallLength);
    const std::string table = w.dir.read("summary.md");
    EXPECT_TRUE(table.starts_with("earlier step\n### Briefing check\n")) << table;
    EXPECT_NE(table.find("| Severity | File | Line | Rule | Finding |\n"), std::string::npos) << table;
    EXPECT_NE(table.find("| warning | projects/Faulty, 1: a.brf | 4 | unknown-face | The cut name "),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("Findings: 1 error, 1 warning, 1 note"), std::string::npos) << table;

    // Without the variable there is no table, and nothing else changes.
    const ChildResult plain = runChild(Executable, arguments, {w.dir.str(), env});
    EXPECT_EQ(plain.out, r.out);
    EXPECT_EQ(w.dir.read("summary.md"), table);

    // A summary that cannot be opened, or whose bytes do not reach the file (a full disk), is told.
    for (const char* unwritable : {"nowhere/summary.md", "/dev/full"}) {
        setenv("GITHUB_STEP_SUMMARY", unwritable, 1);
        const ChildResult full = runChild(Executable, arguments, {w.dir.str(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
        unsetenv("GITHUB_STEP_SUMMARY");
        EXPECT_EQ(full.out, r.out);
        EXPECT_EQ(full.err, std::string(unwritable) + ": the step summary cannot be written\n");
    }
}

// Every project of a game folder with the mission of its own name, one summary line each, and
// the worst exit status.
TEST(CommandLineCheck, CheckAllChecksEveryProjectWithItsMissionAndEndsWithTheWorstStatus)
{
    // The sample's sounds are not in the mission folder made here: three notes.
    const std::string SampleLine = "game/Sample.brf: 0 errors, 0 warnings, 3 notes\n";
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> projects;  // below game/
        std::vector<std::string> arguments;
        int exitCode;
        std::string summaryLines;  // the lines after the findings
        std::string err = {};
    } cases[] = {
        {"the sample alone", {}, {"--check-all", "game"}, 0, SampleLine},
        {"the sample and a project without its mission folder, strict",
         {{"Warned.brf", Warned}}, {"--check-all=game", "--strict"}, 1,
         SampleLine + "game/Warned.brf: 1 error, 1 warning, 1 note\n"},
        {"a project with an error in a multiplayer mission folder",
         {{"Ford.brf", Faulty}}, {"--check-all", "game"}, 1,
         "game/Ford.brf: 1 error, 1 warning, 1 note\n" + SampleLine},
        {"a project that cannot be opened", {{"bad.BRF", "x\r\n"}}, {"--check-all", "game"}, 2,
         SampleLine + "game/bad.BRF: not checked, as it cannot be opened\n", printed(message::OpeningFailed)},
        {"the game folder given as --game-folder", {}, {"--check-all", "--game-folder", "game"}, 0, SampleLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace w;
        fs::copy_file(Samples + "/Sample.brf", w.dir.path() / "game/Sample.brf");
        w.addMission("multiplayer/missions/Ford/", "Ford");
        for (const auto& [name, bytes] : c.projects)
            w.dir.write("game/" + name, bytes);
        w.dir.write("game/Notes.txt", "not a project");
        const ChildResult r = w.run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(r.out.ends_with(c.summaryLines)) << r.out;
        // Each finding line names its project.
        std::size_t start = 0;
        for (std::size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = r.out.substr(start, end - start);
            EXPECT_TRUE(line.starts_with("game/")) << line;
        }
    }
    Workspace empty;
    const ChildResult none = empty.run({"--check-all", "game"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "game: no project to check\n");
    const ChildResult missing = empty.run({"--check-all", "nowhere"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "nowhere: cannot be read: No such file or directory\n");
}

// The SARIF log stands alone on standard output, so what --check-all could not check is told on
// standard error by name: else a pipeline sees a failure, or an empty log, and not why.
TEST(CommandLineCheck, CheckAllInSarifNamesWhatItCouldNotCheckOnStandardError)
{
    Workspace w;
    fs::copy_file(Samples + "/Sample.brf", w.dir.path() / "game/Sample.brf");
    w.dir.write("game/bad.BRF", "x\r\n");
    const ChildResult r = w.run({"--check-all", "game", "--format", "sarif"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, printed(message::OpeningFailed) + "game/bad.BRF: not checked, as it cannot be opened\n");
    EXPECT_NE(r.out.find("\"uri\": \"game/Sample.brf\""), std::string::npos) << r.out;

    Workspace empty;
    const ChildResult none = empty.run({"--check-all", "game", "--format", "sarif"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.err, "game: no project to check\n");
    EXPECT_NE(none.out.find("\"results\": []"), std::string::npos) << none.out;
}

// A text of millions of line breaks: the check's memory stays a few times the project's size, and
// under a memory limit too small for it the command ends with its message, never an abort.
TEST(CommandLineCheck, MemoryStaysNearTheProjectsSizeAndRunningOutOfItEndsTheCommand)
{
    Workspace w;
    const std::string breaks(4'000'000, '\n');
    const std::string big = "0\r\n0,\"\",\"" + breaks + "\",0,\"PARKER_1.CUT\",\"\",0,0,0,0\r\n\"a\"\r\n\"b\"\r\n\"" +
                            breaks + "\"\r\n\"" + breaks + "\"\r\n";
    w.dir.write("projects/Big.brf", big);
    const ChildResult small = w.run({"--check", "projects/Sample.brf"});
    const ChildResult r = w.run({"--check", "projects/Big.brf"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("[line-break-in-string]"), std::string::npos);
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's own bookkeeping is most of the memory, and it reserves "
                    "more address space than any limit leaves";
#else
    const long inputKilobytes = static_cast<long>(big.size() / 1024);
    EXPECT_LT(r.peakKilobytes - small.peakKilobytes, 6 * inputKilobytes)
        << r.peakKilobytes << " KB at the peak for " << inputKilobytes << " KB of project";

    const auto underLimit = [&](long kilobytes, const std::string& project) {
        return runChild("/bin/sh",
                        {"-c", "ulimit -v " + std::to_string(kilobytes) + " && exec \"$0\" \"$@\"",
                         Executable, "--check", project},
                        {w.dir.str(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
    };
    // The address space the program needs for a small project on this machine (its libraries
    // take most of it), then room for one copy of the large project's bytes, not for all.
    long enough = 32 * 1024;
    while (enough < 4 * 1024 * 1024 && underLimit(enough, "projects/Sample.brf").exitCode != 0)
        enough += 16 * 1024;
    const ChildResult limited = underLimit(enough + inputKilobytes, "projects/Big.brf");
    EXPECT_EQ(limited.exitCode, 2) << limited.err;
    EXPECT_EQ(limited.err, "Out of memory: the command was ended before it was done.\n");
#endif
}

#include "support/ordinaryuser.h"

// A project the user may not read is named with the system's reason.
TEST(CommandLineCheck, AProjectThatCannotBeReadIsNamedWithTheReason)
{
    EXPECT_CHILD_CLEAN(veltrin::testing::runAsOrdinaryUser([] {
        TempFolder dir;
        dir.write("Sample.brf", "0\r\n");
        std::filesystem::permissions(dir.path() / "Sample.brf", std::filesystem::perms::none);
        std::string wrong;
        for (const char* command : {"--check", "--timeline"}) {
            const ChildResult r = runChild(Executable, {command, "Sample.brf"},
                                           {dir.str(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
            if (r.exitCode != 2 || r.err != "Sample.brf: cannot be read: Permission denied\n")
                wrong += std::string(command) + " gave " + std::to_string(r.exitCode) + ": " + r.err;
        }
        return wrong;
    }));
}

#ifndef _WIN32
// Output that cannot be written (a full disk) is a failure, never a success: a build pipeline
// would otherwise go on with a truncated SARIF log or a timeline that ends half-way.
TEST(CommandLine, OutputThatCannotBeWrittenEndsWithAFailure)
{
    const std::vector<std::string> cases[] = {
        {"--check", "projects/Sample.brf", "--format", "sarif"},
        {"--check", "projects/Sample.brf"},
        {"--check-all", "game", "--format", "github"},
        {"--timeline", "projects/Sample.brf"},
        {"--recording-script", "projects/Sample.brf"},
        {"--help"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.front() + " " + arguments.back());
        Workspace w;
        fs::copy_file(Samples + "/Sample.brf", w.dir.path() / "game/Sample.brf");
        // Where the output goes, each command succeeds.
        EXPECT_EQ(w.run(arguments).exitCode, 0);
        std::vector<std::string> shell{"-c", "exec \"$0\" \"$@\" >/dev/full", Executable};
        shell.insert(shell.end(), arguments.begin(), arguments.end());
        const ChildResult r = runChild("/bin/sh", shell, {w.dir.str(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "The standard output cannot be written, so the command's output is incomplete.\n");
    }
}
#endif

// The sample's sounds in another letter case, as a Windows game folder may hold them: the timeline
// still times each line by its WAV, and the check finds every sound.
TEST(CommandLine, SoundsInAnotherLetterCaseAreFoundByTheTimelineAndTheCheck)
{
    Workspace w;
    for (const char* sound : {"sample_cole01.wav", "sample_parker01.wav", "sample_radio01.wav"}) {
        std::string upper = sound;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        fs::copy_file(Samples + "/missions/Sample/" + sound, w.dir.path() / "game/missions/Sample" / upper);
    }
    const ChildResult timeline =
        w.run({"--timeline", "projects/Sample.brf", "--mission", "Sample", "--game-folder", "game"});
    EXPECT_EQ(timeline.exitCode, 0);
    EXPECT_TRUE(timeline.out.ends_with("total 0:30.1\n")) << timeline.out;
    EXPECT_EQ(timeline.out.find("not found"), std::string::npos) << timeline.out;
    const ChildResult check =
        w.run({"--check", "projects/Sample.brf", "--mission", "Sample", "--game-folder", "game"});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.out, SampleWithSounds);
}
