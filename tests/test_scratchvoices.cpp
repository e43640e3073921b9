// Scratch voices spoken by espeak-ng on the sample, through the command line: WAVs that the
// editor's own reader and sox both measure alike, a second run that changes nothing, an edited
// line made again, a recording never touched, and the check that will not let them ship.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/childprocess.h"
#include "support/tempfolder.h"
#include "speech/speech.h"
#include "voices/wavfile.h"

using namespace veltrin;
using namespace veltrin::testing;
namespace fs = std::filesystem;

namespace {

const std::string Samples = VELTRIN_SAMPLES_DIR;
// The sounds named by the sample's lines; its two other dialogue lines name none, so a full run
// makes three files.
const char* const Sounds[] = {"sample_parker01.wav", "sample_radio01.wav", "sample_cole01.wav"};

// The sample's project and mission folder without its recordings.
struct SampleWithoutSounds {
    // The folders come first because copy_file does not create them. A copy that fails throws,
    // which ends the test before it can run on half a sample.
    SampleWithoutSounds()
    {
        fs::create_directories(dir.path() / "missions/Sample");
        fs::copy_file(Samples + "/Sample.brf", dir.path() / "Sample.brf");
        for (const char* name : {"SampleName.txt", "Sample.env"})
            fs::copy_file(Samples + "/missions/Sample/" + name, dir.path() / "missions/Sample" / name);
    }
    // The child starts in the temporary folder, so the project's bare name and the game folder "."
    // both mean the copy and the shared samples are not written to. The options in more go last,
    // after the arguments common to the commands.
    ChildResult run(const std::string& command, std::vector<std::string> more = {}) const
    {
        std::vector<std::string> arguments = {command, "Sample.brf", "--mission", "Sample", "--game-folder", "."};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runChild(VELTRIN_EXECUTABLE, arguments, {dir.str(), {"DISPLAY", "WAYLAND_DISPLAY"}});
    }
    std::string sound(const std::string& name) const { return dir.read("missions/Sample/" + name); }
    // Throws when the file is missing, so it may be asked only about sounds that are there.
    fs::file_time_type changed(const std::string& name) const
    {
        return fs::last_write_time(dir.path() / "missions/Sample" / name);
    }
    TempFolder dir;
};

// What `sox --info` says of a file, by its field names.
std::map<std::string, std::string> soxInfo(const std::string& path)
{
    const ChildResult r = runChild("/usr/bin/env", {"sox", "--info", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, std::string> info;
    // Each line is cut at its first colon, so a duration such as 00:00:04.48 keeps its own. The
    // blanks that pad the names are trimmed: "Channels       : 1" becomes the key Channels with
    // the value 1. Lines without a colon, the empty ones among them, are passed over, and a last
    // line without a line break is still read.
    std::size_t start = 0;
    while (start < r.out.size()) {
        const auto end = r.out.find('\n', start);
        const std::string line = r.out.substr(start, end - start);
        start = end == std::string::npos ? r.out.size() : end + 1;
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = line.substr(0, line.find_last_not_of(' ', colon - 1) + 1);
        info[key] = line.substr(line.find_first_not_of(' ', colon + 1));
    }
    return info;
}

}  // namespace

TEST(ScratchVoicesOfTheSample, PlayableWavsThatSoxAndTheEditorMeasureAlike)
{
    // Starts with no sounds at all, so the three named lines have to be made and the two without a
    // name merely reported.
    SampleWithoutSounds sample;
    const ChildResult made = sample.run("--scratch-voices");
    ASSERT_EQ(made.exitCode, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("3 scratch voices made"), std::string::npos) << made.out;
    EXPECT_NE(made.out.find("2 dialogue lines have no sound name"), std::string::npos) << made.out;
    for (const char* name : Sounds) {
        const std::string bytes = sample.sound(name);
        const WavFacts facts = readWav(bytes, bytes.size());
        EXPECT_TRUE(facts.scratch()) << name;
        EXPECT_TRUE(facts.plainPcm()) << name;
        // ASSERT, because the length is an optional that is dereferenced from here on.
        ASSERT_TRUE(facts.seconds) << name;
        EXPECT_GT(*facts.seconds, 1.0) << name;

        const auto info = soxInfo(sample.dir.file(std::string("missions/Sample/") + name));
        EXPECT_EQ(info.at("Channels"), "1") << name;
        EXPECT_EQ(info.at("Sample Rate"), "22050") << name;
        EXPECT_EQ(info.at("Precision"), "16-bit") << name;
        EXPECT_EQ(info.at("Sample Encoding"), "16-bit Signed Integer PCM") << name;
        // "00:00:04.48 = 98677 samples ~ ...": the samples over the rate are the editor's length.
        const std::string duration = info.at("Duration");
        // Adding 3 steps over " = " to the sample count, and stod stops at the blank after it. The
        // count is used because the clock time is rounded: 98677 / 22050 is about 4.4751 s, shown
        // as 4.48.
        const auto equals = duration.find(" = ");
        ASSERT_NE(equals, std::string::npos) << duration;
        const double samples = std::stod(duration.substr(equals + 3));
        // One sample lasts about 0.000045 s, so this tolerance forgives the rounding of a double
        // but not a single sample of difference.
        EXPECT_NEAR(samples / 22050, *facts.seconds, 1e-9) << name;
    }
}

TEST(ScratchVoicesOfTheSample, ASecondRunChangesNothingAnEditedLineIsMadeAgainARecordingStays)
{
    SampleWithoutSounds sample;
    // The first line is recorded: its file is the sample's own.
    fs::copy_file(Samples + "/missions/Sample/sample_parker01.wav", sample.dir.path() / "missions/Sample/sample_parker01.wav");
    // The recording has to be in place before the first run, or a scratch voice would be made
    // under its name and the rest of the test would have no recording to protect.
    const std::string recording = sample.sound("sample_parker01.wav");
    ASSERT_EQ(sample.run("--scratch-voices").exitCode, 0);
    EXPECT_EQ(sample.sound("sample_parker01.wav"), recording);

    std::map<std::string, std::string> bytes;
    // The times are kept beside the bytes because a file written again with the same content would
    // show in its time alone.
    std::map<std::string, fs::file_time_type> times;
    for (const char* name : Sounds) {
        bytes[name] = sample.sound(name);
        times[name] = sample.changed(name);
    }
    const ChildResult again = sample.run("--scratch-voices");
    EXPECT_EQ(again.exitCode, 0);
    // Two unchanged and one recording account for the three names in Sounds.
    EXPECT_NE(again.out.find("0 scratch voices made, 0 made again for changed lines, 2 unchanged, 1 recording left"),
              std::string::npos) << again.out;
    for (const char* name : Sounds) {
        EXPECT_EQ(sample.sound(name), bytes[name]) << name;
        EXPECT_EQ(sample.changed(name), times[name]) << name;
    }

    // Cole's last line is edited: his scratch voice is made again, longer; the others stay.
    std::string project = sample.dir.read("Sample.brf");
    const std::string line = "Good luck, Captain. Cole out.";
    // Were the sentence not in the project, find would return npos and replace would throw, so the
    // test cannot go on with an unedited project.
    project.replace(project.find(line), line.size(), "Good luck, Captain. The column waits for you at the bridge. Cole out.");
    sample.dir.write("Sample.brf", project);
    const ChildResult edited = sample.run("--scratch-voices");
    EXPECT_EQ(edited.exitCode, 0);
    EXPECT_NE(edited.out.find("1 made again for changed lines"), std::string::npos) << edited.out;
    const std::string cole = sample.sound("sample_cole01.wav");
    // The added sentence has to lengthen the voice by more than a second, so a file merely
    // rewritten does not pass. A new file whose length cannot be read counts as 0 and fails.
    EXPECT_GT(readWav(cole, cole.size()).seconds.value_or(0),
              readWav(bytes["sample_cole01.wav"], bytes["sample_cole01.wav"].size()).seconds.value_or(0) + 1);
    EXPECT_EQ(sample.sound("sample_radio01.wav"), bytes["sample_radio01.wav"]);
    EXPECT_EQ(sample.sound("sample_parker01.wav"), recording);
}

TEST(ScratchVoicesOfTheSample, TheCheckReportsThemAndStrictFails)
{
    SampleWithoutSounds sample;
    ASSERT_EQ(sample.run("--scratch-voices").exitCode, 0);
    const ChildResult check = sample.run("--check");
    // Scratch voices are warnings: the plain check still ends with 0, and the same findings make
    // it end with 1 under --strict below.
    EXPECT_EQ(check.exitCode, 0) << check.out;
    std::size_t found = 0;
    // Counts the reports by searching on from one character past the last hit; there must be one
    // for each name in Sounds.
    for (std::size_t at = check.out.find("[scratch-voice]"); at != std::string::npos;
         at = check.out.find("[scratch-voice]", at + 1))
        ++found;
    EXPECT_EQ(found, 3u) << check.out;
    EXPECT_NE(check.out.find("Sample.brf:2: warning: The sound file \"sample_parker01.wav\" is a scratch voice"),
              std::string::npos) << check.out;
    EXPECT_EQ(sample.run("--check", {"--strict"}).exitCode, 1);

    // The timeline holds each line for its scratch voice.
    const ChildResult timeline = sample.run("--timeline");
    EXPECT_NE(timeline.out.find("(the length of sample_cole01.wav)"), std::string::npos) << timeline.out;
}

TEST(ScratchVoicesOfTheSample, ATranslationSpeaksInItsLanguageAndARecordingStays)
{
    SampleWithoutSounds sample;
    sample.dir.write("Sample.de.po", TempFolder::readPath(Samples + "/Sample.de.po"));
    // This time the radio line is the recorded one, so the runs below deal with two scratch voices
    // and one recording.
    fs::copy_file(Samples + "/missions/Sample/sample_radio01.wav", sample.dir.path() / "missions/Sample/sample_radio01.wav");
    const std::string recording = sample.sound("sample_radio01.wav");
    ASSERT_EQ(sample.run("--scratch-voices").exitCode, 0);
    std::map<std::string, std::string> english;
    for (const char* name : {"sample_parker01.wav", "sample_cole01.wav"})
        english[name] = sample.sound(name);

    // The German lines in the German voices: every scratch voice is made again, in other words
    // and another voice, so neither its mark nor its sound is the English one's.
    const ChildResult german = sample.run("--scratch-voices", {"--translation", "Sample.de.po"});
    ASSERT_EQ(german.exitCode, 0) << german.out << german.err;
    // Nothing counts as newly made, since the English files are already there under the same
    // names; they are replaced because line and voice no longer match them.
    EXPECT_NE(german.out.find("0 scratch voices made, 2 made again for changed lines, 0 unchanged, 1 recording left"),
              std::string::npos) << german.out;
    for (const auto& [name, before] : english) {
        const std::string now = sample.sound(name);
        const WavFacts was = readWav(before, before.size());
        const WavFacts is = readWav(now, now.size());
        EXPECT_TRUE(is.scratch()) << name;
        EXPECT_NE(is.scratchKey(), was.scratchKey()) << name;
        // The mark names the voice it was spoken in.
        EXPECT_TRUE(was.scratchKey().starts_with("en+")) << was.scratchKey();
        EXPECT_TRUE(is.scratchKey().starts_with("de+")) << is.scratchKey();
        // The comparison starts in the middle because the sizes in a WAV's header differ as soon
        // as the lengths do, which would say nothing about the sound.
        EXPECT_NE(now.substr(now.size() / 2), before.substr(before.size() / 2)) << name;
    }
    EXPECT_EQ(sample.sound("sample_radio01.wav"), recording);

    // A second German run finds them all made; back in English they are English again.
    const ChildResult again = sample.run("--scratch-voices", {"--translation", "Sample.de.po"});
    EXPECT_NE(again.out.find("0 scratch voices made, 0 made again for changed lines, 2 unchanged"), std::string::npos)
        << again.out;
    ASSERT_EQ(sample.run("--scratch-voices").exitCode, 0);
    // Byte for byte the same as the first English run, so speaking has to be repeatable: the same
    // line in the same voice gives the same file.
    for (const auto& [name, before] : english)
        EXPECT_EQ(sample.sound(name), before) << name;
    EXPECT_EQ(sample.sound("sample_radio01.wav"), recording);
}

// A translation's language as espeak-ng knows it, the speaker's variant the same in every one.
TEST(ScratchVoiceOfALanguage, TheTranslationsLanguageChoosesTheEspeakVoice)
{
    std::string why;
    const auto synthesizer = makeSynthesizer(&why);
    ASSERT_TRUE(synthesizer) << why;
    const std::string variant = synthesizer->voiceFor("parker", "");
    // The cases cut two characters off this name to keep the part from the + on, so it has to
    // begin with exactly "en+". For pt_BR the name wanted is then "pt-br" followed by that same
    // part.
    ASSERT_TRUE(variant.starts_with("en+")) << variant;
    // The country is dropped for de_AT and en_GB but kept for pt_BR and en_US, whose voices are
    // named apart; "@latin" is dropped and PL goes to lower case. The unknown xx still gets a
    // name, and it is only speaking with it that fails.
    const struct {
        std::string language, voice;
    } cases[] = {
        {"de", "de"},        {"de_AT", "de"}, {"pt_BR", "pt-br"}, {"PL", "pl"},
        {"sr@latin", "sr"},  {"en_US", "en-us"}, {"en_GB", "en"}, {"xx", "xx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(synthesizer->voiceFor("parker", c.language), c.voice + variant.substr(2)) << c.language;
    // Spoken in every voice it names but the unknown language's.
    for (const auto& c : cases)
        EXPECT_EQ(synthesizer->speak("Los.", c.voice + variant.substr(2)).has_value(), c.language != "xx")
            << c.language;
}

TEST(ScratchVoicesOfTheSample, NoMissionFolderMakesNothing)
{
    SampleWithoutSounds sample;
    // The whole missions folder goes, not just the mission's, so the last check can show that the
    // command did not create the path to have somewhere to write.
    fs::remove_all(sample.dir.path() / "missions");
    const ChildResult r = sample.run("--scratch-voices");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("does not exist. Nothing was made."), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(sample.dir.path() / "missions"));
}

// What the command prints as made is there: a line it could not speak is told as a failure alone.
TEST(ScratchVoicesOfTheSample, OnlyTheFilesWrittenArePrintedAsMade)
{
    SampleWithoutSounds sample;
    std::string po = TempFolder::readPath(Samples + "/Sample.de.po");
    // The \n in this string is a backslash and an n, as a PO header spells its line end, and the
    // quotes belong to the file's line too.
    const std::string language = "\"Language: de\\n\"";
    ASSERT_NE(po.find(language), std::string::npos);
    po.replace(po.find(language), language.size(), "\"Language: xx\\n\"");
    sample.dir.write("Sample.xx.po", po);

    const ChildResult unknown = sample.run("--scratch-voices", {"--translation", "Sample.xx.po"});
    EXPECT_EQ(unknown.exitCode, 1);
    // The colon matters: the summary "0 scratch voices made," also holds the word, but "made: "
    // stands only before the path of a file.
    EXPECT_EQ(unknown.out.find("made: "), std::string::npos) << unknown.out;
    EXPECT_NE(unknown.out.find("0 scratch voices made,"), std::string::npos) << unknown.out;
    // The voice is matched up to the +, leaving the speaker's variant open.
    EXPECT_NE(unknown.err.find("The line of sample_cole01.wav could not be spoken in the voice xx+"), std::string::npos)
        << unknown.err;
    // A line that could not be spoken must not leave an empty or partial file behind under its
    // sound name.
    for (const char* name : Sounds)
        EXPECT_FALSE(fs::exists(sample.dir.path() / "missions/Sample" / name)) << name;

    // The same folder again without the translation: the failed run must not keep a later one from
    // making all three.
    const ChildResult english = sample.run("--scratch-voices");
    EXPECT_EQ(english.exitCode, 0) << english.err;
    // The line break after the name makes sure that the path ends there; the leading "./" comes
    // from the game folder given to the command.
    for (const char* name : Sounds)
        EXPECT_NE(english.out.find(std::string("made: ./missions/Sample/") + name + "\n"), std::string::npos)
            << english.out;
}
