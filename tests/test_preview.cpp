// The preview's reading of the compiled briefing: the steps of a known script, damaged lines
// that become problems while the rest plays on, the timing of holds and sounds, the sound and
// face lookups, the WAV header, and the timeline's text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "compile/missionfolder.h"
#include "platform/cp1252.h"
#include "platform/filenames.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "preview/briefingpreview.h"
#include "preview/timeline.h"
#include "preview/wavlength.h"
#include "projectfile/projectfile.h"
#include "support/casename.h"
#include "support/samples.h"
#include "support/tempfolder.h"

using namespace veltrin;
using veltrin::testing::TempFolder;
using veltrin::testing::dialogueAction;
using veltrin::testing::documentOf;
using veltrin::testing::objectiveAction;
using veltrin::testing::waitAction;
using ::testing::HasSubstr;

namespace {

// WAV files hold their numbers with the lowest byte first, whatever the machine's own order:
// 22050, 0x5622, gives 22 56 00 00. The braces build the string from single characters, so zero
// bytes stay in it.
std::string le32(std::uint32_t v)
{
    return {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}
std::string le16(std::uint16_t v) { return {char(v & 0xff), char(v >> 8)}; }

// Builds one RIFF chunk. The size counts the body alone, while a body of odd length gets a zero
// byte after it that the size leaves out: "odd" has size 3 and the whole chunk takes 12 bytes.
std::string chunk(const std::string& id, const std::string& body)
{
    return id + le32(static_cast<std::uint32_t>(body.size())) + body +
           (body.size() % 2 ? std::string(1, '\0') : "");
}

// Builds the 16-byte PCM format chunk. The byte rate is passed in and not worked out from the
// other values, so that a test can write 0 there and see what the reader falls back on.
std::string fmtChunk(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits,
                     std::uint32_t byteRate)
{
    return chunk("fmt ", le16(1) + le16(channels) + le32(rate) + le32(byteRate) +
                             le16(static_cast<std::uint16_t>(channels * bits / 8)) + le16(bits));
}

// The size field counts the four letters "WAVE" and the chunks, but not "RIFF" or itself. The
// chunks therefore start at byte 12, which the WAV cases rely on when they patch or cut the bytes.
std::string riff(const std::string& chunks)
{
    return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// Whole milliseconds, as the preview counts its times.
Milliseconds ms(double seconds) { return static_cast<Milliseconds>(std::llround(seconds * 1000)); }

// 8000 Hz, mono, 8 bit: 8000 bytes a second.
std::string wavOf(double seconds)
{
    // 0x80 is silence in unsigned 8-bit samples. 1.5 seconds make 12000 bytes of data behind a
    // header of 44.
    const std::string data(static_cast<std::size_t>(seconds * 8000), '\x80');
    return riff(fmtChunk(8000, 1, 8, 8000) + chunk("data", data));
}

// With no folder to search no sound is found, so each WAIT without a number falls back on the
// reading time.
const SoundFolders NoFolders{{}};

// The four actions whose compiled files the compilers' own tests know line by line.
BriefingDocument bridgeBriefing()
{
    // The arguments are the cut, the text, the slot and the sound. The first dialogue has no sound
    // and so compiles to five lines, the second has one and compiles to six; with two for the
    // objective and one for the wait that is 14.
    return documentOf({dialogueAction("parker_1.cut", "Move out.", 1, ""),
                       objectiveAction("Take the bridge", 120, 64, ColorYellow,
                                       "Hold the bridge until dawn."),
                       waitAction(5), dialogueAction("ANNIE1.cut", "Copy that.", 2, "radio1.wav")});
}

// Must stay in step with bridgeBriefing(), because one test expects both to give the same steps.
// The last two numbers of OBJECTIVE are table entries, first the text (1) and then the caption
// (2).
const std::string BridgeScript =
    "SELECTSLOT 1\r\nSHOWFACE parker_1.cut 1\r\nTALKFACE 1\r\nTEXT 0\r\nWAIT\r\n"
    "OBJECTIVE 0 120 64 MUI_Brief_Blip_ObjectiveYellow.mdl 1 2\r\nSHOWOBJ 0\r\nWAIT 5\r\n"
    "SELECTSLOT 2\r\nSHOWFACE ANNIE1.cut 1\r\nTALKFACE 2\r\nTEXT 3\r\nSOUND radio1.wav\r\nWAIT\r\n\r\n";
const std::string BridgeTable =
    "0\tMove out.\r\n1\tHold the bridge until dawn.\r\n2\tTake the bridge\r\n3\tCopy that.\r\n\r\n";

struct ExpectedStep {
    StepKind kind;
    int line;
    // Counted from 0, while the timeline's text shows it from 1.
    int action;
    // Below 0 the slot is not compared.
    int slot;
    std::string name;  // the cut, the sound or the speaker's cut
    std::string text;
    // In seconds, like hold; the test turns both into milliseconds.
    double start;
    double hold;
};

TEST(PreviewReader, TheBridgeBriefingGivesItsStepsInOrder)
{
    // "Move out." has 9 characters, 0.6 s of reading, which the shortest reading time raises to 2
    // s. The objective therefore starts at 2, the wait of 5 ends at 7, and the second line's 2 s
    // bring the total to 9.
    const std::vector<ExpectedStep> expected{
        {StepKind::SelectSlot, 1, 0, 1, "", "", 0, 0},
        {StepKind::ShowFace, 2, 0, 1, "parker_1.cut", "", 0, 0},
        {StepKind::TalkFace, 3, 0, 1, "", "", 0, 0},
        {StepKind::Text, 4, 0, 1, "parker_1.cut", "Move out.", 0, 0},
        {StepKind::WaitForLine, 5, 0, -1, "", "", 0, 2},
        {StepKind::Objective, 6, 1, -1, "", "Hold the bridge until dawn.", 2, 0},
        {StepKind::ShowObjective, 7, 1, -1, "", "Hold the bridge until dawn.", 2, 0},
        {StepKind::Wait, 8, 2, -1, "", "", 2, 5},
        {StepKind::SelectSlot, 9, 3, 2, "", "", 7, 0},
        {StepKind::ShowFace, 10, 3, 2, "ANNIE1.cut", "", 7, 0},
        {StepKind::TalkFace, 11, 3, 2, "", "", 7, 0},
        {StepKind::Text, 12, 3, 2, "ANNIE1.cut", "Copy that.", 7, 0},
        {StepKind::Sound, 13, 3, -1, "radio1.wav", "", 7, 0},
        {StepKind::WaitForLine, 14, 3, -1, "", "", 7, 2},
    };
    const BriefingPreview compiled = previewBriefing(bridgeBriefing(), NoFolders);
    const BriefingPreview read = previewFiles(BridgeScript, BridgeTable, NoFolders);
    // Goes through pointers, so that no preview is copied and the address tells which of the two
    // this is.
    for (const BriefingPreview* preview : {&compiled, &read}) {
        const bool fromDocument = preview == &compiled;
        ASSERT_EQ(preview->steps.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i) + (fromDocument ? " compiled" : " read"));
            const PreviewStep& s = preview->steps[i];
            const ExpectedStep& e = expected[i];
            EXPECT_EQ(s.kind, e.kind) << s.problem;
            EXPECT_EQ(s.line, e.line);
            // Plain files do not say which action a line came from, so every step read from them
            // has -1.
            EXPECT_EQ(s.action, fromDocument ? e.action : -1);
            if (e.slot >= 0) {
                EXPECT_EQ(s.slot, e.slot);
            }
            EXPECT_EQ(s.name, e.name);
            EXPECT_EQ(s.text, e.text);
            EXPECT_EQ(s.start, ms(e.start));
            EXPECT_EQ(s.hold, ms(e.hold));
        }
        // The SHOWOBJ line holds nothing but a number. Caption, colour and place have to be
        // carried over from the OBJECTIVE line with the same number.
        const PreviewStep& shown = preview->steps[6];
        EXPECT_EQ(shown.number, 0);
        EXPECT_EQ(shown.caption, "Take the bridge");
        EXPECT_EQ(shown.color, ColorYellow);
        EXPECT_EQ(shown.x, 120);
        EXPECT_EQ(shown.y, 64);
        EXPECT_EQ(preview->steps[9].face, 1);
        // A missing sound is a note on its step and not a problem, which is why the count below is
        // still 0.
        EXPECT_THAT(preview->steps[12].note, HasSubstr("not found"));
        EXPECT_EQ(preview->total, ms(9));
        EXPECT_EQ(preview->problemCount(), 0);
    }
}

// Every action's lines name it, also where a field with a line break in it adds lines to the
// script or the table, and where a kind or colour compiles to fewer lines.
TEST(PreviewReader, StepsNameTheActionTheyCameFrom)
{
    BriefingAction unknownKind = waitAction(1);
    // A kind the compiler has no lines for. Action 2 therefore appears in neither list below, and
    // the actions after it must still keep their own numbers.
    unknownKind.Flavor = 7;
    const BriefingDocument d = documentOf({
        dialogueAction("a\r\nb", "one", 0, "s\r\nt.wav"),
        objectiveAction("no colour", 1, 2, 5, "text"),
        unknownKind,
        waitAction(1),
        dialogueAction("FROST_1.CUT", "two\r\nlines", 1, ""),
        objectiveAction("Hold", 3, 4, ColorRed, "Line\r\nbreak"),
    });
    const BriefingPreview p = previewBriefing(d, NoFolders);
    std::vector<int> scriptActions;
    std::vector<int> tableActions;
    // Steps from the table are here the lines that continue an entry, one for each line break in a
    // text, so they are kept apart from the script's steps.
    for (const PreviewStep& s : p.steps)
        (s.fromTable ? tableActions : scriptActions).push_back(s.action);
    // Action 0 has eight lines: the six of a dialogue with a sound, and one more for each of the
    // breaks in its cut and its sound. Action 1, whose colour is 5, gives one line where action 5
    // gives two.
    EXPECT_EQ(scriptActions, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 4, 4, 4, 4, 4, 5, 5}));
    EXPECT_EQ(tableActions, (std::vector<int>{4, 5}));
}

struct DamageCase {
    const char* what;
    std::string script;  // the damaged line (followed by "WAIT 5" when it is in the script)
    std::string table;
    // Counted from 1 within the script or the table, whichever inTable names.
    int problemLine;
    bool inTable;
    // A part of the message is enough.
    const char* problem;
};

class DamagedFiles : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFiles, BecomeAProblemStepAndTheRestPlaysOn)
{
    const DamageCase& c = GetParam();
    // The empty line that closes a script is added here, so an empty line inside a case, such as
    // the one after "SELECTSLOT 0", comes before WAIT 5 and is a problem.
    const BriefingPreview p = previewFiles(c.script + "\r\nWAIT 5\r\n\r\n", c.table, NoFolders);
    ASSERT_EQ(p.problemCount(), 1) << formatTimeline(p);
    // The ASSERT above has made sure there is exactly one, so the result can be used without
    // comparing it with end().
    const auto problem = std::find_if(p.steps.begin(), p.steps.end(), [](const PreviewStep& s) {
        return s.kind == StepKind::Problem;
    });
    EXPECT_EQ(problem->line, c.problemLine);
    EXPECT_EQ(problem->fromTable, c.inTable);
    EXPECT_THAT(problem->problem, HasSubstr(c.problem));
    EXPECT_EQ(problem->hold, 0);
    ASSERT_FALSE(p.steps.empty());
    EXPECT_EQ(p.steps.back().kind, StepKind::Wait);
    // The line after the damaged one must be read as if nothing had happened, and a problem itself
    // takes no time.
    EXPECT_EQ(p.steps.back().hold, ms(5));
    EXPECT_EQ(p.total - p.steps.back().start, ms(5));
}

const std::string Entries = "0\tText\r\n1\tCaption\r\n\r\n";

// Each case breaks one rule of the format. Parts are separated by a single blank, so two blanks
// make an empty part: the "objective blank" line has seven parts where six are expected. Keywords
// count in capitals alone, and the binary case gives its length because it starts with a NUL. The
// table cases come with a script line that is in order, so that the count of problems stays at
// one.
INSTANTIATE_TEST_SUITE_P(
    Reader, DamagedFiles,
    ::testing::Values(
        DamageCase{"unknown", "JUMP 3", Entries, 1, false, "does not know"},
        DamageCase{"lowercase", "wait 5", Entries, 1, false, "does not know"},
        DamageCase{"empty", "SELECTSLOT 0\r\n", Entries, 2, false, "empty line"},
        DamageCase{"binary", std::string("\0\xff\x01", 3), Entries, 1, false, "does not know"},
        DamageCase{"text without entry", "TEXT 7", Entries, 1, false, "no entry 7"},
        DamageCase{"text without number", "TEXT zero", Entries, 1, false, "without its number"},
        DamageCase{"huge text number", "TEXT 99999999999999999999", Entries, 1, false, "number"},
        DamageCase{"show without objective", "SHOWOBJ 2", Entries, 1, false, "objective 2 has no"},
        DamageCase{"objective short", "OBJECTIVE 0 1 2 MUI_Brief_Blip_ObjectiveRed.mdl 0", Entries,
                   1, false, "six parts"},
        DamageCase{"objective blank", "OBJECTIVE 0 1 2  MUI_Brief_Blip_ObjectiveRed.mdl 0 1",
                   Entries, 1, false, "six parts"},
        DamageCase{"objective letters", "OBJECTIVE 0 x 2 MUI_Brief_Blip_ObjectiveRed.mdl 0 1",
                   Entries, 1, false, "no number"},
        DamageCase{"objective entry", "OBJECTIVE 0 1 2 MUI_Brief_Blip_ObjectiveRed.mdl 0 9",
                   Entries, 1, false, "no entry 9"},
        DamageCase{"slot 3", "SELECTSLOT 3", Entries, 1, false, "slot"},
        DamageCase{"talk -1", "TALKFACE -1", Entries, 1, false, "slot"},
        DamageCase{"slot missing", "SELECTSLOT", Entries, 1, false, "slot"},
        DamageCase{"face without number", "SHOWFACE PARKER_1.CUT", Entries, 1, false, "number"},
        DamageCase{"sound without name", "SOUND ", Entries, 1, false, "does not know"},
        DamageCase{"wait words", "WAIT five", Entries, 1, false, "seconds"},
        DamageCase{"wait two blanks", "WAIT  5", Entries, 1, false, "seconds"},
        DamageCase{"wait plus", "WAIT +5", Entries, 1, false, "seconds"},
        DamageCase{"table line without number", "TEXT 0", "0\tFirst\r\nsecond\r\n\r\n", 2, true,
                   "line break in entry 0"},
        DamageCase{"table starts without number", "SELECTSLOT 0", "oops\r\n\r\n", 1, true,
                   "without a number"},
        DamageCase{"table number twice", "TEXT 0", "0\tA\r\n0\tB\r\n\r\n", 2, true, "again"}),
    veltrin::testing::byWhat);

TEST(PreviewReader, AContinuedEntryShowsWholeAndTheFirstNumberCounts)
{
    const BriefingPreview p = previewFiles("TEXT 0\r\nTEXT 1\r\n\r\n",
                                           "0\tFirst\r\nsecond\r\n1\tA\r\n1\tB\r\n\r\n", NoFolders);
    ASSERT_EQ(p.steps.size(), 4u);
    EXPECT_EQ(p.steps[2].text, "First\r\nsecond");
    EXPECT_EQ(p.steps[3].text, "A");
}

// An entry over several lines reads the same whatever ends the table's lines, each line after
// its first is a problem of the entry's, and the entries around it keep their own texts.
struct ContinuedCase {
    const char* what;
    std::string table;  // entry 0, after entry 1
    std::string entry;  // entry 0 as the preview shows it
};

class ContinuedEntries : public ::testing::TestWithParam<ContinuedCase> {};

TEST_P(ContinuedEntries, JoinTheirLinesWithCrLf)
{
    const ContinuedCase& c = GetParam();
    // The entry under test stands between two others, so that text leaking into a neighbour would
    // show. The last table line has no line end at all.
    const BriefingPreview p =
        previewFiles("TEXT 1\r\nTEXT 0\r\nTEXT 2\r\n\r\n", "1\tbefore\r\n" + c.table + "2\tafter", NoFolders);
    std::vector<std::string> texts;
    std::vector<int> continuations;
    for (const PreviewStep& s : p.steps) {
        // Sorts the steps into shown texts and continuation problems. Anything else, such as a
        // number missed or an entry not found, fails the test at once.
        if (s.kind == StepKind::Text)
            texts.emplace_back(s.text);
        else if (s.fromTable && s.problem == "a line without a number, read as a line break in entry 0")
            continuations.push_back(s.line);
        else
            ADD_FAILURE() << "table line " << s.line << ": " << s.problem;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"before", c.entry, "after"}));
    std::vector<int> lines(static_cast<std::size_t>(std::count(c.entry.begin(), c.entry.end(), '\n')));
    std::iota(lines.begin(), lines.end(), 3);
    EXPECT_EQ(continuations, lines);
}

// One CR at most belongs to a line's end. With CR CR LF the first CR stays part of the text, so it
// is seen in the joined entry before the added CR LF.
INSTANTIATE_TEST_SUITE_P(
    Reader, ContinuedEntries,
    ::testing::Values(
        ContinuedCase{"CR LF", "0\tone\r\ntwo\r\nthree\r\n", "one\r\ntwo\r\nthree"},
        ContinuedCase{"LF", "0\tone\ntwo\nthree\n", "one\r\ntwo\r\nthree"},
        ContinuedCase{"CR LF then LF", "0\tone\r\ntwo\nthree\r\n", "one\r\ntwo\r\nthree"},
        ContinuedCase{"LF then CR LF", "0\tone\ntwo\r\nthree\n", "one\r\ntwo\r\nthree"},
        ContinuedCase{"a CR before the CR LF", "0\tone\r\r\ntwo\r\n", "one\r\r\ntwo"},
        ContinuedCase{"an empty first line", "0\t\r\ntwo\r\n", "\r\ntwo"},
        ContinuedCase{"an empty line within", "0\tone\r\n\r\nthree\n", "one\r\n\r\nthree"},
        ContinuedCase{"one line", "0\tone\n", "one"}),
    veltrin::testing::byWhat);

// The steps' texts belong to the preview: its copies keep them when it is gone, and none of them
// points into the bytes it was read from.
TEST(PreviewReader, ACopyKeepsItsTextsWhenTheOriginalAndItsFilesAreGone)
{
    // The files are there so that the steps' paths, lengths and hold reasons are filled in too,
    // and not just the texts from the script and the table.
    TempFolder mission;
    mission.write("long.wav", wavOf(4));
    mission.write("PARKER_1.png", "png");
    const SoundFolders where{{mission.str()}};
    std::string script =
        "SELECTSLOT 0\r\nSHOWFACE PARKER_1.CUT 1\r\nTALKFACE 0\r\nTEXT 0\r\nSOUND long.wav\r\nWAIT\r\n"
        "OBJECTIVE 1 2 3 MUI_Brief_Blip_ObjectiveRed.mdl 1 2\r\nSHOWOBJ 1\r\nTEXT 9\r\n"
        "SOUND long.wav\r\nWAIT 1\r\n\r\n";
    // Mixes CR LF and LF and has three lines without a number. Entries 0 and 2 are thus joined
    // from several lines, and such a text lies nowhere in the input in its final form.
    std::string table = "0\tFirst\r\nsecond\nthird\r\n1\tText\r\n2\tCaption\r\nstray\r\n\r\n";
    // Everything a step shows, as bytes of its own.
    const auto everyText = [](const BriefingPreview& p) {
        // The list holds views, so each one is copied into a string here. Without that the result
        // would go away with the preview it was taken from.
        std::vector<std::string> texts;
        for (const PreviewStep& s : p.steps)
            for (const std::string_view t :
                 {s.source, s.name, s.text, s.caption, s.file, s.holdReason, s.problem, s.note})
                texts.emplace_back(t);
        return texts;
    };

    // Kept on the heap so that it can be destroyed while its copies live on.
    auto original = std::make_unique<BriefingPreview>(previewFiles(script, table, where));
    // Overwrites the bytes before letting them go. A step that still pointed into them would then
    // show x's, where freed memory might by chance still hold the right text.
    std::fill(script.begin(), script.end(), 'x');
    std::fill(table.begin(), table.end(), 'x');
    script = table = std::string();
    const std::string timeline = formatTimeline(*original);
    // Taken after the inputs are overwritten, so comparing the copies with this would not show a
    // view into them. The literal texts checked at the end do.
    const std::vector<std::string> texts = everyText(*original);
    BriefingPreview copied(*original);
    BriefingPreview assigned;
    assigned = *original;
    // The move comes last, since nothing can be expected of the source after it.
    const BriefingPreview moved(std::move(*original));
    original.reset();

    for (const BriefingPreview* p : std::vector<const BriefingPreview*>{&copied, &assigned, &moved}) {
        EXPECT_EQ(formatTimeline(*p), timeline);
        EXPECT_EQ(everyText(*p), texts);
    }
    const std::vector<PreviewStep>& s = copied.steps;
    // Three problems from the table and then the script's 11 lines, so script line n is step n +
    // 2.
    ASSERT_EQ(s.size(), 14u) << timeline;
    EXPECT_EQ(s[1].problem, "a line without a number, read as a line break in entry 0");
    EXPECT_EQ(s[4].file, mission.file("PARKER_1.png"));
    EXPECT_EQ(s[6].text, "First\r\nsecond\r\nthird");
    EXPECT_EQ(s[6].name, "PARKER_1.CUT");
    EXPECT_EQ(s[7].file, mission.file("long.wav"));
    EXPECT_EQ(s[8].holdReason, "the length of long.wav");
    EXPECT_EQ(s[10].caption, "Caption\r\nstray");
    EXPECT_EQ(s[10].text, "Text");
    EXPECT_EQ(s[11].problem, "no entry 9 in the string table");
    // The sound lasts 4 s and the WAIT after it 1 s, which leaves 3.
    EXPECT_EQ(s[12].note, "the sound runs 3.0 s past the end of its line");
}

TEST(PreviewReader, ReadsLineFeedsAndAFileWithoutItsClosingLine)
{
    // Bare line feeds, a last line with no end and no closing empty line must all read without a
    // problem step.
    const BriefingPreview p = previewFiles("TEXT 0\nWAIT 3", "0\tHi", NoFolders);
    ASSERT_EQ(p.steps.size(), 2u);
    EXPECT_EQ(p.steps[0].text, "Hi");
    EXPECT_EQ(p.total, ms(3));
}

TEST(PreviewReader, AFaceNameMayHoldBlanksAndAnUnknownModelStillShows)
{
    // The number is what follows the last blank and the name is all that comes before it, so "my
    // face.cut 4" is face 4. With two blanks and a 0 the name is empty, which is allowed.
    const BriefingPreview p =
        previewFiles("SELECTSLOT 2\r\nSHOWFACE my face.cut 4\r\nSHOWFACE  0\r\n"
                     "OBJECTIVE 3 9 8 Other.mdl 0 1\r\nSHOWOBJ 3\r\n\r\n",
                     Entries, NoFolders);
    ASSERT_EQ(p.problemCount(), 0) << formatTimeline(p);
    EXPECT_EQ(p.steps[1].name, "my face.cut");
    EXPECT_EQ(p.steps[1].face, 4);
    // The slot comes from the SELECTSLOT line before, as SHOWFACE does not name one.
    EXPECT_EQ(p.steps[1].slot, 2);
    EXPECT_EQ(p.steps[2].name, "");
    // The colour is taken from the model's name. For a name that gives none the objective still
    // shows, with a note on its OBJECTIVE line.
    EXPECT_EQ(p.steps[4].color, UnknownColor);
    EXPECT_EQ(p.steps[4].caption, "Caption");
    EXPECT_THAT(p.steps[3].note, HasSubstr("model"));
}

// Timing: what each hold lasts, and so when each step starts.
class PreviewTiming : public ::testing::Test {
protected:
    // Declared before where, which is built from their paths: members are set up in the order they
    // are declared.
    TempFolder mission, program;
    SoundFolders where{{mission.str(), program.str()}};
};

TEST_F(PreviewTiming, HoldsAndStartTimes)
{
    mission.write("one_and_a_half.wav", wavOf(1.5));
    program.write("three.wav", wavOf(3));
    // Has the right ending but not the contents of a WAV, so the file is found and its length is
    // not.
    mission.write("not_a_wav.wav", "ID3 this is an mp3 in disguise");
    const std::string ten(10, 'x');
    const std::string hundred(100, 'y');
    // One action for each way a hold can come about. Every action gives exactly one hold, which is
    // why the loop below can compare a hold's index with its action.
    const BriefingDocument d = documentOf({
        dialogueAction("PARKER_1.CUT", hundred, 0, "one_and_a_half.wav"),  // the sound's length
        dialogueAction("PARKER_1.CUT", ten, 0, "missing.wav"),             // no file: reading time, 2 s
        dialogueAction("PARKER_1.CUT", hundred, 0, "not_a_wav.wav"),       // no WAV: reading time
        dialogueAction("PARKER_1.CUT", ten, 0, "three.wav"),               // from the program folder
        dialogueAction("THOMAS_1.CUT", hundred, 1, ""),                    // 100 / 15 s
        waitAction(5),
        waitAction(0),
        waitAction(-3),
        dialogueAction("THOMAS_1.CUT", ten, 1, ""),
    });
    struct Hold {
        double start, hold;
        const char* reason;
    };
    // 100 characters read in 6.67 s: the tenth the timeline shows, 6.7 s.
    const std::vector<Hold> expected{
        {0, 1.5, "the length of one_and_a_half.wav"},
        {1.5, 2, "reading time of 10 characters"},
        {3.5, 6.7, "reading time of 100 characters"},
        {10.2, 3, "the length of three.wav"},
        {13.2, 6.7, "reading time of 100 characters"},
        {19.9, 5, ""},
        {24.9, 0, ""},
        {24.9, 0, ""},
        {24.9, 2, "reading time of 10 characters"},
    };
    const BriefingPreview p = previewBriefing(d, where);
    std::vector<const PreviewStep*> holds;
    for (const PreviewStep& s : p.steps)
        if (s.kind == StepKind::WaitForLine || s.kind == StepKind::Wait)
            holds.push_back(&s);
    ASSERT_EQ(holds.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("hold " + std::to_string(i));
        EXPECT_EQ(holds[i]->start, ms(expected[i].start));
        EXPECT_EQ(holds[i]->hold, ms(expected[i].hold));
        EXPECT_EQ(holds[i]->holdReason, expected[i].reason);
        EXPECT_EQ(holds[i]->action, static_cast<int>(i));
    }
    EXPECT_EQ(p.total, ms(26.9));

    std::vector<const PreviewStep*> sounds;
    for (const PreviewStep& s : p.steps)
        if (s.kind == StepKind::Sound)
            sounds.push_back(&s);
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[0]->file, mission.file("one_and_a_half.wav"));
    EXPECT_EQ(sounds[0]->soundLength, ms(1.5));
    EXPECT_EQ(sounds[0]->note, "");
    EXPECT_EQ(sounds[1]->file, "");
    EXPECT_THAT(sounds[1]->note, HasSubstr("not found"));
    // A file that cannot be read as a WAV keeps its path, unlike one that is missing, so the two
    // are told apart by more than the note.
    EXPECT_EQ(sounds[2]->file, mission.file("not_a_wav.wav"));
    EXPECT_THAT(sounds[2]->note, HasSubstr("not a readable WAV"));
    EXPECT_EQ(sounds[3]->file, program.file("three.wav"));
}

TEST_F(PreviewTiming, ASoundThatRunsOnPastItsLineIsANote)
{
    mission.write("long.wav", wavOf(4));
    // Four sounds of 4 s, each before a different end: a shorter wait, a WAIT that holds for the
    // sound, a wait just as long, and the end of the script.
    const BriefingPreview p = previewFiles(
        "SOUND long.wav\r\nWAIT 1\r\nSOUND long.wav\r\nWAIT\r\nSOUND long.wav\r\nWAIT 4\r\n"
        "SOUND long.wav\r\n\r\n",
        "", where);
    ASSERT_EQ(p.steps.size(), 7u);
    EXPECT_EQ(p.steps[0].note, "the sound runs 3.0 s past the end of its line");
    EXPECT_EQ(p.steps[2].note, "");  // its WAIT holds for it
    EXPECT_EQ(p.steps[4].note, "");  // the wait lasts exactly as long
    EXPECT_EQ(p.steps[6].note, "the sound runs 4.0 s past the end of the briefing");
    // 1 + 4 + 4: the last sound has no hold after it and adds nothing to the total.
    EXPECT_EQ(p.total, ms(9));
}

// What the timeline shows adds up: each hold and each start time is shown to the tenth, so the
// holds are counted in those tenths, and the total is the sum of the holds shown.
TEST_F(PreviewTiming, TheHoldsShownAddUpToTheTimesAndTheTotal)
{
    // Ten lines of 31 characters, each read in 2.07 s, shown as 2.1 s.
    const BriefingAction l = dialogueAction("PARKER_1.CUT", std::string(31, 'x'), 0, "");
    const BriefingPreview p = previewBriefing(documentOf({l, l, l, l, l, l, l, l, l, l}), where);
    const std::string timeline = formatTimeline(p);
    // Ten holds of 2.1 s make 21.0. Adding up the exact 2.07 s would give 20.7, which does not
    // match the ten figures shown.
    EXPECT_THAT(timeline, HasSubstr("\ntotal 0:21.0\n"));
    EXPECT_THAT(timeline, HasSubstr("0:18.9 action 10 line 50 WAIT holds 2.1 s"));
    std::size_t shown = 0;
    // Moves one character on after each match, so that the same one is not found again.
    for (std::size_t at = 0; (at = timeline.find("holds 2.1 s", at)) != std::string::npos; ++at)
        ++shown;
    EXPECT_EQ(shown, 10u);

    // Two sounds in one line: its WAIT holds for the second (0.96 s, shown 1.0 s), and the first
    // (2.04 s, shown 2.0 s) runs on by the difference of the two figures shown.
    mission.write("first.wav", wavOf(2.04));
    mission.write("second.wav", wavOf(0.96));
    const BriefingPreview two =
        previewFiles("SOUND first.wav\r\nSOUND second.wav\r\nWAIT\r\n\r\n", "", where);
    ASSERT_EQ(two.steps.size(), 3u);
    // The length is already rounded to the tenth when it is stored.
    EXPECT_EQ(two.steps[0].soundLength, ms(2));
    EXPECT_EQ(two.steps[2].hold, ms(1));
    // 2.0 - 1.0. The exact lengths differ by 1.08 s, which would be shown as 1.1 and not agree
    // with the two figures.
    EXPECT_EQ(two.steps[0].note, "the sound runs 1.0 s past the end of its line");
    EXPECT_EQ(two.total, ms(1));
}

TEST(Timeline, ReadingTimeIsFifteenCharactersASecondToTheTenth)
{
    // 30 characters take exactly the 2 s below which no text goes. 31 give 2.07 and 32 give 2.13,
    // both shown as 2.1, and 3600 show that there is no upper limit at four minutes.
    const std::vector<std::pair<std::size_t, double>> cases{
        {0, 2}, {30, 2}, {31, 2.1}, {32, 2.1}, {33, 2.2}, {100, 6.7}, {101, 6.7}, {3600, 240}};
    for (const auto& [characters, seconds] : cases)
        EXPECT_EQ(readingTime(std::string(characters, 'x')), ms(seconds)) << characters;
    // A line break, CR LF, is one character.
    EXPECT_EQ(readingTime(std::string(15, 'x') + "\r\n" + std::string(15, 'x')), ms(2.1));
}

TEST_F(PreviewTiming, TheMissionFolderComesFirstAndNamesStayInsideTheFolders)
{
    mission.write("both.wav", wavOf(1));
    program.write("both.wav", wavOf(2));
    mission.write("sub/inner.wav", wavOf(1));
    // Lies in the program folder alone, and the search below is given just the mission folder, so
    // finding it would mean that a name had led out of there.
    program.write("outside.wav", wavOf(1));
    EXPECT_EQ(findSound("both.wav", where).path, mission.file("both.wav"));
    // Either slash names the sub-folder; the path found uses the system's own separator.
    const auto normal = [](const std::string& path) {
        return std::filesystem::path(path).lexically_normal();
    };
    EXPECT_EQ(normal(findSound("sub\\inner.wav", where).path), normal(mission.file("sub/inner.wav")));
    EXPECT_EQ(normal(findSound("sub/inner.wav", where).path), normal(mission.file("sub/inner.wav")));
    // A path with "..", an absolute path, a folder, the empty name and ".." itself must each give
    // an empty path.
    for (const std::string& name :
         {"../" + program.path().filename().string() + "/outside.wav", program.file("outside.wav"),
          std::string("sub"), std::string(""), std::string("..")})
        EXPECT_EQ(findSound(name, SoundFolders{{mission.str()}}).path, "") << name;
}

TEST_F(PreviewTiming, NamesAreFoundAsTheGamesFileSystemFindsThemLetterCaseAsideAndEitherSlash)
{
    // Longer than the 2 s that the text "Hi." gets as its reading time, so the total at the end
    // shows which of the two was used.
    mission.write("sounds/v1.wav", wavOf(3.7));
    mission.write("Sample_Parker01.wav", wavOf(1));
    program.write("Deep/Inner/Cole.wav", wavOf(2));
    const struct {
        const char* name;
        std::string found;
    } cases[] = {
        {"sounds/v1.wav", mission.file("sounds/v1.wav")},
        {"Sounds\\V1.WAV", mission.file("sounds/v1.wav")},
        {"SOUNDS/v1.Wav", mission.file("sounds/v1.wav")},
        {"sample_parker01.wav", mission.file("Sample_Parker01.wav")},
        {"deep\\inner\\COLE.WAV", program.file("Deep/Inner/Cole.wav")},
        {"sounds/v2.wav", ""},
        {"sounds", ""},  // a folder is no sound
        // Windows drops the dots and blanks that end a file name, so the game opens the file
        // without them.
        {"sample_parker01.wav ", mission.file("Sample_Parker01.wav")},
        {"sounds\\v1.wav.", mission.file("sounds/v1.wav")},
        {"Sounds/V1.WAV . .", mission.file("sounds/v1.wav")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings both paths to one form before comparing them. An empty path, meaning nothing
        // found, stays empty.
        const auto normal = [](const std::string& path) {
            std::string p = path.empty() ? path : std::filesystem::path(path).lexically_normal().string();
#ifdef _WIN32
            // Windows opens the file under any letter case and gives the path as it was asked.
            for (char& ch : p)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
#endif
            return p;
        };
        EXPECT_EQ(normal(findSound(c.name, where).path), normal(c.found));
        // locateFile has to give the same file as findSound, so each name is tried with both.
        EXPECT_EQ(normal(locateFile(c.name, where)), normal(c.found));
    }
    // The file's own length times the line, not the reading time of its text.
    const BriefingPreview p =
        previewBriefing(documentOf({dialogueAction("PARKER_1.CUT", "Hi.", 0, "Sounds\\V1.WAV")}), where);
    EXPECT_EQ(p.total, 3700);
    // The timeline is cut from its last "total" on, which leaves the closing line alone.
    EXPECT_EQ(formatTimeline(p).substr(formatTimeline(p).rfind("total")), "total 0:03.7\n");
}

#ifndef _WIN32
// Three names that differ in letter case only: a folder on Windows holds one of them at most.
TEST_F(PreviewTiming, ANameInTheFoldersOwnCaseIsPreferredAndAnyOtherIsTakenInByteOrder)
{
    // Each file has its own length, so the seconds tell which one was opened.
    mission.write("radio.wav", wavOf(1));
    mission.write("RADIO.WAV", wavOf(2));
    mission.write("Radio.wav", wavOf(3));
    EXPECT_DOUBLE_EQ(*findSound("Radio.wav", where).seconds, 3);
    // No file has this spelling, so the order of the bytes decides. Capitals come before small
    // letters there, which puts "RADIO.WAV" before "Radio.wav" and "radio.wav".
    EXPECT_DOUBLE_EQ(*findSound("radio.WAV", where).seconds, 2);  // "RADIO.WAV" sorts first
}
#endif

// Folders scripted as a table of files, kept as a POSIX system keeps them: two names that differ
// in letter case alone are two files. Paths are joined with the system's separator, as the lookup
// joins them.
class ScriptedFiles final : public PreviewFileSystem {
public:
    // A file below `folder`, the parts of its name (in the core's bytes) separated by '/'.
    void add(const std::string& folder, const std::string& name, std::string bytes)
    {
        // Walks the name part by part and lists each part in the folder above it, so that a lookup
        // can find its way down through names(). For "Deep/a.wav" in "mission", "Deep" is listed
        // under mission and "a.wav" under mission's Deep. The last part finds no slash, which ends
        // the loop with path at the file itself.
        std::string path = folder;
        for (std::size_t start = 0, slash = 0; slash != std::string::npos; start = slash + 1) {
            slash = name.find('/', start);
            const std::string part = name.substr(start, slash - start);
            entries_[path].insert(part);
            path = joinPath(path, part);
        }
        files_[path] = std::move(bytes);
    }

    // Where such a file lies.
    static std::string at(const std::string& folder, const std::string& name)
    {
        // Joins the parts just as add() does, so the result is equal to the key the file is stored
        // under.
        std::string path = folder;
        for (std::size_t start = 0, slash = 0; slash != std::string::npos; start = slash + 1) {
            slash = name.find('/', start);
            path = joinPath(path, name.substr(start, slash - start));
        }
        return path;
    }

    // Gives at most limit bytes together with the size of the whole file, from which a length can
    // be worked out without the rest. A folder is not in files_ and gives nullopt.
    std::optional<FileHead> head(const std::string& path, std::size_t limit) const override
    {
        const auto file = files_.find(path);
        if (file == files_.end())
            return std::nullopt;
        return FileHead{file->second.substr(0, limit), file->second.size()};
    }

    // The names come sorted by their bytes and without repeats, since they are kept in a set. A
    // path that is no folder gives an empty list.
    std::vector<std::string> names(const std::string& path) const override
    {
        const auto folder = entries_.find(path);
        if (folder == entries_.end())
            return {};
        return {folder->second.begin(), folder->second.end()};
    }

private:
    std::map<std::string, std::string> files_;
    // For each folder's path the names directly in it, sub-folders as well as files. add() keeps
    // this in step with files_.
    std::map<std::string, std::set<std::string>> entries_;
};

// The briefing names its sounds and faces in Windows-1252; the folders hold their names in the
// system's own bytes (fileNameOfUtf8). A letter beyond ASCII in another case, in a file's name or
// in a folder's, is found as the game on Windows finds it, and the name as spelt comes first.
TEST(SoundLookup, LettersBeyondAsciiAreFoundInAnyCaseAndTheNameAsSpeltComesFirst)
{
    ScriptedFiles files;
    const auto add = [&](const std::string& folder, const char* utf8, double seconds) {
        // The names are given in UTF-8 and turned into the system's own bytes, the form in which
        // the folders list them.
        files.add(folder, fileNameOfUtf8(utf8), wavOf(seconds));
    };
    add("mission", "\xC3\xA4rger.wav", 1);                    // ärger.wav
    add("mission", "\xC5\x92uvre/\xC3\x89t\xC3\xA9.wav", 2);  // Œuvre/Été.wav
    add("mission", "\xC3\x96l.wav", 3);                       // Öl.wav
    add("mission", "\xC3\xB6l.wav", 4);                       // öl.wav
    add("program", "\xC5\xBDilina/\xC5\xA0KODA.wav", 5);      // Žilina/ŠKODA.wav
    add("program", "\xC3\xA4rger.wav", 6);                    // behind the mission's own
    files.add("mission", fileNameOfUtf8("\xC3\xA9mile_1.bmp"), "BM");  // émile_1.bmp
    files.add("mission", fileNameOfUtf8("\xC3\x89MILE_1.PNG"), "png");  // ÉMILE_1.PNG
    // The folder names are mere keys here, nothing on the disk is touched. where points at files,
    // which has to outlive it.
    const SoundFolders where{{"mission", "program"}, &files};
    const struct {
        const char* name;  // Windows-1252, as the briefing holds it
        const char* folder;
        const char* found;  // UTF-8; none when null
    } cases[] = {
        {"\xC4rger.wav", "mission", "\xC3\xA4rger.wav"},  // Ä for ä
        {"\xC4RGER.WAV", "mission", "\xC3\xA4rger.wav"},
        // Œ and œ lie where Windows-1252 is no Latin-1
        {"\x9Cuvre\\\xC9t\xE9.wav", "mission", "\xC5\x92uvre/\xC3\x89t\xC3\xA9.wav"},
        {"\x8CUVRE/\xC9T\xC9.WAV", "mission", "\xC5\x92uvre/\xC3\x89t\xC3\xA9.wav"},
        {"\xF6l.wav", "mission", "\xC3\xB6l.wav"},  // as spelt, though Öl.wav sorts before it
        {"\xD6l.wav", "mission", "\xC3\x96l.wav"},
        {"\xD6L.WAV", "mission", "\xC3\x96l.wav"},  // in no one's case: the first in byte order
        {"\x9Eilina/\x9Akoda.wav", "program", "\xC5\xBDilina/\xC5\xA0KODA.wav"},  // ž Ž, š Š
        {"\x9Cuvre/\xC4rger.wav", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Turned into UTF-8 so that the name can be read in a failure message.
        SCOPED_TRACE(cp1252ToUtf8(c.name));
        const std::string found = c.found ? ScriptedFiles::at(c.folder, fileNameOfUtf8(c.found)) : "";
        EXPECT_EQ(locateFile(c.name, where), found);
        EXPECT_EQ(findSound(c.name, where).path, found);
    }
    // A face the same way, ".png" before ".bmp".
    EXPECT_EQ(findFacePicture("\xC9mile_1.cut", where),
              ScriptedFiles::at("mission", fileNameOfUtf8("\xC3\x89MILE_1.PNG")));
}

// The same on the disk: the names a folder lists come in the bytes the lookup opens files by, on
// every system. Each file is known by its length, as Windows gives the path in the case asked for.
TEST_F(PreviewTiming, LettersBeyondAsciiAreFoundOnTheDiskInAnyCase)
{
    mission.write(fileNameOfUtf8("\xC5\x92uvre/\xC3\x89t\xC3\xA9.wav"), wavOf(2));  // Œuvre/Été.wav
    program.write(fileNameOfUtf8("\xC3\xA4rger.wav"), wavOf(1));                    // ärger.wav
    // The lengths, 2 s and 1 s, stand for the two files. The last name treats a file as though it
    // were a folder and must find nothing.
    const struct {
        const char* name;  // Windows-1252
        std::optional<double> seconds;
    } cases[] = {
        {"\x9Cuvre\\\xC9T\xC9.WAV", 2},
        {"\x8Cuvre/\xC9t\xE9.wav", 2},
        {"\xC4rger.wav", 1},
        {"\x9Cuvre/gone.wav", std::nullopt},  // a name not there, in a folder found in another case
        {"\x9Cuvre/\xC4rger.wav", std::nullopt},
        {"\xC4rger.wav/x.wav", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(cp1252ToUtf8(c.name));
        const SoundLookup found = findSound(c.name, where);
        EXPECT_EQ(found.seconds, c.seconds);
        // A path without a length, or a length without a path, would be a wrong answer for these
        // files, so the two have to be there or missing together.
        EXPECT_EQ(found.path.empty(), !c.seconds);
        EXPECT_EQ(locateFile(c.name, where), found.path);
    }
}

TEST(PreviewLength, IsTheTotalOfTheWholePreviewAlsoWhereLinesAreDamaged)
{
    TempFolder mission;
    mission.write("v.wav", wavOf(2.5));
    const SoundFolders where{{mission.str()}};
    // Documents whose line breaks turn into damaged or additional lines, where a length counted
    // from the actions alone could drift away from the one the full preview gives. The waits below
    // 0 count as nothing in both.
    const struct {
        const char* what;
        BriefingDocument document;
    } cases[] = {
        {"the bridge", bridgeBriefing()},
        {"a text with line breaks", documentOf({dialogueAction("PARKER_1.CUT", "One\r\ntwo\nthree", 0, ""),
                                                waitAction(3)})},
        {"a cut name and a sound with line breaks",
         documentOf({dialogueAction("PARKER\n_1.CUT", "Hi.", 0, "v.wav\r\nx"),
                     dialogueAction("COLE_1.CUT", std::string(90, 'x'), 1, "v.wav")})},
        {"an objective with a caption over lines",
         documentOf({objectiveAction("Take\r\nit", 5, 5, ColorRed, "Now\r\n\r\n"), waitAction(-2),
                     waitAction(4)})},
    };
    for (const auto& c : cases) {
        const BriefingPreview whole = previewBriefing(c.document, where);
        // previewLength() must agree to the millisecond with the total of the preview, whatever
        // problems the compiled lines have.
        EXPECT_EQ(previewLength(c.document, where), whole.total) << c.what;
    }
}

TEST(PreviewFolders, TheMissionsOwnFolderComesBeforeTheGameFolder)
{
    // The last argument picks the single player folder when true and the multiplayer one when
    // false.
    const std::string sp = MissionFolderFor("game", "Bridge", true);
    const std::string mp = MissionFolderFor("game", "Bridge", false);
    const struct {
        const char* what;
        std::string mission;
        MissionKind kind;
        std::vector<std::string> folders;
    } cases[] = {
        {"no mission", "", MissionKind::Either, {"game"}},
        {"single player", "Bridge", MissionKind::SinglePlayer, {sp, "game"}},
        {"multiplayer", "Bridge", MissionKind::Multiplayer, {mp, "game"}},
        {"either, single player first", "Bridge", MissionKind::Either, {sp, mp, "game"}},
    };
    // The order of the list is the order of the search, so it is compared as a whole. The game
    // folder comes last, and without a mission it is the sole entry.
    for (const auto& c : cases)
        EXPECT_EQ(soundFoldersOf("game", c.mission, c.kind).folders, c.folders) << c.what;
}

TEST(PreviewReader, ASoundNameHoldingANulByteIsAProblemOfItsStepNotAShorterName)
{
    TempFolder mission;
    mission.write("a.wav", wavOf(4));
    const SoundFolders where{{mission.str()}};
    // Put together from pieces because a literal would end at the NUL. The 11 is the length of
    // "SOUND a.wav".
    const std::string script = std::string("SOUND a.wav", 11) + std::string(1, '\0') + "b\r\nWAIT\r\n";
    const BriefingPreview p = previewFiles(script, "", where);
    ASSERT_EQ(p.steps.size(), 2u);
    EXPECT_EQ(p.steps[0].kind, StepKind::Problem);
    EXPECT_THAT(p.steps[0].problem, HasSubstr("NUL"));
    EXPECT_EQ(locateFile(std::string("a.wav\0b", 7), where), "");
    // a.wav lasts 4 s. A name cut off at the NUL would find it and make the WAIT hold that long.
    EXPECT_LT(p.total, 4000);
}

TEST_F(PreviewTiming, AFacePictureIsTheCutsNameAsPngOrBmp)
{
    // PARKER_1 has its BMP in the mission folder and its PNG in the program folder, while COLE_1
    // has both in one. Together they show that the folder is chosen first and the ending second.
    mission.write("PARKER_1.bmp", "BM");
    program.write("PARKER_1.png", "png");
    mission.write("COLE_1.png", "png");
    mission.write("COLE_1.bmp", "BM");
    program.write("FROST_1.bmp", "BM");
    EXPECT_EQ(findFacePicture("PARKER_1.CUT", where), mission.file("PARKER_1.bmp"));
    EXPECT_EQ(findFacePicture("COLE_1.CUT", where), mission.file("COLE_1.png"));
    // A name without ".cut" is used as it is.
    EXPECT_EQ(findFacePicture("FROST_1", where), program.file("FROST_1.bmp"));
    EXPECT_EQ(findFacePicture("THOMAS_1.CUT", where), "");
    // Nothing is left once the ending is taken off, so there is no name to look for.
    EXPECT_EQ(findFacePicture(".cut", where), "");
    const BriefingPreview p = previewFiles("SHOWFACE COLE_1.CUT 6\r\n", "", where);
    EXPECT_EQ(p.steps.at(0).file, mission.file("COLE_1.png"));
}

struct WavCase {
    const char* what;
    std::string bytes;
    std::uint64_t fileSize;  // 0: the bytes' own size
    double seconds;          // below 0: no readable WAV
};

TEST(WavLength, FromTheHeader)
{
    // 22050 samples a second of 2 bytes each, so the 44100 zeros below last exactly one second.
    const std::string fmt = fmtChunk(22050, 1, 16, 44100);
    const std::string second(44100, '\0');
    // The length is the data's size divided by the byte rate, and the data goes no further than
    // the file does: cut after 22050 of its bytes it lasts 0.5 s, and a size of 0xffffffff still
    // gives 1 s. With a byte rate of 0 the other fields give it, 8000 x 2 x 16 / 8 = 32000. The
    // "odd" chunk checks that the byte filling up an odd length is skipped. In the last case a
    // size close to the top of 32 bits must end the search.
    const std::vector<WavCase> cases{
        {"plain", riff(fmt + chunk("data", second)), 0, 1},
        {"chunks before", riff(chunk("LIST", "odd") + fmt + chunk("fact", "1234") +
                               chunk("data", second + second)), 0, 2},
        {"data cut short", riff(fmt + chunk("data", second)).substr(0, 44 + 22050), 0, 0.5},
        {"size never filled in",
         riff(fmt + "data" + le32(0xffffffff) + second), 0, 1},
        {"header only, file larger", riff(fmt + chunk("data", second)).substr(0, 44),
         44 + 44100, 1},
        {"no byte rate", riff(fmtChunk(8000, 2, 16, 0) + chunk("data", std::string(32000, 0))), 0,
         1},
        {"no data", riff(fmt), 0, -1},
        {"data before format", riff(chunk("data", second) + fmt), 0, -1},
        {"format too short", riff(chunk("fmt ", "12345678") + chunk("data", second)), 0, -1},
        {"no rates at all", riff(fmtChunk(0, 1, 16, 0) + chunk("data", second)), 0, -1},
        {"not RIFF", "RIFX" + riff(fmt).substr(4), 0, -1},
        {"not WAVE", riff(fmt).replace(8, 4, "AVI "), 0, -1},
        {"short", "RIFF", 0, -1},
        {"empty", "", 0, -1},
        {"chunk size past the end", riff(chunk("LIST", "x")).replace(16, 4, le32(0xfffffff0)), 0,
         -1},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The reader gets the file's size apart from its bytes, since it may be handed just the
        // start of a file: 44 bytes of header with a size of 44 + 44100 give 1 s.
        const auto seconds = wavSeconds(c.bytes, c.fileSize ? c.fileSize : c.bytes.size());
        if (c.seconds < 0) {
            EXPECT_FALSE(seconds.has_value());
        } else {
            ASSERT_TRUE(seconds.has_value());
            EXPECT_DOUBLE_EQ(*seconds, c.seconds);
        }
    }
}

TEST(Timeline, TimesAsMinutesSecondsAndTenths)
{
    // Halves round up, so 0.05 shows as 0.1 and 65.25 as 5.3 past the minute. Rounding comes
    // before the split into minutes, which makes 59.96 "1:00.0" and not "0:60.0". Times below 0
    // show as 0, and minutes run on past 99.
    const std::vector<std::pair<double, std::string>> cases{
        {0, "0:00.0"},     {-3, "0:00.0"},      {0.04, "0:00.0"},    {0.05, "0:00.1"},
        {9.96, "0:10.0"},  {59.96, "1:00.0"},   {65.25, "1:05.3"},   {100.0 / 15, "0:06.7"},
        {600, "10:00.0"},  {6000.5, "100:00.5"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(timelineTime(ms(seconds)), text) << seconds;
}

TEST(Timeline, OneLineAStepAndTheTotal)
{
    const BriefingPreview compiled = previewBriefing(bridgeBriefing(), NoFolders);
    // The whole text is compared, so a change to the wording of any step or note shows up here.
    // Actions are counted from 1 in it, though the steps count them from 0.
    EXPECT_EQ(formatTimeline(compiled),
              "0:00.0 action 1 line 1 SELECTSLOT 1\n"
              "0:00.0 action 1 line 2 SHOWFACE parker_1.cut 1\n"
              "0:00.0 action 1 line 3 TALKFACE 1\n"
              "0:00.0 action 1 line 4 TEXT 0\n"
              "0:00.0 action 1 line 5 WAIT holds 2.0 s (reading time of 9 characters)\n"
              "0:02.0 action 2 line 6 OBJECTIVE 0 120 64 MUI_Brief_Blip_ObjectiveYellow.mdl 1 2\n"
              "0:02.0 action 2 line 7 SHOWOBJ 0\n"
              "0:02.0 action 3 line 8 WAIT 5 holds 5.0 s\n"
              "0:07.0 action 4 line 9 SELECTSLOT 2\n"
              "0:07.0 action 4 line 10 SHOWFACE ANNIE1.cut 1\n"
              "0:07.0 action 4 line 11 TALKFACE 2\n"
              "0:07.0 action 4 line 12 TEXT 3\n"
              "0:07.0 action 4 line 13 SOUND radio1.wav; note: not found in the mission or "
              "program folder\n"
              "0:07.0 action 4 line 14 WAIT holds 2.0 s (reading time of 10 characters)\n"
              "total 0:09.0\n");
    // Steps without an action show a dash. The table's problems come first and say "table line",
    // so that their line numbers are not taken for the script's.
    EXPECT_EQ(formatTimeline(previewFiles("JUMP\r\nTEXT 0\r\n\r\n", "zero\r\n", NoFolders)),
              "0:00.0 action - table line 1 zero; problem: a line without a number\n"
              "0:00.0 action - line 1 JUMP; problem: a line the preview does not know\n"
              "0:00.0 action - line 2 TEXT 0; problem: no entry 0 in the string table\n"
              "total 0:00.0\n");
    // A control character in a name cannot break the line in two.
    const BriefingPreview odd = previewFiles("SOUND a\rb\tc\r\n", "", NoFolders);
    EXPECT_EQ(formatTimeline(odd).find('\r'), std::string::npos);
    EXPECT_THAT(formatTimeline(odd), HasSubstr("SOUND a?b?c;"));
}

// The sample mission's own sounds give its dialogues their lengths; nothing in it is a problem.
TEST(PreviewSample, PlaysWithItsSounds)
{
    const auto bytes = readWholeFile(VELTRIN_SAMPLES_DIR "/Sample.brf");
    // Without the sample file there is nothing to test, and the next line dereferences its bytes.
    ASSERT_TRUE(bytes);
    const auto project = parseProjectFile(*bytes);
    ASSERT_TRUE(project);
    const BriefingPreview p =
        previewBriefing(project->document, SoundFolders{{VELTRIN_SAMPLES_DIR "/missions/Sample"}});
    EXPECT_EQ(p.problemCount(), 0) << formatTimeline(p);
    int sounds = 0;
    for (const PreviewStep& s : p.steps) {
        if (s.kind != StepKind::Sound)
            continue;
        ++sounds;
        EXPECT_GT(s.soundLength, ms(1)) << s.name;
        EXPECT_LT(s.soundLength, ms(10)) << s.name;
        // An empty note means that the sound was found, could be read and does not run on past its
        // line.
        EXPECT_EQ(s.note, "") << s.name;
    }
    // Makes sure the loop has checked something: without any sounds it would pass without a single
    // comparison.
    EXPECT_EQ(sounds, 3);
}

}  // namespace
