// The command line's voice commands run as the built executable: --name-sounds writing the
// project back, --recording-script to standard output and to a file, and their usage errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "support/childprocess.h"
#include "support/tempfolder.h"

using namespace veltrin::testing;

namespace {

const std::string Samples = VELTRIN_SAMPLES_DIR;

// Each object holds its own copy of the sample project and its mission in a temporary folder, so a
// command may write there without touching the samples. The project lies at the top and the
// mission below game, which is why the recording script test passes game as the game folder.
struct SampleFolder {
    SampleFolder()
    {
        dir.write("Sample.brf", TempFolder::readPath(Samples + "/Sample.brf"));
        for (const char* name : {"SampleName.txt", "Sample.env", "sample_parker01.wav", "sample_radio01.wav",
                                 "sample_cole01.wav"})
            dir.write(std::string("game/missions/Sample/") + name,
                      TempFolder::readPath(Samples + "/missions/Sample/" + name));
    }
    ChildResult run(const std::vector<std::string>& arguments) const
    {
        // The child starts in the temporary folder, so relative names such as Sample.brf mean the
        // copy, and what it writes is read back through dir.
        return runChild(VELTRIN_EXECUTABLE, arguments, {dir.str(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
    }
    TempFolder dir;
};

}  // namespace

TEST(VoiceCommandLine, NameSoundsWritesTheProjectBackOnce)
{
    // Without options the mission is the name of the project, Sample, and the default pattern puts
    // it first. In the second case the mission Ford leaves no trace, because the pattern given has
    // no placeholder for the mission.
    const struct {
        std::vector<std::string> more;
        std::string thomas, frost;  // the names given
    } cases[] = {
        {{}, "Sample_thomas_01.wav", "Sample_frost_01.wav"},
        {{"--pattern", "<speaker>/<nn>.wav", "--mission", "Ford"}, "thomas/01.wav", "frost/01.wav"},
    };
    for (const auto& c : cases) {
        SampleFolder sample;
        const std::string before = sample.dir.read("Sample.brf");
        std::vector<std::string> arguments = {"--name-sounds", "Sample.brf"};
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        const ChildResult r = sample.run(arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Two lines of the sample have no sound; they are reported by the index of their action,
        // with the name each was given.
        EXPECT_EQ(r.out, "action 2: " + c.thomas + "\naction 5: " + c.frost + "\n");
        EXPECT_EQ(r.err, "");
        // The same file with the two sounds filled in, every other byte as it was.
        std::string expected = before;
        for (const auto& [cut, sound] : {std::pair{std::string("THOMAS_1.CUT"), c.thomas}, {"FROST_1.CUT", c.frost}}) {
            // In the project the sound follows the cut name, so "THOMAS_1.CUT","" becomes
            // "THOMAS_1.CUT","Sample_thomas_01.wav" in the first case. The search is asserted
            // first, since replace throws when it is given npos as the position.
            const std::string empty = "\"" + cut + "\",\"\"";
            ASSERT_NE(expected.find(empty), std::string::npos) << cut;
            expected.replace(expected.find(empty), empty.size(), "\"" + cut + "\",\"" + sound + "\"");
        }
        EXPECT_EQ(sample.dir.read("Sample.brf"), expected);

        // On the second run both lines have a sound, so the command succeeds with another message
        // and leaves the file byte for byte.
        const ChildResult again = sample.run(arguments);
        EXPECT_EQ(again.exitCode, 0);
        EXPECT_EQ(again.out, "Every dialogue line has a sound already; the project is left as it is.\n");
        EXPECT_EQ(sample.dir.read("Sample.brf"), expected);
    }
}

// The arguments arrive as UTF-8, the project holds Windows-1252: a mission or pattern with letters
// beyond ASCII reaches the project as the game reads it, and is printed as the user typed it.
TEST(VoiceCommandLine, NameSoundsWritesLettersBeyondAsciiInTheProjectsCodePage)
{
    // The literals are split after an escape where the next letter is a hex digit; the c after
    // \xBC would otherwise be read into the escape. A letter stands in UTF-8 as typed and in one
    // byte as the project holds it, as in C3 BC against FC for ü.
    const struct {
        std::string project;
        std::vector<std::string> more;
        std::string thomas;  // as the project holds it, in Windows-1252
    } cases[] = {
        {"Br\xC3\xBC" "cke.brf", {}, "Br\xFC" "cke_thomas_01.wav"},
        {"Sample.brf", {"--mission", "\xC3\x9C" "bung"}, "\xDC" "bung_thomas_01.wav"},
        {"Sample.brf", {"--pattern", "Stra\xC3\x9F" "e_<speaker>_<nn>.wav"}, "Stra\xDF" "e_thomas_01.wav"},
    };
    for (const auto& c : cases) {
        SampleFolder sample;
        sample.dir.write(c.project, TempFolder::readPath(Samples + "/Sample.brf"));
        std::vector<std::string> arguments = {"--name-sounds", c.project};
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        const ChildResult r = sample.run(arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(r.out.starts_with("action 2: " + veltrin::cp1252ToUtf8(c.thomas) + "\n")) << r.out;
        EXPECT_NE(sample.dir.read(c.project).find("\"THOMAS_1.CUT\",\"" + c.thomas + "\""), std::string::npos)
            << c.project;
    }
}

// A project that a save would change beyond its sounds (it reads other than it is written) is
// not written back: the names would cost the rest of the file.
TEST(VoiceCommandLine, NameSoundsLeavesAProjectThatReadsOtherwiseAsItIs)
{
    // Both changes make a project whose bytes would not come back from reading and writing it:
    // quotes inside a quoted text, and a line after the last field.
    const struct {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"a straight quote inside a text", "Good luck, Captain.", "Good luck, \"Captain\"."},
        {"a line after the last mission text", "Fall back and regroup.\"\r\n", "Fall back and regroup.\"\r\nmore\r\n"},
    };
    for (const auto& c : cases) {
        SampleFolder sample;
        std::string project = sample.dir.read("Sample.brf");
        ASSERT_NE(project.find(c.from), std::string::npos) << c.what;
        project.replace(project.find(c.from), c.from.size(), c.to);
        sample.dir.write("Sample.brf", project);
        const ChildResult r = sample.run({"--name-sounds", "Sample.brf"});
        // Exit code 1 tells of work that could not be done; wrong arguments give 2, as the usage
        // test below expects.
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_TRUE(r.err.starts_with("Sample.brf:")) << r.err;
        EXPECT_NE(r.err.find("reads other than it was written"), std::string::npos) << r.err;
        EXPECT_TRUE(r.err.ends_with("No sound name was written; the project is left as it is.\n")) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(sample.dir.read("Sample.brf"), project) << c.what;
    }
}

TEST(VoiceCommandLine, RecordingScriptGoesToStandardOutputOrToTheFileNamed)
{
    SampleFolder sample;
    const std::vector<std::string> arguments = {"--recording-script", "Sample.brf", "--mission", "Sample",
                                                "--game-folder", "game"};
    const ChildResult shown = sample.run(arguments);
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    // The output begins with the UTF-8 byte order mark EF BB BF, and the heading row follows it.
    EXPECT_TRUE(shown.out.starts_with("\xEF\xBB\xBF\"Line\",")) << shown.out;
    EXPECT_NE(shown.out.find("\"1\",\"1\",\"parker\",\"PARKER_1.CUT\",\"sample_parker01.wav\""), std::string::npos);
    EXPECT_NE(shown.out.find(",\"yes\",\"5.3\","), std::string::npos) << shown.out;

    std::vector<std::string> toFile = arguments;
    toFile.insert(toFile.end(), {"--output", "script.csv"});
    const ChildResult written = sample.run(toFile);
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(sample.dir.read("script.csv"), shown.out);

    // Replaces the file name, which works because it is the last argument. The folder in it was
    // never made, so the write fails, and that is exit code 1 since the arguments themselves are
    // right.
    toFile.back() = "no folder/script.csv";
    const ChildResult failed = sample.run(toFile);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, "The recording script no folder/script.csv could not be written.\n");
}

TEST(VoiceCommandLine, UsageErrorsChangeNothing)
{
    const struct {
        std::vector<std::string> arguments;
        std::string problem;
        // Left out in most cases and then true. The mission name beyond Windows-1252 is the
        // exception: its Ł has no byte there, so the message names that letter and asks for
        // another name, and no usage text follows.
        bool withUsage = true;  // the usage text follows the problem
    } cases[] = {
        {{"--name-sounds", "Sample.brf", "--pattern", "<who>.wav"},
         "The sound name pattern \"<who>.wav\" holds a < or > that is none of <mission>, <speaker> and <nn>."},
        {{"--name-sounds", "Sample.brf", "--pattern", "../<nn>.wav"},
         "The sound name pattern \"../<nn>.wav\" names a file outside the mission folder."},
        {{"--name-sounds", "Sample.brf", "--mission", "\xC5\x81\xC3\xB3" "d\xC5\xBA"},
         "--mission '\xC5\x81\xC3\xB3" "d\xC5\xBA' holds \xC5\x81 (U+0141), which Windows-1252, the code page of "
         "the game, cannot hold; rename the mission.",
         false},
        {{"--name-sounds", "Sample.brf", "--output", "x"}, "--output does not go with --name-sounds."},
        {{"--name-sounds", "Sample.brf", "--game-folder", "game"}, "--game-folder does not go with --name-sounds."},
        {{"--name-sounds", "Sample.brf", "--translation", "Sample.de.po"},
         "--translation does not go with --name-sounds."},
        {{"--recording-script", "Sample.brf", "--pattern", "x"}, "--pattern does not go with --recording-script."},
        {{"--recording-script", "Sample.brf", "--multiplayer"}, "--multiplayer needs --mission NAME."},
        {{"--scratch-voices", "Sample.brf"}, "--mission NAME is missing."},
        {{"--scratch-voices", "Sample.brf", "--mission", "Sample", "--output", "x"},
         "--output does not go with --scratch-voices."},
        {{"--compile", "Sample.brf", "--mission", "Sample", "--pattern", "x"}, "--pattern does not go with --compile."},
        {{"--check", "Sample.brf", "--output", "x"}, "--output does not go with --check."},
        {{"--name-sounds", "Sample.brf", "--recording-script", "Sample.brf"},
         "--name-sounds and --recording-script cannot be given together."},
    };
    for (const auto& c : cases) {
        SampleFolder sample;
        const std::string before = sample.dir.read("Sample.brf");
        const ChildResult r = sample.run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.problem;
        // Compares in both directions: the usage text has to follow where it is expected and to be
        // absent where it is not. The next check holds for the message alone.
        EXPECT_EQ(r.err.starts_with(c.problem + "\nUsage: "), c.withUsage) << r.err;
        EXPECT_TRUE(r.err.starts_with(c.problem + "\n")) << r.err;
        EXPECT_EQ(r.out, "");
        // A refused command leaves no trace: the project keeps its bytes, and the x that some
        // cases name as output is not created.
        EXPECT_EQ(sample.dir.read("Sample.brf"), before);
        EXPECT_FALSE(sample.dir.exists("x"));
    }
}
