// The recording script read back by Python's csv module, as a spreadsheet or a script of the
// studio reads it: quotes, commas, line breaks and Windows-1252 letters inside the texts; and,
// where LibreOffice is installed, converted by it without a complaint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "support/childprocess.h"
#include "support/commalocale.h"
#include "support/samples.h"
#include "support/tempfolder.h"
#include "support/wavbytes.h"
#include "voices/recordingscript.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The script's rows as Python's csv module reads the file (UTF-8 with its byte-order mark),
// each field on a line of its own with its line breaks shown as \r and \n, a row ending in "--".
Rows readBack(const TempFolder& folder, const std::string& script)
{
    folder.write("script.csv", script);
    // With -c, sys.argv[1] is the path given after the program text. newline="" hands the line
    // breaks inside quoted fields to the csv module unchanged, and utf-8-sig drops the byte-order
    // mark, which would otherwise stick to the first field. strict=True makes malformed quoting
    // raise an exception, so Python ends with a code other than 0 and the check below fails.
    const ChildResult r = runChild("/usr/bin/env", {"python3", "-c", R"(
import csv, sys
with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    for row in csv.reader(f, strict=True):
        for field in row:
            print(field.replace("\r", "\\r").replace("\n", "\\n"))
        print("--")
)", folder.file("script.csv")});
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this function
    // has to return rows. After a failure, whatever was printed is still parsed and compared by
    // the caller.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // One row is kept open: "--" closes it and opens the next, so the last "--" leaves an empty
    // row that is popped after the loop. The output lines a, b, -- give {a, b} and {}, then {a, b}
    // alone. An empty field is an empty line and keeps its column. A field that is just "--" would
    // read as a row's end, so the test data must not hold one.
    Rows rows(1);
    std::size_t start = 0;
    while (start < r.out.size()) {
        const auto end = r.out.find('\n', start);
        const std::string line = r.out.substr(start, end - start);
        start = end + 1;
        if (line == "--")
            rows.emplace_back();
        else
            rows.back().push_back(line);
    }
    rows.pop_back();
    return rows;
}

// The tests below index rows by this order, counted from 0: 2 is the speaker, 3 the face, 4 the
// sound file, 5 the text, 6 the words, 8 the line before and 9 whether it is recorded. A column
// moved here has to be moved in those indices and in the expected rows too.
const std::vector<std::string> Header = {"Line", "Action", "Speaker", "Face", "Sound file", "Text",
                                         "Words", "Reading time (s)", "Line before", "Recorded",
                                         "Length (s)", "Remark"};

}  // namespace

TEST(RecordingScript, ReadBackByPythonsCsvModule)
{
    // Line numbers the dialogue alone, Action the actions of other kinds as well: in the first
    // case the objective is action 2, so the second line spoken is action 3. Two and three words
    // both expect a reading time of 2.0 s, seven words 2.3 s.
    const struct {
        const char* what;
        BriefingDocument document;
        // A sound that the document names but this list leaves out has no file on disk; the "not
        // recorded yet" of the second case rests on that.
        std::vector<std::pair<std::string, std::string>> files;  // in the mission folder
        // The length remarks follow from Length over Reading time, here 2.0 s: 0.5 s is 25 % and
        // 0.1 s is 5 %, both under 40; 6.0 s is 300 %, over 250; 1.0 s is 50 % and gets no length
        // remark. Two remarks on one line are joined by a semicolon, the format first.
        Rows rows;                                               // after the header
    } cases[] = {
        {"a line without a sound, then one recorded, in story order around an objective",
         documentOf({dialogueAction("PARKER_1.CUT", "Move out."), objectiveAction("Go", 9, 9),
                     dialogueAction("COLE_2.CUT", "Copy that, Captain.", 1, "cole.wav")}),
         {{"cole.wav", silentWav(2.0)}},
         {{"1", "1", "parker", "PARKER_1.CUT", "", "Move out.", "2", "2.0", "", "no", "", "no sound name yet"},
          {"2", "3", "cole", "COLE_2.CUT", "cole.wav", "Copy that, Captain.", "3", "2.0",
           "parker: Move out.", "yes", "2.0", ""}}},
        {"quotes, commas and a line break inside a text, and Windows-1252 letters",
         documentOf({dialogueAction("JOS\xC9_1.CUT", "\x93Halt,\x94 he said, \"now\".\r\nThen: 5 \x80.", 0, "jos\xE9.wav")}),
         {},
         {{"1", "1", "jos\xC3\xA9", "JOS\xC3\x89_1.CUT", "jos\xC3\xA9.wav",
           "\xE2\x80\x9CHalt,\xE2\x80\x9D he said, \"now\".\\r\\nThen: 5 \xE2\x82\xAC.", "7", "2.3", "", "no", "",
           "not recorded yet"}}},
        {"a scratch voice, a cut-off take, a wrong take and a file the game may not play",
         documentOf({dialogueAction("A_1.CUT", "Move out.", 0, "s.wav"),
                     dialogueAction("A_1.CUT", "Move out.", 0, "short.wav"),
                     dialogueAction("A_1.CUT", "Move out.", 0, "long.wav"),
                     dialogueAction("A_1.CUT", "Move out.", 0, "float.wav"),
                     dialogueAction("A_1.CUT", "Move out.", 0, "float-short.wav")}),
         {{"s.wav", scratchVoice(1.5)}, {"short.wav", silentWav(0.5)}, {"long.wav", silentWav(6.0)},
          {"float.wav", silentWav(1.0, 3, 8000, 1, 32)}, {"float-short.wav", silentWav(0.1, 3, 8000, 1, 32)}},
         {{"1", "1", "a", "A_1.CUT", "s.wav", "Move out.", "2", "2.0", "", "scratch", "1.5", ""},
          {"2", "2", "a", "A_1.CUT", "short.wav", "Move out.", "2", "2.0", "a: Move out.", "yes", "0.5",
           "much shorter than its text needs (under 40 % of the reading time): probably cut off"},
          {"3", "3", "a", "A_1.CUT", "long.wav", "Move out.", "2", "2.0", "a: Move out.", "yes", "6.0",
           "much longer than its text needs (over 250 % of the reading time): probably the wrong take"},
          {"4", "4", "a", "A_1.CUT", "float.wav", "Move out.", "2", "2.0", "a: Move out.", "yes", "1.0",
           "not plain PCM, which the game may not play"},
          {"5", "5", "a", "A_1.CUT", "float-short.wav", "Move out.", "2", "2.0", "a: Move out.", "yes", "0.1",
           "not plain PCM, which the game may not play; much shorter than its text needs (under 40 % of "
           "the reading time): probably cut off"}}},
        {"a text a spreadsheet would take for a formula stays a text",
         documentOf({dialogueAction("A_1.CUT", "=HYPERLINK(\"x\")"), dialogueAction("A_1.CUT", "-1 tank")}),
         {},
         {{"1", "1", "a", "A_1.CUT", "", "'=HYPERLINK(\"x\")", "1", "2.0", "", "no", "", "no sound name yet"},
          {"2", "2", "a", "A_1.CUT", "", "'-1 tank", "2", "2.0", "a: =HYPERLINK(\"x\")", "no", "",
           "no sound name yet"}}},
        {"a sound of blanks alone is no name yet",
         documentOf({dialogueAction("A_1.CUT", "Move out.", 0, "  ")}),
         {},
         {{"1", "1", "a", "A_1.CUT", "  ", "Move out.", "2", "2.0", "", "no", "", "no sound name yet"}}},
        {"no dialogue at all", documentOf({waitAction(3)}), {}, {}},
    };
    // In the formula case the apostrophe goes before a Text that begins with = or -, but not into
    // Line before, where the speaker's name comes first. In the case of blanks the sound name is
    // written as it stands, although the remark counts it as missing.
    for (const auto& c : cases) {
        // A new folder for each case, so that a WAV of an earlier case cannot make a line of a
        // later one count as recorded.
        TempFolder folder;
        for (const auto& [name, bytes] : c.files)
            folder.write("missions/M/" + name, bytes);
        const std::string script =
            recordingScript(c.document, SoundFolders{{folder.file("missions/M")}}, cp1252ToUtf8);
        // The mark, the quoting and the line end are checked on the raw bytes, because the way
        // back through Python hides them: utf-8-sig also accepts a file without a mark, and the
        // reader takes unquoted fields and a bare \n as well.
        EXPECT_TRUE(script.starts_with("\xEF\xBB\xBF\"Line\",")) << c.what;
        EXPECT_TRUE(script.ends_with("\r\n")) << c.what;
        // The case is const, so the header goes into a copy. For the document without dialogue the
        // header is then the only row wanted.
        Rows want = c.rows;
        want.insert(want.begin(), Header);
        EXPECT_EQ(readBack(folder, script), want) << c.what;
    }
}

// The window runs in the user's locale; the script's numbers are the same in every one.
TEST(RecordingScript, ItsNumbersHaveADecimalPointInEveryLocale)
{
    TempFolder folder;
    folder.write("missions/M/cole.wav", silentWav(2.5));
    const BriefingDocument d = documentOf({dialogueAction("COLE_2.CUT", "Copy that, Captain.", 1, "cole.wav")});
    const std::string inC = recordingScript(d, SoundFolders{{folder.file("missions/M")}}, cp1252ToUtf8);
    // This pins the reading time, the empty line before, the recorded mark and the length with
    // their points. Without it, two scripts that were wrong in the same way would still compare
    // equal below. The reference has to be made before the comma locale is set up.
    ASSERT_NE(inC.find("\"2.0\",\"\",\"yes\",\"2.5\""), std::string::npos) << inC;
    const CommaLocale comma;
    if (!comma.why().empty())
        GTEST_SKIP() << comma.why();
    EXPECT_EQ(recordingScript(d, SoundFolders{{folder.file("missions/M")}}, cp1252ToUtf8), inC);
}

TEST(RecordingScript, LibreOfficeConvertsItWithoutAComplaint)
{
    std::string office;
    // "command -v" is built into the shell, hence /bin/sh. The loop does not stop at the first
    // hit, so libreoffice is taken where both names exist; where neither does, the name stays
    // empty and the test is skipped.
    for (const char* name : {"soffice", "libreoffice"})
        if (runChild("/bin/sh", {"-c", std::string("command -v ") + name}).exitCode == 0)
            office = name;
    if (office.empty())
        GTEST_SKIP() << "LibreOffice (Debian libreoffice-calc-nogui) is not installed, so the "
                        "spreadsheet's own reading of the script is not tried";
    TempFolder folder;
    const std::string script = recordingScript(
        documentOf({dialogueAction("JOS\xC9_1.CUT", "\x93Halt,\x94 he said.\r\nThen \"go\".")}),
        SoundFolders{{folder.str()}}, cp1252ToUtf8);
    folder.write("script.csv", script);
    // UTF-8 (76), comma-separated (44), quoted with " (34), the first line a header.
    const ChildResult r = runChild(office, {"--headless", "-env:UserInstallation=file://" + folder.str() + "/profile",
                                            "--infilter=CSV:44,34,76,1", "--convert-to", "xlsx",
                                            "--outdir", folder.str(), folder.file("script.csv")});
    // The exit code alone is not enough, since LibreOffice can end with 0 after a conversion that
    // failed; so its error output is searched and the converted file must exist. The profile lies
    // in the temporary folder, which keeps the run apart from the user's own settings and from an
    // office already open.
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Error"), std::string::npos) << r.err;
    EXPECT_TRUE(folder.exists("script.xlsx")) << r.out << r.err;
}

TEST(RecordingScript, ATranslationsTextsComeFromItsCodePageTheNamesFromTheSources)
{
    // Byte 0xC9 is É in Windows-1252 and Й in the Cyrillic code page 1251.
    const auto cyrillic = [](std::string_view bytes) {
        std::string out;
        // Only the one byte under test is mapped; the others pass through unchanged, so the text
        // given to this decoder must otherwise be ASCII to come out as valid UTF-8.
        for (const char c : bytes)
            out += c == '\xC9' ? std::string("\xD0\x99") : std::string(1, c);
        return out;
    };
    TempFolder folder;
    // The literal is split after \xC9 because a hex escape takes in as many hex digits as follow,
    // and the "a" of the text is one.
    const std::string script = recordingScript(
        documentOf({dialogueAction("JOS\xC9_1.CUT", "\xC9" "a.", 0, "jos\xC9.wav")}), SoundFolders{{folder.str()}}, cyrillic);
    const Rows rows = readBack(folder, script);
    ASSERT_EQ(rows.size(), 2u);
    // The same byte C9 ends up in three ways: as é in the speaker, taken from the face's name in
    // lower case without its number, as É in the face and the sound name, which keep their case,
    // and as Й in the text.
    EXPECT_EQ(rows[1][2], "jos\xC3\xA9");
    EXPECT_EQ(rows[1][3], "JOS\xC3\x89_1.CUT");
    EXPECT_EQ(rows[1][4], "jos\xC3\x89.wav");
    EXPECT_EQ(rows[1][5], "\xD0\x99" "a.");
}

TEST(RecordingScript, TheCommandLineWritesATranslationsScriptForItsActors)
{
    // Polish is held in code page 1250, whose ł and ś Windows-1252 has no bytes for.
    const struct {
        // An empty thomas means that the second line's text is not compared for that translation.
        std::string po, parker, thomas;
    } cases[] = {
        {"Sample.de.po", "Hauptmann, der Feind ist \xC3\xBC" "ber den Greywater zur\xC3\xBC" "ck. Abmarsch bei Tagesanbruch.",
         "Sp\xC3\xA4her melden, dass die alte Steinbr\xC3\xBC" "cke noch steht. Sie ist der einzige "
         "\xC3\x9C" "bergang f\xC3\xBCr unsere Panzer."},
        {"Sample.pl.po", "Kapitanie, wr\xC3\xB3g wycofa\xC5\x82 si\xC4\x99 za Greywater. Wyruszamy o \xC5\x9Bwicie.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.po);
        TempFolder folder;
        for (const std::string& name : {std::string("Sample.brf"), c.po})
            folder.write(name, TempFolder::readPath(std::string(VELTRIN_SAMPLES_DIR) + "/" + name));
        // Just one of the sample's sounds is copied, so the first line reads as recorded and the
        // third does not.
        for (const char* name : {"SampleName.txt", "Sample.env", "sample_parker01.wav"})
            folder.write(std::string("game/missions/Sample/") + name,
                         TempFolder::readPath(std::string(VELTRIN_SAMPLES_DIR) + "/missions/Sample/" + name));
        const ChildResult r = runChild(VELTRIN_EXECUTABLE,
                                       {"--recording-script", "Sample.brf", "--mission", "Sample", "--game-folder",
                                        "game", "--translation", c.po, "--output", "script.csv"},
                                       {folder.str(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
        // A failure here leaves the whole test, the other translation included, because there may
        // be no script to read back.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Rows rows = readBack(folder, folder.read("script.csv"));
        // The header and the sample's five dialogue lines.
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows[0], Header);
        // The speakers, faces and sound files are the source's; the texts the translation's, with
        // their words counted, and each one the context of the next.
        EXPECT_EQ(rows[1][2], "parker");
        EXPECT_EQ(rows[1][3], "PARKER_1.CUT");
        EXPECT_EQ(rows[1][4], "sample_parker01.wav");
        EXPECT_EQ(rows[1][5], c.parker);
        // The wanted number comes from wordCount itself, so this checks that the translated text
        // is the one counted, not how words are counted.
        EXPECT_EQ(rows[1][6], std::to_string(wordCount(c.parker)));
        EXPECT_EQ(rows[1][9], "yes");
        EXPECT_EQ(rows[2][2], "thomas");
        EXPECT_EQ(rows[2][8], "parker: " + c.parker);
        EXPECT_EQ(rows[3][9], "no");
        if (!c.thomas.empty()) {
            EXPECT_EQ(rows[2][5], c.thomas);
        }
    }
}
