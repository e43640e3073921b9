// The PO reader and writer: every form gettext's tools write, damaged files, the writer's form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "translation/pofile.h"

namespace veltrin {
namespace {

// An entry as a test states it.
struct Expect {
    // An entry with no msgctxt holds nullopt and one with msgctxt "" holds an empty string. The
    // reader must keep the two apart, since they are different messages to gettext.
    std::optional<std::string> context;
    std::string id;
    std::string str;
    bool obsolete = false;
    bool fuzzy = false;
    int msgstrLine = 0;
};

// Reduces a file to the fields the tables state, so that whole files compare with one EXPECT_EQ.
// Comments, references and skipped plurals are left out here and have tests of their own.
std::vector<Expect> summary(const PoFile& file)
{
    std::vector<Expect> out;
    for (const PoEntry& e : file.entries)
        out.push_back({e.context, e.id, e.str, e.obsolete, e.fuzzy(), e.msgstrLine});
    return out;
}

// EXPECT_EQ on two vectors of Expect needs this operator. A field added to Expect has to be
// compared here too, or a difference in it would pass unseen.
bool operator==(const Expect& a, const Expect& b)
{
    return a.context == b.context && a.id == b.id && a.str == b.str && a.obsolete == b.obsolete &&
           a.fuzzy == b.fuzzy && a.msgstrLine == b.msgstrLine;
}
// Lets gtest print readable entries when a comparison fails. An absent context prints as none and
// an empty one as two quotes, so the two can be told apart in the message.
std::ostream& operator<<(std::ostream& out, const Expect& e)
{
    return out << "{" << (e.context ? "\"" + *e.context + "\"" : "none") << ", \"" << e.id << "\", \""
               << e.str << "\"" << (e.obsolete ? ", obsolete" : "") << (e.fuzzy ? ", fuzzy" : "")
               << ", line " << e.msgstrLine << "}";
}

const std::string Header = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
const Expect HeaderEntry{std::nullopt, "", "Content-Type: text/plain; charset=UTF-8\n", false, false, 2};

// Each case is a whole file with the entries it must give. In the escape case the expected id is
// built with an explicit length of 12, nine single escapes plus A, B and a NUL, because a plain
// literal would end at the NUL. The Windows-1250 case expects the header's charset to read UTF-8
// afterwards, since the text was converted: the bytes B3 F3 become C5 82 C3 B3.
TEST(PoReader, ReadsEveryFormGettextWrites)
{
    const struct {
        const char* what;
        std::string bytes;
        std::vector<Expect> entries;
    } cases[] = {
        {"plain entries without a blank line between them",
         Header + "msgid \"a\"\nmsgstr \"b\"\nmsgid \"c\"\nmsgstr \"d\"\n",
         {HeaderEntry, {std::nullopt, "a", "b", false, false, 4}, {std::nullopt, "c", "d", false, false, 6}}},
        {"wrapped strings", Header + "\nmsgid \"\"\n\"one \"\n\"two\"\nmsgstr \"\"\n  \"eins \"\n\"zwei\"\n",
         {HeaderEntry, {std::nullopt, "one two", "eins zwei", false, false, 7}}},
        {"every escape",
         Header + "msgid \"\\n\\t\\r\\\"\\\\\\a\\b\\f\\v\\101\\x42\\0\"\nmsgstr \"x\"\n",
         {HeaderEntry, {std::nullopt, std::string("\n\t\r\"\\\a\b\f\vAB\0", 12), "x", false, false, 4}}},
        {"msgctxt, empty and absent",
         Header + "msgctxt \"\"\nmsgid \"a\"\nmsgstr \"1\"\n\nmsgctxt \"speaker\"\nmsgid \"a\"\nmsgstr \"2\"\n\nmsgid \"a\"\nmsgstr \"3\"\n",
         {HeaderEntry, {"", "a", "1", false, false, 5}, {"speaker", "a", "2", false, false, 9},
          {std::nullopt, "a", "3", false, false, 12}}},
        {"every kind of comment, fuzzy and previous msgid",
         Header + "\n# translator\n#\n#. extracted\n#: A.brf:2 A.brf:7\n#, fuzzy, c-format\n#| msgctxt \"old\"\n"
                  "#| msgid \"old \"\n#| \"text\"\nmsgctxt \"new\"\nmsgid \"new text\"\nmsgstr \"neu\"\n",
         {HeaderEntry, {"new", "new text", "neu", false, true, 14}}},
        {"obsolete entries, with comments before them and a previous msgid",
         Header + "\n# kept\n#, fuzzy\n#~| msgid \"older\"\n#~ msgctxt \"c\"\n#~ msgid \"gone\"\n#~ msgstr \"weg\"\n"
                  "#~ \"!\"\n",
         {HeaderEntry, {"c", "gone", "weg!", true, true, 9}}},
        {"CR LF line ends and a byte-order mark",
         "\xEF\xBB\xBFmsgid \"\"\r\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\r\n\r\nmsgid \"a\"\r\nmsgstr \"\xC3\xA4\"\r\n",
         {HeaderEntry, {std::nullopt, "a", "\xC3\xA4", false, false, 5}}},
        {"a plural entry skipped between others",
         Header + "\nmsgid \"a\"\nmsgstr \"1\"\n\nmsgid \"one\"\nmsgid_plural \"many\"\nmsgstr[0] \"x\"\nmsgstr[1] \"y\"\n\n"
                  "msgid \"b\"\nmsgstr \"2\"\n",
         {HeaderEntry, {std::nullopt, "a", "1", false, false, 5}, {std::nullopt, "b", "2", false, false, 13}}},
        {"a file in Windows-1250 turned into UTF-8",
         "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=CP1250\\n\"\n\nmsgid \"a\"\nmsgstr \"\xB3\xF3\"\n",
         {{std::nullopt, "", "Content-Type: text/plain; charset=UTF-8\n", false, false, 2},
          {std::nullopt, "a", "\xC5\x82\xC3\xB3", false, false, 5}}},
        {"an empty file", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PoReadResult r = readPoFile(c.bytes);
        // Stops here when nothing was read, since the next line dereferences the file, and prints
        // the line and the problem the reader gave.
        ASSERT_TRUE(r.file) << r.line << ": " << r.problem;
        EXPECT_EQ(summary(*r.file), c.entries);
    }
}

TEST(PoReader, KeepsCommentsFlagsAndReferencesApart)
{
    // Covers the loose forms too: a lone "#" is an empty translator comment, "#.three" has no
    // blank after its mark, and two blanks between references must not make an empty one.
    const PoReadResult r = readPoFile(Header + "\n# one\n#\n#. two\n#.three\n#: A.brf:2  A.brf:7\n#: B.brf:1\n"
                                                "#, fuzzy, no-c-format\nmsgid \"a\"\nmsgstr \"b\"\n");
    ASSERT_TRUE(r.file);
    // Entry 0 is the header, so the entry under test is 1. at() throws, and so fails the test, if
    // it is not there.
    const PoEntry& e = r.file->entries.at(1);
    EXPECT_EQ(e.translatorComments, (std::vector<std::string>{"one", ""}));
    EXPECT_EQ(e.extractedComments, (std::vector<std::string>{"two", "three"}));
    EXPECT_EQ(e.references, (std::vector<std::string>{"A.brf:2", "A.brf:7", "B.brf:1"}));
    EXPECT_EQ(e.flags, (std::vector<std::string>{"fuzzy", "no-c-format"}));
    EXPECT_EQ(e.line, 4);
    EXPECT_EQ(r.file->skippedPlurals, std::vector<int>{});
}

// A comment whose line ends in two CRs before its LF reads without them, a CR between two
// references separates them and a CR after a flag goes with the blanks, so that each writes back
// to a file that reads the same (a reference ending in a CR would end a line where the writer
// wraps the long one after it) and the fuzzy flag is still the fuzzy flag.
TEST(PoReader, ACommentEndedByCrCrLfWritesBackAsItReads)
{
    // Longer than the 79 columns the writer test below allows a line, so the writer has to break
    // the "#:" line right before it.
    const std::string longReference(80, 'x');
    const PoReadResult r = readPoFile(Header + "\n#. e\r\r\n#: A.brf:2\r*\r\n#: A.brf:3\r " + longReference +
                                      "\n#, fuzzy\r \nmsgid \"a\"\nmsgstr \"b\"\n");
    ASSERT_TRUE(r.file);
    EXPECT_EQ(r.file->entries.at(1).extractedComments, std::vector<std::string>{"e"});
    EXPECT_EQ(r.file->entries.at(1).references,
              (std::vector<std::string>{"A.brf:2", "*", "A.brf:3", longReference}));
    EXPECT_EQ(r.file->entries.at(1).flags, std::vector<std::string>{"fuzzy"});
    // Compares the fields of two readings and not the bytes, since the stray CRs of the input are
    // gone from what the writer gives.
    const PoReadResult again = readPoFile(writePoFile(*r.file));
    ASSERT_TRUE(again.file);
    EXPECT_EQ(again.file->entries.at(1).extractedComments, r.file->entries.at(1).extractedComments);
    EXPECT_EQ(again.file->entries.at(1).references, r.file->entries.at(1).references);
    EXPECT_EQ(again.file->entries.at(1).flags, r.file->entries.at(1).flags);
}

TEST(PoReader, ReportsWherePluralEntriesWereSkipped)
{
    const PoReadResult r = readPoFile(Header + "\n#. a plural\nmsgid \"one\"\nmsgid_plural \"many\"\nmsgstr[0] \"x\"\n");
    ASSERT_TRUE(r.file);
    EXPECT_EQ(r.file->skippedPlurals, std::vector<int>{4});
    EXPECT_EQ(r.file->entries.size(), 1u);
}

TEST(PoReader, GivesTheFirstDamagedLineAndWhatIsWrong)
{
    const struct {
        const char* what;
        std::string bytes;
        int line;
        std::string problem;
    } cases[] = {
        {"no closing quote", Header + "\nmsgid \"a\nmsgstr \"b\"\n", 4, "the string has no closing quote"},
        {"an unknown escape", Header + "\nmsgid \"a\\q\"\nmsgstr \"b\"\n", 4, "the escape \\q is not one a PO file knows"},
        {"an unknown keyword", Header + "\nmsgid \"a\"\nmsgstring \"b\"\n", 5, "'msgstring' is not a keyword of a PO file"},
        {"a msgid without msgstr at the end", Header + "\nmsgid \"a\"\n", 4, "the entry has no msgstr"},
        {"a msgid without msgstr before the next", Header + "\nmsgid \"a\"\nmsgid \"b\"\nmsgstr \"\"\n", 5,
         "a second msgid in one entry"},
        {"msgstr alone", Header + "\nmsgstr \"b\"\n", 4, "msgstr does not follow a msgid"},
        {"text after the string", Header + "\nmsgid \"a\" x\nmsgstr \"b\"\n", 4,
         "something other than blanks follows the string"},
        {"a keyword without its string", Header + "\nmsgid\nmsgstr \"b\"\n", 4, "a quoted string is expected"},
        {"a continued string with nothing before", Header + "\n#. c\n\"a\"\n", 5,
         "a continued string has no keyword before it"},
        {"the same message twice", Header + "\nmsgid \"a\"\nmsgstr \"1\"\n\nmsgid \"a\"\nmsgstr \"2\"\n", 7,
         "the same msgid (and msgctxt) as the entry on line 4, a duplicate message definition"},
        {"msgstr[N] without msgid_plural", Header + "\nmsgid \"a\"\nmsgstr[0] \"b\"\n", 5,
         "msgstr[N] belongs to a plural entry, which has msgid_plural"},
        {"an entry partly obsolete", Header + "\n#~ msgid \"a\"\nmsgstr \"b\"\n", 5,
         "an entry is partly obsolete (#~) and partly not"},
        {"bytes that are not UTF-8", Header + "\nmsgid \"a\"\nmsgstr \"\xE4\"\n", 5,
         "the line is not valid UTF-8, the file's charset"},
        {"an escape that makes a byte that is not UTF-8", Header + "\n#, fuzzy\nmsgid \"a\"\nmsgstr \"\\xE4\"\n", 4,
         "an escape in the entry makes a text that is not valid UTF-8"},
        {"a charset without a table",
         "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=KOI8-R\\n\"\n", 1,
         "the charset KOI8-R is not one the editor reads; save the file as UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PoReadResult r = readPoFile(c.bytes);
        // A damaged file gives no entries at all, not the ones read before the fault.
        EXPECT_FALSE(r.file);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.problem, c.problem);
    }
}

TEST(PoWriter, WritesAsGettextDoesAndReadsBackTheSame)
{
    PoFile file;
    // The empty id makes this entry the header, which the two setHeaderField calls fill. Its
    // fields come out in the order they are set.
    file.entries.push_back({});
    file.setHeaderField("Content-Type", "text/plain; charset=UTF-8");
    file.setHeaderField("Language", "de");
    PoEntry e;
    // The empty string must come out as a bare "#", without a blank after it.
    e.translatorComments = {"checked", ""};
    e.extractedComments = {"Action 1, dialogue"};
    e.references = {"A.brf:2", "A.brf:9"};
    e.flags = {"fuzzy"};
    e.previousContext = "OLD.CUT";
    e.previousId = "Old words";
    e.context = "PARKER_1.CUT";
    // Wraps at the last blank that fits. Up to "it " the text has 71 characters, 73 with the
    // quotes; "wraps. " would bring the line to 80, past the 79 allowed, so it starts the next
    // one.
    e.id = "A long line that goes on and on past the width of the page, so that it wraps. Then more.";
    // A line feed inside the text ends a quoted piece, so this is written as an empty first string
    // and one piece for each line, although it would fit on a single line. The quote, the tab and
    // the backslash have to be escaped.
    e.str = "Erste Zeile\nzweite \"Zeile\"\tmit Tab\\";
    file.entries.push_back(e);
    PoEntry gone;
    gone.context = "text";
    gone.id = "gone";
    gone.str = "weg";
    // Puts "#~ " before each line of the entry, its msgctxt included.
    gone.obsolete = true;
    file.entries.push_back(gone);

    const std::string written = writePoFile(file);
    // Compared byte by byte, which fixes the order as well: translator comments, extracted ones,
    // references, flags, the previous msgid, and then the message.
    EXPECT_EQ(written,
              "msgid \"\"\n"
              "msgstr \"\"\n"
              "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
              "\"Language: de\\n\"\n"
              "\n"
              "# checked\n"
              "#\n"
              "#. Action 1, dialogue\n"
              "#: A.brf:2 A.brf:9\n"
              "#, fuzzy\n"
              "#| msgctxt \"OLD.CUT\"\n"
              "#| msgid \"Old words\"\n"
              "msgctxt \"PARKER_1.CUT\"\n"
              "msgid \"\"\n"
              "\"A long line that goes on and on past the width of the page, so that it \"\n"
              "\"wraps. Then more.\"\n"
              "msgstr \"\"\n"
              "\"Erste Zeile\\n\"\n"
              "\"zweite \\\"Zeile\\\"\\tmit Tab\\\\\"\n"
              "\n"
              "#~ msgctxt \"text\"\n"
              "#~ msgid \"gone\"\n"
              "#~ msgstr \"weg\"\n");
    const PoReadResult back = readPoFile(written);
    ASSERT_TRUE(back.file) << back.problem;
    // Checked with ASSERT because the lines below index entries 1 and 2.
    ASSERT_EQ(back.file->entries.size(), 3u);
    const PoEntry& r = back.file->entries[1];
    EXPECT_EQ(r.translatorComments, e.translatorComments);
    EXPECT_EQ(r.extractedComments, e.extractedComments);
    EXPECT_EQ(r.references, e.references);
    EXPECT_EQ(r.flags, e.flags);
    EXPECT_EQ(r.previousContext, e.previousContext);
    EXPECT_EQ(r.previousId, e.previousId);
    EXPECT_EQ(r.context, e.context);
    EXPECT_EQ(r.id, e.id);
    EXPECT_EQ(r.str, e.str);
    EXPECT_TRUE(back.file->entries[2].obsolete);
}

TEST(PoWriter, NeverWritesAByteOrderMarkAndKeepsLinesInThePage)
{
    // Has no blank in it, so there is no place to break it.
    const std::string words(300, 'w');
    PoFile file;
    PoEntry e;
    // The ä is two bytes but one column. With the 74 letters, the blank and the two quotes that
    // makes 78 columns, just inside the page.
    e.id = "\xC3\xA4" + std::string(74, 'x') + " " + words + " tail";
    // Two of these words on one line would need 83 columns with the blank between them and the
    // quotes, so each gets its own line.
    e.str = std::string(40, 'a') + " " + std::string(40, 'b') + " " + std::string(40, 'c');
    file.entries.push_back(e);
    const std::string written = writePoFile(file);
    EXPECT_FALSE(written.starts_with("\xEF\xBB\xBF"));
    std::size_t start = 0;
    // Walks the text line by line. It counts on the last line ending in a line feed too, which
    // leaves start at the text's size and ends the loop.
    while (start < written.size()) {
        const std::size_t end = written.find('\n', start);
        const std::string line = written.substr(start, end - start);
        // A word longer than the page stays whole on a line of its own.
        if (line.find(words) == std::string::npos) {
            // Takes one off for the ä, so that columns are compared and not bytes. The 79 include
            // the quotes and any keyword before them.
            EXPECT_LE(line.size() - (line.find("\xC3\xA4") != std::string::npos ? 1 : 0), 79u) << line;
        }
        start = end + 1;
    }
    const PoReadResult back = readPoFile(written);
    ASSERT_TRUE(back.file);
    // The file was written without a header, and reading it adds none: the entry is still number
    // 0.
    EXPECT_EQ(back.file->entries.at(0).id, e.id);
    EXPECT_EQ(back.file->entries.at(0).str, e.str);
}

// A file read from a Windows code page is held in UTF-8 and written in UTF-8, so its header says
// UTF-8 from then on; otherwise the written file would read back, in the editor and in gettext's
// tools alike, as the UTF-8 bytes taken for letters of the old code page.
TEST(PoWriter, AFileReadFromACodePageWritesBackInUtf8AndReadsTheSame)
{
    const struct {
        const char* what;
        std::string header;
        std::string contentType;  // after reading
    } cases[] = {
        {"charset alone", "\"Content-Type: text/plain; charset=CP1250\\n\"\n", "text/plain; charset=UTF-8"},
        {"charset with more after it", "\"Content-Type: text/plain; charset=windows-1250; format=x\\n\"\n",
         "text/plain; charset=UTF-8; format=x"},
        {"CR LF line ends", "\"Content-Type: text/plain; charset=cp1250\\n\"\r\n", "text/plain; charset=UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // "ło" in Windows-1250.
        const PoReadResult read = readPoFile("msgid \"\"\nmsgstr \"\"\n" + c.header +
                                             "\"Language: pl\\n\"\n\nmsgid \"a\"\nmsgstr \"\xB3o\"\n");
        ASSERT_TRUE(read.file) << read.line << ": " << read.problem;
        // Only the charset's name is replaced. What follows it, such as "; format=x", stays.
        EXPECT_EQ(read.file->headerField("Content-Type"), c.contentType);
        EXPECT_EQ(read.file->headerField("Language"), "pl");
        const PoReadResult back = readPoFile(writePoFile(*read.file));
        ASSERT_TRUE(back.file) << back.line << ": " << back.problem;
        ASSERT_EQ(back.file->entries.size(), 2u);
        EXPECT_EQ(back.file->entries[1].str, "\xC5\x82o");
        // Writing what was read back must give the same bytes again, so saving a file repeatedly
        // does not change it.
        EXPECT_EQ(writePoFile(*back.file), writePoFile(*read.file));
    }
}

TEST(PoHeader, FindsAndSetsFieldsWhateverTheirCase)
{
    PoReadResult r = readPoFile("msgid \"\"\nmsgstr \"\"\n\"language: pl\\n\"\n\"X-Code-Page: 1250\\n\"\n");
    ASSERT_TRUE(r.file);
    // The file spells it "language", and the value comes back without the blank after the colon.
    EXPECT_EQ(r.file->headerField("Language"), "pl");
    EXPECT_EQ(r.file->headerField("x-code-page"), "1250");
    // A missing field is nullopt, which differs from a field that is there with an empty value.
    EXPECT_EQ(r.file->headerField("Plural-Forms"), std::nullopt);
    r.file->setHeaderField("Language", "cs");
    r.file->setHeaderField("Last-Translator", "");
    // A field already there is changed in its place and keeps its spelling, "language". A new one
    // goes at the end, and an empty value still leaves the colon and the blank.
    EXPECT_EQ(r.file->header()->str, "language: cs\nX-Code-Page: 1250\nLast-Translator: \n");
}

}  // namespace
}  // namespace veltrin
