// Voice work without a synthesiser: the speaker of a cut name, sound names from a pattern, the
// facts of a WAV header and the scratch mark, and which lines get a scratch voice.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/textfile.h"
#ifndef _WIN32
#include "support/ordinaryuser.h"
#endif
#include "support/samples.h"
#include "support/tempfolder.h"
#include "support/wavbytes.h"
#include "voices/scratchvoices.h"
#include "voices/soundnames.h"
#include "voices/wavfile.h"

using namespace veltrin;
using namespace veltrin::testing;

// The speaker is the cut name without its folder, its extension and the number behind the last
// underscore, in lower case and without blanks at the ends: "faces\FROST_3.CUT" gives frost. An
// ending that is no number stays, as in agent_x, and so does a number with nothing before it, as
// in _1. A colon or blank inside becomes an underscore, an empty name becomes unknown, and lower
// case follows Windows-1252, so byte C9 turns into E9.
TEST(SoundNames, SpeakerOfACutName)
{
    const struct {
        const char* cut;
        const char* speaker;
    } cases[] = {
        {"PARKER_1.CUT", "parker"},       {"parker_2.cut", "parker"},
        {"Cole.cut", "cole"},             {"THOMAS_1", "thomas"},
        {"faces\\FROST_3.CUT", "frost"},  {"VON_BRAUN_12.CUT", "von_braun"},
        {"AGENT_X.CUT", "agent_x"},       {"_1.CUT", "_1"},
        {" MAGNUS_1.CUT ", "magnus"},     {"", "unknown"},
        {"JOS\xC9_1.CUT", "jos\xE9"},     {"O'NEIL:2 A.CUT", "o'neil_2_a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(speakerOf(c.cut), c.speaker) << c.cut;
}

TEST(SoundNames, NamesFromAPattern)
{
    using Names = std::map<int, std::string>;  // action index -> name given
    // The number is the line's place among the lines of its speaker, those with a sound included.
    // When that name is taken, the count goes on after the speaker's last line: of two Cole lines
    // the first cannot have 01 and gets 03, while the second keeps 02. A pattern without a number
    // works the same way, so of three lines the first gets cole.wav and the others 04 and 05.
    const struct {
        const char* what;
        BriefingDocument document;
        std::string pattern;
        Names given;
    } cases[] = {
        {"no sounds yet, one speaker, an objective between",
         documentOf({dialogueAction("PARKER_1.CUT", "a"), objectiveAction("Go", 9, 9),
                     dialogueAction("PARKER_1.CUT", "b")}),
         "<mission>_<speaker>_<nn>.wav", {{0, "Bridge_parker_01.wav"}, {2, "Bridge_parker_02.wav"}}},
        {"names already given stay and keep their line's number",
         documentOf({dialogueAction("PARKER_1.CUT", "a", 0, "take1.wav"),
                     dialogueAction("PARKER_1.CUT", "b")}),
         "<mission>_<speaker>_<nn>.wav", {{1, "Bridge_parker_02.wav"}}},
        {"a name taken by another line in another letter case and slash is not given again",
         documentOf({dialogueAction("COLE_1.CUT", "a"), dialogueAction("COLE_1.CUT", "b"),
                     dialogueAction("PARKER_1.CUT", "c", 0, "V\\BRIDGE_COLE_01.WAV")}),
         "v/<mission>_<speaker>_<nn>.wav", {{0, "v/Bridge_cole_03.wav"}, {1, "v/Bridge_cole_02.wav"}}},
        {"so is one taken in another case of a letter beyond ASCII",
         documentOf({dialogueAction("JOS\xC9_1.CUT", "a"),
                     dialogueAction("JOS\xC9_1.CUT", "b", 0, "JOS\xC9_01.WAV")}),
         "<speaker>_<nn>.wav", {{0, "jos\xE9_03.wav"}}},
        {"two speakers count their own lines",
         documentOf({dialogueAction("PARKER_1.CUT", "a"), dialogueAction("COLE_1.CUT", "b"),
                     dialogueAction("PARKER_1.CUT", "c")}),
         "<speaker><nn>.wav", {{0, "parker01.wav"}, {1, "cole01.wav"}, {2, "parker02.wav"}}},
        {"the variants _1 and _2 of one speaker are one speaker",
         documentOf({dialogueAction("PARKER_1.CUT", "a"), dialogueAction("PARKER_2.CUT", "b")}),
         "<speaker>_<nn>.wav", {{0, "parker_01.wav"}, {1, "parker_02.wav"}}},
        {"more than 99 lines get three digits",
         [] {
             BriefingDocument d;
             for (int k = 0; k < 101; ++k)
                 d.Actions[k] = dialogueAction("COLE_1.CUT", "x", 0, k < 100 ? "s" + std::to_string(k) : "");
             // The index of the last action, not the number of actions, so 100 for 101 lines.
             d.LastAction = 100;
             return d;
         }(),
         "<speaker>_<nn>.wav", {{100, "cole_101.wav"}}},
        {"a pattern without a number numbers the lines after the first",
         documentOf({dialogueAction("COLE_1.CUT", "a"), dialogueAction("COLE_1.CUT", "b"),
                     dialogueAction("COLE_1.CUT", "c")}),
         "<speaker>.wav", {{0, "cole.wav"}, {1, "cole_04.wav"}, {2, "cole_05.wav"}}},
        {"a sound of blanks alone names no file: its line is named",
         documentOf({dialogueAction("COLE_1.CUT", "a", 0, " "), dialogueAction("COLE_1.CUT", "b", 0, " \t")}),
         "<speaker>_<nn>.wav", {{0, "cole_01.wav"}, {1, "cole_02.wav"}}},
        {"every line has its sound", documentOf({dialogueAction("COLE_1.CUT", "a", 0, "a.wav")}),
         "<speaker>.wav", {}},
    };
    for (const auto& c : cases) {
        const SoundNaming naming = nameSounds(c.document, "Bridge", c.pattern);
        ASSERT_FALSE(naming.problem) << c.what << ": " << *naming.problem;
        Names got;
        for (const GivenSound& g : naming.given)
            got[g.action] = g.sound;
        EXPECT_EQ(got, c.given) << c.what;

        // The table is const, so the names go into a copy. Naming that copy again must give
        // nothing, because every dialogue line in it now has a sound.
        BriefingDocument named = c.document;
        applySoundNames(named, naming);
        for (const auto& [action, sound] : c.given)
            EXPECT_EQ(named.Actions[action].Sound, sound) << c.what;
        EXPECT_TRUE(nameSounds(named, "Bridge", c.pattern).given.empty()) << c.what << ": a second run";
    }
}

TEST(SoundNames, PatternsThatCannotMakeNamesGiveNone)
{
    // One line without a sound, so an empty result comes from the pattern and not from a lack of
    // lines to name.
    const BriefingDocument d = documentOf({dialogueAction("COLE_1.CUT", "a")});
    // Refused are an empty or blank pattern, an unknown placeholder or stray bracket, characters a
    // Windows file name cannot hold, absolute and drive paths, and paths that climb out of the
    // folder. In the second last pattern one step goes down and two go up, which ends one level
    // above it.
    for (const char* pattern : {"", "  ", "<speaker>_<n>.wav", "<speaker>>.wav", "a:<nn>.wav",
                                "/tmp/<nn>.wav", "\\<nn>.wav", "C:<nn>.wav", "../<nn>.wav",
                                "a\\..\\..\\<nn>.wav", "a*.wav"}) {
        const SoundNaming naming = nameSounds(d, "M", pattern);
        EXPECT_TRUE(naming.problem) << pattern;
        EXPECT_TRUE(naming.given.empty()) << pattern;
    }
}

// A project's name may hold what a file name cannot (a letter beyond Windows-1252 reaches the
// names as '?'): a pattern with <mission> then gives no names, one without it does.
TEST(SoundNames, AMissionThatAFileNameCannotHoldGivesNoNames)
{
    const BriefingDocument d = documentOf({dialogueAction("COLE_1.CUT", "a")});
    // The first name has two letters that became ? around the byte F3 for ó. Its literal is split
    // before the d, which would otherwise count as a hex digit of the escape.
    for (const char* mission : {"?\xF3" "d?", "a:b", "a\"b", "a*", "a|b", "a<b>", "a\tb"}) {
        const SoundNaming naming = nameSounds(d, mission, DefaultSoundPattern);
        EXPECT_TRUE(naming.problem) << mission;
        EXPECT_TRUE(naming.given.empty()) << mission;
        const SoundNaming without = nameSounds(d, mission, "<speaker>_<nn>.wav");
        EXPECT_FALSE(without.problem) << mission;
        EXPECT_EQ(without.given.size(), 1u) << mission;
    }
    EXPECT_FALSE(nameSounds(d, "The Ford, at dawn", DefaultSoundPattern).problem);
}

TEST(SoundNames, TheMissionOfAProject)
{
    // Folders are cut off at either slash, and .brf goes in either letter case; a name with
    // another extension is kept whole, so Notes.txt stays Notes.txt.
    EXPECT_EQ(missionOfProject("Sample.brf"), "Sample");
    EXPECT_EQ(missionOfProject("projects/Bridge.BRF"), "Bridge");
    EXPECT_EQ(missionOfProject("a\\b\\Ford 2.brf"), "Ford 2");
    EXPECT_EQ(missionOfProject("Notes.txt"), "Notes.txt");
}

TEST(WavFile, FactsOfAHeader)
{
    const std::string scratch = scratchVoice(1.5, "en+m3 0123456789abcdef");
    // The second argument of silentWav is the format code of the WAV standard: 1 for PCM, 3 for
    // floating point and FFFE for the extensible form, where the last argument holds the actual
    // format. That is why the two extensible cases differ in plainPcm. The MP3 case passes its
    // length of 10 because the literal contains zero bytes.
    const struct {
        const char* what;
        std::string bytes;
        bool riffWave;
        bool plainPcm;
        bool scratch;
        // A value from 0 up is the expected length, -1 means that no length may be found, and -2
        // asks for one under 0.8 s. The voice of 1.5 s cut in half keeps at most about 0.75 s of
        // sound, so a length of 1.5 s, as before the cut, would fail.
        double seconds;  // -1: none
    } cases[] = {
        {"a PCM recording", silentWav(2.0), true, true, false, 2.0},
        {"stereo 8-bit", silentWav(1.0, 1, 11025, 2, 8), true, true, false, 1.0},
        {"floating point", silentWav(1.0, 3, 8000, 1, 32), true, false, false, 1.0},
        {"extensible PCM", silentWav(1.0, 0xFFFE, 8000, 2, 16, 1), true, true, false, 1.0},
        {"extensible floating point", silentWav(1.0, 0xFFFE, 8000, 1, 32, 3), true, false, false, 1.0},
        {"a scratch voice", scratch, true, true, true, 1.5},
        {"a scratch voice cut short", scratch.substr(0, scratch.size() / 2), true, true, true, -2},
        {"an MP3 named .wav", std::string("ID3\x03\0\0\0\0\0\0", 10), false, false, false, -1},
        {"empty", "", false, false, false, -1},
    };
    for (const auto& c : cases) {
        const WavFacts facts = readWav(c.bytes, c.bytes.size());
        EXPECT_EQ(facts.riffWave, c.riffWave) << c.what;
        EXPECT_EQ(facts.plainPcm(), c.plainPcm) << c.what;
        EXPECT_EQ(facts.scratch(), c.scratch) << c.what;
        if (c.seconds == -1)
            EXPECT_FALSE(facts.seconds) << c.what;
        else if (c.seconds >= 0)
            EXPECT_NEAR(facts.seconds.value_or(-1), c.seconds, 1e-3) << c.what;
        else
            EXPECT_LT(facts.seconds.value_or(-1), 0.8) << c.what;
    }
    const WavFacts facts = readWav(scratch, scratch.size());
    EXPECT_EQ(facts.channels, 1);
    EXPECT_EQ(facts.sampleRate, 22050u);
    EXPECT_EQ(facts.bitsPerSample, 16);
    EXPECT_EQ(facts.scratchKey(), "en+m3 0123456789abcdef");
    // Another program's comment is no scratch mark.
    std::string other = scratch;
    other.replace(other.find("Scratch voice made"), 7, "Scrapped");
    EXPECT_FALSE(readWav(other, other.size()).scratch());
}

TEST(WavFile, ScratchKeysDifferWithTextAndVoice)
{
    // The key is the voice, a blank and a part that changes with the text. It comes out the same
    // on each call, so a stored key can be compared later: a different one means that the voice or
    // the line has changed.
    const std::string key = scratchKeyOf("en+m1", "Move out.");
    EXPECT_EQ(key, scratchKeyOf("en+m1", "Move out."));
    EXPECT_NE(key, scratchKeyOf("en+m2", "Move out."));
    EXPECT_NE(key, scratchKeyOf("en+m1", "Move out!"));
    EXPECT_TRUE(key.starts_with("en+m1 "));
}

namespace {

// Speaks every text as one sample per character, and counts what it was asked.
class CountingSynthesizer final : public Synthesizer {
public:
    // Joins the language and the speaker, with en for no language, so a test can read from spoken
    // which voice was chosen: cole in de gives de+cole.
    std::string voiceFor(std::string_view speaker, std::string_view language) const override
    {
        return std::string(language.empty() ? "en" : language) + "+" + std::string(speaker);
    }
    std::optional<std::vector<std::int16_t>> speak(std::string_view text, const std::string& voice) override
    {
        spoken.push_back(voice + ": " + std::string(text));
        if (text == "unspeakable")
            return std::nullopt;
        // A hundred samples for each character: "Move  out." has 10 characters, so it makes 1000
        // samples, from which the test below derives its length in seconds.
        return std::vector<std::int16_t>(text.size() * 100, 7);
    }
    std::vector<std::string> spoken;
};

std::string noConversion(std::string_view text) { return std::string(text); }

// A game folder with an empty mission Ford. The sound folders name the mission first and the game
// after it, while planScratchVoices also gets the mission folder on its own, and new files land
// there.
struct ScratchFolder {
    ScratchFolder() { std::filesystem::create_directories(game.path() / "missions/Ford"); }
    std::string mission() const { return game.file("missions/Ford"); }
    SoundFolders where() const { return SoundFolders{{mission(), game.str()}}; }
    std::string file(const std::string& name) const { return game.read("missions/Ford/" + name); }
    void put(const std::string& name, const std::string& bytes) const { game.write("missions/Ford/" + name, bytes); }
    TempFolder game;
};

}  // namespace

TEST(ScratchVoices, EachLineOfItsKind)
{
    ScratchFolder f;
    CountingSynthesizer synth;
    BriefingDocument d = documentOf({
        dialogueAction("PARKER_1.CUT", "Move\r\nout.", 0, "new.wav"),
        dialogueAction("COLE_1.CUT", "Recorded.", 0, "take.wav"),
        dialogueAction("COLE_1.CUT", "Same.", 0, "same.wav"),
        dialogueAction("COLE_1.CUT", "Edited.", 0, "edited.wav"),
        dialogueAction("COLE_1.CUT", "Outside.", 0, "../escape.wav"),
        dialogueAction("COLE_1.CUT", "Again.", 0, "NEW.wav"),
        dialogueAction("COLE_1.CUT", "No sound."),
        objectiveAction("Go", 9, 9),
        dialogueAction("COLE_1.CUT", "In a folder.", 0, "sub\\deep.wav"),
    });
    const std::string recording = silentWav(1.0);
    f.put("take.wav", recording);
    // same.wav carries the key of its present line and counts as unchanged; edited.wav carries the
    // key of an earlier text and has to be made again. take.wav has no mark at all, so it is taken
    // for a recording and left alone.
    f.put("same.wav", scratchVoice(1.0, scratchKeyOf("en+cole", "Same.")));
    f.put("edited.wav", scratchVoice(1.0, scratchKeyOf("en+cole", "Edited before.")));
    f.game.write("escape.wav", "");  // beside the mission folder, never to be reached

    const ScratchPlan plan = planScratchVoices(d, f.where(), f.mission(), "", synth, noConversion);
    using K = ScratchLine::Kind;
    std::vector<std::pair<std::string, K>> kinds;
    for (const ScratchLine& line : plan.lines)
        kinds.push_back({line.sound, line.kind});
    // Two names of one file on the game's system are one file: the second line's is not made.
    EXPECT_EQ(kinds, (std::vector<std::pair<std::string, K>>{
                         {"new.wav", K::Make},
                         {"take.wav", K::Recorded},
                         {"same.wav", K::Unchanged},
                         {"edited.wav", K::Remake},
                         {"../escape.wav", K::Refused},
                         {"NEW.wav", K::Repeated},
                         {"sub\\deep.wav", K::Make}}));
    EXPECT_EQ(plan.withoutSound, 1);
    EXPECT_EQ(plan.toSpeak(), 3);

    std::vector<std::string> told;
    // Called before each line is spoken, with the number done so far, and once more at the end
    // with an empty line, which gives "3/3 " with nothing after the blank. Returning true lets the
    // work go on.
    const ScratchOutcome outcome = makeScratchVoices(plan, synth, [&](int done, int total, const ScratchLine& next) {
        told.push_back(std::to_string(done) + "/" + std::to_string(total) + " " + next.sound);
        return true;
    });
    EXPECT_EQ(told, (std::vector<std::string>{"0/3 new.wav", "1/3 edited.wav", "2/3 sub\\deep.wav", "3/3 "}));
    // The carriage return and the line feed each become a blank, hence the two blanks between the
    // words. The key in new.wav is taken from this spoken form, as the check on scratchKey below
    // shows.
    EXPECT_EQ(synth.spoken, (std::vector<std::string>{"en+parker: Move  out.", "en+cole: Edited.",
                                                      "en+cole: In a folder."}));
    // Six of the seven planned lines appear in these counts: the refused name is the failed one,
    // and the repeated name is not counted.
    EXPECT_EQ(outcome.made, 2);
    EXPECT_EQ(outcome.remade, 1);
    EXPECT_EQ(outcome.unchanged, 1);
    EXPECT_EQ(outcome.recorded, 1);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(f.file("take.wav"), recording);
    EXPECT_EQ(f.game.read("escape.wav"), "");

    const std::string made = f.file("new.wav");
    const WavFacts facts = readWav(made, made.size());
    EXPECT_TRUE(facts.scratch());
    EXPECT_TRUE(facts.plainPcm());
    EXPECT_EQ(facts.scratchKey(), scratchKeyOf("en+parker", "Move  out."));
    EXPECT_NEAR(*facts.seconds, 1000.0 / 22050, 1e-6);
    // The backslash in the sound name separates folders on every system, and the folder sub was
    // created along the way.
    EXPECT_TRUE(readWav(f.file("sub/deep.wav"), 10000).scratch());
    EXPECT_EQ(readWav(f.file("edited.wav"), 100000).scratchKey(), scratchKeyOf("en+cole", "Edited."));

    // Run again: nothing is left to speak.
    const ScratchPlan again = planScratchVoices(d, f.where(), f.mission(), "", synth, noConversion);
    EXPECT_EQ(again.toSpeak(), 0);
    // Four are unchanged: the three files just spoken and same.wav. The refused name fails on this
    // run again, and the line without a sound is told with advice.
    EXPECT_EQ(describeOutcome(again, makeScratchVoices(again, synth)),
              "0 scratch voices made, 0 made again for changed lines, 4 unchanged, 1 recording left "
              "as they are, 1 failed. 1 dialogue line has no sound name: Name Sounds gives them one.");
}

TEST(ScratchVoices, ALanguageChoosesTheVoicesAndAFailedLineIsTold)
{
    ScratchFolder f;
    CountingSynthesizer synth;
    const BriefingDocument d = documentOf({dialogueAction("COLE_1.CUT", "unspeakable", 0, "a.wav"),
                                           dialogueAction("COLE_1.CUT", "Los.", 0, "b.wav")});
    const ScratchPlan plan = planScratchVoices(d, f.where(), f.mission(), "de", synth, noConversion);
    // The first line fails and the second is still spoken: one failure does not end the run, and
    // no file is left for the line that failed.
    const ScratchOutcome outcome = makeScratchVoices(plan, synth);
    EXPECT_EQ(synth.spoken, (std::vector<std::string>{"de+cole: unspeakable", "de+cole: Los."}));
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.made, 1);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0], "The line of a.wav could not be spoken in the voice de+cole.");
    EXPECT_FALSE(std::filesystem::exists(f.mission() + "/a.wav"));
}

TEST(ScratchVoices, SomethingThatIsNoReadableFileIsNeverReplaced)
{
    ScratchFolder f;
    CountingSynthesizer synth;
    const BriefingDocument d = documentOf({dialogueAction("COLE_1.CUT", "Two.", 0, "folder.wav")});
    // A folder stands where the sound file would go. It is noticed before anything is spoken, and
    // the line counts as failed.
    std::filesystem::create_directory(f.mission() + "/folder.wav");
    const ScratchPlan plan = planScratchVoices(d, f.where(), f.mission(), "", synth, noConversion);
    const ScratchOutcome outcome = makeScratchVoices(plan, synth);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_TRUE(synth.spoken.empty());
    EXPECT_TRUE(std::filesystem::is_directory(f.mission() + "/folder.wav"));
}

#ifndef _WIN32
TEST(ScratchVoices, ARecordingTheUserCannotReadIsNeverReplaced)
{
    // Run as an ordinary user because the superuser can read a file whatever its permissions. The
    // body reports through the text it returns, which stays empty when nothing went wrong.
    EXPECT_CHILD_CLEAN(runAsOrdinaryUser([] {
        ScratchFolder f;
        CountingSynthesizer synth;
        const BriefingDocument d = documentOf({dialogueAction("COLE_1.CUT", "One.", 0, "locked.wav")});
        f.put("locked.wav", silentWav(1.0));
        std::filesystem::permissions(f.mission() + "/locked.wav", std::filesystem::perms::none);
        const ScratchPlan plan = planScratchVoices(d, f.where(), f.mission(), "", synth, noConversion);
        const ScratchOutcome outcome = makeScratchVoices(plan, synth);
        std::string wrong;
        if (outcome.failed != 1 || !synth.spoken.empty())
            wrong += "it was spoken; ";
        std::filesystem::permissions(f.mission() + "/locked.wav", std::filesystem::perms::owner_read);
        if (f.file("locked.wav") != silentWav(1.0))
            wrong += "the recording was replaced";
        return wrong;
    }));
}
#endif

TEST(ScratchVoices, CancellingStopsBeforeTheNextLineAndLeavesWholeFiles)
{
    ScratchFolder f;
    CountingSynthesizer synth;
    const BriefingDocument d = documentOf({dialogueAction("COLE_1.CUT", "One.", 0, "1.wav"),
                                           dialogueAction("COLE_1.CUT", "Two.", 0, "2.wav"),
                                           dialogueAction("COLE_1.CUT", "Three.", 0, "3.wav")});
    const ScratchPlan plan = planScratchVoices(d, f.where(), f.mission(), "", synth, noConversion);
    // The callback lets the run go on while no line is done. It is asked with 0 and 1.wav is made,
    // then with 1 and answers false, so 2.wav is never begun.
    const ScratchOutcome outcome =
        makeScratchVoices(plan, synth, [](int done, int, const ScratchLine&) { return done < 1; });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.made, 1);
    const std::string first = f.file("1.wav");
    EXPECT_TRUE(readWav(first, first.size()).scratch());
    EXPECT_FALSE(std::filesystem::exists(f.mission() + "/2.wav"));
    EXPECT_TRUE(describeOutcome(plan, outcome).starts_with("Stopped: 1 scratch voice made,"));
    // The folder holds no temporary file of the line that was not made.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.mission()), {}), 1);
}

// A sound name holds the document's Windows-1252 bytes; its file is named with the letters this
// system spells them with, as the game (or Wine for it) and every other program read the name.
TEST(ScratchVoices, ASoundNameBeyondAsciiIsMadeUnderTheLettersItSpells)
{
    ScratchFolder f;
    CountingSynthesizer synth;
    // Byte FC is ü, DF is ß and C4 is Ä in Windows-1252. The second name has a folder as well, set
    // off by a backslash and spelled with such a letter itself.
    const BriefingDocument d = documentOf({dialogueAction("COLE_1.CUT", "Gr\xFC\xDF" "e.", 0, "Gr\xFC\xDF" "e.wav"),
                                           dialogueAction("COLE_1.CUT", "Weiter.", 0, "\xC4rger\\m\xFC" "de.wav")});
    const ScratchPlan plan = planScratchVoices(d, f.where(), f.mission(), "", synth, noConversion);
    EXPECT_EQ(makeScratchVoices(plan, synth).made, 2);
    for (const char* utf8 : {"Gr\xC3\xBC\xC3\x9F" "e.wav", "\xC3\x84rger/m\xC3\xBC" "de.wav"}) {
        ASSERT_TRUE(f.game.exists("missions/Ford/" + fileNameOfUtf8(utf8))) << utf8;
        const std::string made = f.file(fileNameOfUtf8(utf8));
        EXPECT_TRUE(readWav(made, made.size()).scratch()) << utf8;
    }
    // Counts the top level alone: the file of the first line and the folder of the second, so no
    // copy under a wrongly spelled name lies beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.mission()), {}), 2);
    // The next run finds them under those names.
    EXPECT_EQ(planScratchVoices(d, f.where(), f.mission(), "", synth, noConversion).toSpeak(), 0);
}

// The failures name the sound as its letters read, for the command line and the window alike.
TEST(ScratchVoices, AFailureNamesTheSoundInUtf8)
{
    ScratchFolder f;
    CountingSynthesizer synth;
    const BriefingDocument d = documentOf({dialogueAction("COLE_1.CUT", "Raus.", 0, "..\\Gr\xFC\xDF" "e.wav"),
                                           dialogueAction("COLE_1.CUT", "unspeakable", 0, "\xC4rger.wav")});
    const ScratchOutcome outcome =
        makeScratchVoices(planScratchVoices(d, f.where(), f.mission(), "", synth, noConversion), synth);
    // The bytes FC, DF and C4 have become their UTF-8 pairs, while the backslash of the name stays
    // as it was.
    EXPECT_EQ(outcome.failures,
              (std::vector<std::string>{"The sound name \"..\\Gr\xC3\xBC\xC3\x9F" "e.wav\" names a file outside the "
                                        "mission folder; no scratch voice was made for it.",
                                        "The line of \xC3\x84rger.wav could not be spoken in the voice en+cole."}));
}
