// The Windows build's command line against this system's, over random briefings with unusual
// mission names: the same compiled files, messages, check, timeline and exit status for each. Run
// by scripts/test-windows, which has built the Windows executable and a Wine prefix for it:
// VELTRIN_WINDOWS_EXECUTABLE names the executable, VELTRIN_AGREEMENT_BRIEFINGS how many briefings
// (300) and VELTRIN_AGREEMENT_SEED where the random run starts (1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "document/briefingdocument.h"
#include "platform/textfile.h"
#include "projectfile/projectfile.h"
#include "support/childprocess.h"
#include "support/missionnames.h"
#include "support/tempfolder.h"

using namespace veltrin;
using namespace veltrin::testing;
namespace fs = std::filesystem;

namespace {

const fs::path Samples = VELTRIN_SAMPLES_DIR;
const std::string LinuxExecutable = VELTRIN_EXECUTABLE;
constexpr int Shards = 12;

int environmentNumber(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// Mission names: ordinary ones, letters of the whole code page, letters outside it, every kind
// Windows refuses, and near misses of those kinds that it holds.
const std::vector<std::string> Names = {
    "Sample", "Bridge", Cafe, Skoda, Lodz, "\xE2\x82\xAC" "uro", "\xC5\x92uvre",
    "\xC5\xBDilina", "\xC3\x9F" "ach", "na\xC3\xAFve", "\xC2\xB5m", "x.", "x..y", "a.b", ".x",
    "f ", " Gap", "a  b", "CON", "con", "Con.txt", "CONx", "CON_1", "PRN", "AUX", "NUL",
    "nul.briefing", "COM1", "com9", "COM10", "COM0", "LPT1", "lpt9.x", "LPT0", "COM\xC2\xB9",
    "a\\b", "a/b", "a:b", "a*", "a?", "a\"b", "<a>", "a|b", "a\tb", "\xE6\x97\xA5\xE6\x9C\xAC",
    "\xC4\x8C" "esk\xC3\xBD", "AFAC", "afac", "\xC5\xA1KODA", "caf\xC3\x89",
};

// A name's folder on the disk: as typed, or in another letter case (ASCII letters only, so that
// the shell-free fixture needs no case table of its own).
std::string storedAs(const std::string& name, int how)
{
    std::string stored = name;
    for (char& c : stored) {
        if (how == 1 && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (how == 2 && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return stored;
}

class Dice {
public:
    explicit Dice(unsigned seed) : random_(seed) {}
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int percent) { return roll(100) < percent; }
    template <class T> const T& pick(const std::vector<T>& from) { return from[static_cast<std::size_t>(roll(static_cast<int>(from.size())))]; }

    // A text of the document's Windows-1252 bytes: words, the letters 0x80-0x9F, quotes, commas
    // and now and then a line break.
    std::string text()
    {
        static const std::vector<std::string> Words = {
            "Hold", "the", "bridge", "\x80", "\x8A" "koda", "\x9C", "caf\xE9", "\"quoted\"", ",",
            "\xE2", "\x81", "line\r\nbreak", "tab\there", "", "[SUCCESS]", "50%", "\\path"};
        std::string out;
        for (int n = roll(6); n > 0; --n)
            out += (out.empty() ? "" : " ") + pick(Words);
        return out;
    }

private:
    std::mt19937 random_;
};

struct Trial {
    std::string name;    // as typed, UTF-8
    std::string stored;  // the mission folder's name on the disk
    bool folder = true;
    bool multiplayer = false;
    std::string project;  // the project file's bytes
};

Trial trialOf(int index, int seed)
{
    Dice dice(static_cast<unsigned>(seed * 100003 + index));
    Trial t;
    t.name = dice.pick(Names);
    t.stored = storedAs(t.name, dice.roll(3));
    t.folder = dice.chance(85);
    t.multiplayer = dice.chance(15);

    BriefingDocument d;
    static const std::vector<std::string> Cuts = {"PARKER_1.CUT", "cole_1.cut", "FROST_1", "NOBODY.CUT",
                                                  " MAGNUS_1.CUT", "faces\\AEGERI.CUT", "\x8A.CUT", ""};
    static const std::vector<std::string> Sounds = {
        "", "sample_parker01.wav", "SAMPLE_RADIO01.WAV", "Sample_Cole01.wav", "gone.wav",
        "sub\\sample_parker01.wav", "  ", "\x8A" "koda.wav", "caf\xE9.wav", "..\\Sample.brf"};
    const int actions = 1 + dice.roll(8);
    for (int k = 0; k < actions; ++k) {
        if (k > 0)
            d.AddAction();
        BriefingAction& a = d.Actions[static_cast<std::size_t>(k)];
        a.Flavor = static_cast<std::uint8_t>(dice.chance(5) ? 3 + dice.roll(3) : dice.roll(3));
        a.Caption = dice.text();
        a.Text = dice.text();
        a.Slot = static_cast<std::uint8_t>(dice.roll(4));
        a.Cut = dice.pick(Cuts);
        a.Sound = dice.pick(Sounds);
        a.Color = static_cast<std::uint8_t>(dice.roll(4));
        a.Timer = static_cast<std::int16_t>(dice.roll(40) - 5);
        a.X = static_cast<std::uint8_t>(dice.roll(256));
        a.Y = static_cast<std::uint8_t>(dice.roll(256));
    }
    d.TerrainText = dice.text();
    d.DescriptionText = dice.text();
    d.VictoryText = dice.text();
    d.DefeatText = dice.text();
    t.project.clear();
    for (const std::string_view piece : projectFilePieces(d).views())
        t.project += piece;
    // Now and then a project cut short, which no loader may take for a whole one.
    if (dice.chance(5))
        t.project.resize(static_cast<std::size_t>(dice.roll(static_cast<int>(t.project.size()) + 1)));
    return t;
}

// One side's game folder: the project and, when the trial has one, the mission folder with the
// sample's name, environment and sound files named after the folder.
void makeGame(const fs::path& game, const Trial& t)
{
    fs::create_directories(game);
    std::ofstream(game / "Sample.brf", std::ios::binary) << t.project;
    if (!t.folder || t.stored.find('/') != std::string::npos)
        return;
    const fs::path mission = game / (t.multiplayer ? "multiplayer/missions" : "missions") / t.stored;
    std::error_code error;
    fs::create_directories(mission, error);
    if (error)
        return;
    fs::copy_file(Samples / "missions/Sample/SampleName.txt", mission / (t.stored + "Name.txt"), error);
    fs::copy_file(Samples / "missions/Sample/Sample.env", mission / (t.stored + ".env"), error);
    for (const char* wav : {"sample_parker01.wav", "sample_radio01.wav", "sample_cole01.wav"})
        fs::copy_file(Samples / "missions/Sample" / wav, mission / wav, error);
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> filesBelow(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (!entry.is_regular_file()) {
            files[name + "/"] = "";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        files[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return files;
}

// The Windows program names the mission's folders with its own separator: those paths, and only
// those, are written as this system writes them.
std::string withOurSeparators(std::string text, const Trial& t)
{
    for (const std::string& name : {t.stored, t.name}) {
        for (const char* missions : {".\\missions\\", ".\\multiplayer\\missions\\"}) {
            std::string theirs = std::string(missions) + name + "\\";
            std::string ours = theirs;
            for (char& c : ours)
                if (c == '\\')
                    c = '/';
            // The folder's name itself keeps its own bytes.
            ours.replace(ours.size() - 1 - name.size(), name.size(), name);
            for (auto at = text.find(theirs); at != std::string::npos; at = text.find(theirs, at))
                text.replace(at, theirs.size(), ours);
        }
    }
    return text;
}

struct Answers {
    std::map<std::string, std::string> says;  // per command: exit status, output and errors
    std::map<std::string, std::string> files;
};

Answers answersOf(const std::vector<std::string>& program, const fs::path& game, const Trial& t,
                  bool windows)
{
    Answers a;
    std::vector<std::string> mission{"--mission", t.name};
    if (t.multiplayer)
        mission.push_back("--multiplayer");
    for (const char* command : {"--compile", "--check", "--timeline"}) {
        std::vector<std::string> arguments(program.begin() + 1, program.end());
        arguments.insert(arguments.end(), {command, "Sample.brf", "--game-folder", "."});
        arguments.insert(arguments.end(), mission.begin(), mission.end());
        const ChildResult r = runChild(program.front(), arguments, {game.string(), {"DISPLAY"}});
        const std::string out = windows ? withOurSeparators(r.out, t) : r.out;
        const std::string err = windows ? withOurSeparators(r.err, t) : r.err;
        a.says[command] = "exit " + std::to_string(r.exitCode) + "\n--- out\n" + out + "--- err\n" + err;
    }
    a.files = filesBelow(game);
    return a;
}

std::string describe(const Trial& t)
{
    return "mission '" + t.name + "' in the folder '" + t.stored + "'" +
           (t.folder ? "" : " (not made)") + (t.multiplayer ? ", multiplayer" : "");
}

// The program of that name in a folder of PATH, as a shell would find it.
std::string inPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        start = end + 1;
    }
    return program;
}

const char* windowsExecutable() { return std::getenv("VELTRIN_WINDOWS_EXECUTABLE"); }

// Wine puts the Windows system areas at fixed low addresses as it starts a program. This system's
// wine64 has no preloader to hold them free, and the heap that the kernel places at a random
// address up to 1 GB behind the loader now and then lies on one of them: about one start in
// several thousand, the program never runs and Wine ends with status 1, saying nothing with its
// messages off ("failed to map the shared user data"). Without address randomization that heap
// stays right behind the loader, so every Windows run goes through setarch -R.
std::vector<std::string> wineCommand(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{inPath("setarch"), "-R", inPath("wine"), windowsExecutable()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// Wine starts its services with the first program a server runs, and they keep that program's
// output open as long as they live: that first run goes to no pipe of the test's.
bool wineStarted()
{
    static const bool started = [] {
        std::string command;
        for (const std::string& word : wineCommand({"--version"}))
            command += "\"" + word + "\" ";
        command += ">/dev/null 2>&1 </dev/null";
        return std::system(command.c_str()) == 0;
    }();
    return started;
}

#define NEEDS_WINDOWS_BUILD()                                                                    \
    if (!windowsExecutable() || !*windowsExecutable())                                           \
        GTEST_SKIP() << "VELTRIN_WINDOWS_EXECUTABLE names no Windows build (scripts/test-windows sets it)"; \
    ASSERT_TRUE(wineStarted()) << "wine " << windowsExecutable() << " --version fails"

// Arguments outside ASCII reach each program with their letters and are echoed in UTF-8, with
// the usage after a usage error, byte for byte alike.
TEST(WindowsAgreement, UsageErrorsEchoTheArgumentsAlike)
{
    NEEDS_WINDOWS_BUILD();
    const std::vector<std::vector<std::string>> cases = {
        {"--compile", "Sample.brf", "--mission", Cafe, "--only", Lodz},
        {"--check", "Sample.brf", "--" + Cafe},
        {"--timeline", "Sample.brf", Skoda},
        {"--check", Lodz + ".brf"},
        {"--timeline", "Sample.brf", "--mission", Skoda, "--strict"},
        {"--compile", Skoda + ".brf", "--mission", "\xE2\x82\xAC"},
        // No option of the command line at all: the start-up tells what it cannot take.
        {"--chek", "Sample.brf"},
        {"-" + Cafe},
        {"Sample.brf", Skoda + ".brf"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.back());
        TempFolder work;
        std::ofstream(work.path() / "Sample.brf", std::ios::binary) << "0\r\n";
        const std::vector<std::string> windows = wineCommand(arguments);
        const ChildResult ours = runChild(LinuxExecutable, arguments, {work.str(), {"DISPLAY"}});
        const ChildResult theirs = runChild(windows.front(), {windows.begin() + 1, windows.end()},
                                            {work.str(), {"DISPLAY"}});
        EXPECT_EQ(theirs.exitCode, ours.exitCode);
        EXPECT_EQ(theirs.out, ours.out);
        EXPECT_EQ(theirs.err, ours.err);
        EXPECT_NE(ours.exitCode, 0);
    }
}

// --check-all finds and checks the projects of a folder whose name, and theirs, hold letters beyond
// ASCII, with the folder given as its argument or as --game-folder, alike on both systems (the
// Windows program writes its own separator).
TEST(WindowsAgreement, CheckAllReadsFoldersAndProjectsBeyondAscii)
{
    NEEDS_WINDOWS_BUILD();
    TempFolder work;
    const fs::path game = work.path() / Cafe;
    fs::create_directories(game / "missions" / Cafe);
    fs::copy_file(Samples / "missions/Sample/SampleName.txt", game / "missions" / Cafe / (Cafe + "Name.txt"));
    fs::copy_file(Samples / "missions/Sample/Sample.env", game / "missions" / Cafe / (Cafe + ".env"));
    for (const std::string& name : {Cafe, Skoda, std::string("Plain")})
        fs::copy_file(Samples / "Sample.brf", game / (name + ".brf"));
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--check-all", Cafe}, {"--check-all", "--game-folder", Cafe}}) {
        SCOPED_TRACE(arguments.back());
        const std::vector<std::string> windows = wineCommand(arguments);
        const ChildResult ours = runChild(LinuxExecutable, arguments, {work.str(), {"DISPLAY"}});
        ChildResult theirs = runChild(windows.front(), {windows.begin() + 1, windows.end()},
                                      {work.str(), {"DISPLAY"}});
        for (std::string* text : {&theirs.out, &theirs.err})
            for (char& c : *text)
                c = c == '\\' ? '/' : c;
        EXPECT_EQ(theirs.exitCode, ours.exitCode);
        EXPECT_EQ(theirs.out, ours.out);
        EXPECT_EQ(theirs.err, ours.err);
        // Each project is checked: the one whose mission folder exists without an error.
        EXPECT_EQ(ours.exitCode, 1);
        EXPECT_NE(ours.out.find(Cafe + "/" + Cafe + ".brf: 0 errors"), std::string::npos) << ours.out;
        EXPECT_NE(ours.out.find(Cafe + "/" + Skoda + ".brf: 1 error"), std::string::npos) << ours.out;
    }
}

// Standard output that cannot be written (a full disk) ends each program alike: the same message
// on standard error, byte for byte as a CI log reads it, and the same status.
TEST(WindowsAgreement, OutputThatCannotBeWrittenIsToldAlike)
{
    NEEDS_WINDOWS_BUILD();
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--check", "Sample.brf"}, {"--timeline", "Sample.brf"}, {"--help"}}) {
        SCOPED_TRACE(arguments.front());
        TempFolder work;
        fs::copy_file(Samples / "Sample.brf", work.path() / "Sample.brf");
        const auto toFullDisk = [&](const std::vector<std::string>& program) {
            std::vector<std::string> shell{"-c", "exec \"$0\" \"$@\" >/dev/full"};
            shell.insert(shell.end(), program.begin(), program.end());
            shell.insert(shell.end(), arguments.begin(), arguments.end());
            return runChild("/bin/sh", shell, {work.str(), {"DISPLAY"}});
        };
        const ChildResult ours = toFullDisk({LinuxExecutable});
        const ChildResult theirs = toFullDisk(wineCommand({}));
        EXPECT_EQ(ours.exitCode, 2);
        EXPECT_EQ(theirs.exitCode, ours.exitCode);
        EXPECT_EQ(theirs.err, ours.err);
    }
}

class WindowsAgreement : public ::testing::TestWithParam<int> {};

TEST_P(WindowsAgreement, SameFilesMessagesCheckTimelineAndExitStatus)
{
    NEEDS_WINDOWS_BUILD();
    const int briefings = environmentNumber("VELTRIN_AGREEMENT_BRIEFINGS", 300);
    const int seed = environmentNumber("VELTRIN_AGREEMENT_SEED", 1);
    for (int index = GetParam(); index < briefings; index += Shards) {
        const Trial t = trialOf(index, seed);
        SCOPED_TRACE("briefing " + std::to_string(index) + " of seed " + std::to_string(seed) + ": " +
                     describe(t));
        TempFolder work;
        makeGame(work.path() / "linux", t);
        makeGame(work.path() / "windows", t);
        const Answers linux = answersOf({LinuxExecutable}, work.path() / "linux", t, false);
        const Answers windows = answersOf(wineCommand({}), work.path() / "windows", t, true);
        for (const auto& [command, says] : linux.says)
            EXPECT_EQ(windows.says.at(command), says) << command;
        EXPECT_EQ(windows.files, linux.files);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, WindowsAgreement, ::testing::Range(0, Shards));

}  // namespace
