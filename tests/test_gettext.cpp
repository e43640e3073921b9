// gettext's own tools judge the files the editor writes and the files they write for it: msgfmt
// checks every file, msgcat and msginit write files the editor must read the same, msgmerge
// marks the same entries fuzzy as the editor's update, and iconv agrees with the code pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/textfile.h"
#include "projectfile/projectfile.h"
#include "support/childprocess.h"
#include "support/tempfolder.h"
#include "translation/catalog.h"
#include "translation/codepages.h"
#include "translation/merge.h"
#include "translation/translateddocument.h"
#include "translation/translationfiles.h"

namespace veltrin {
namespace {

namespace fs = std::filesystem;
using testing::ChildResult;
using testing::runChild;
using testing::TempFolder;

const std::string Samples = VELTRIN_SAMPLES_DIR;

ChildResult tool(const std::string& name, const std::vector<std::string>& arguments, const std::string& folder)
{
    return runChild("/usr/bin/" + name, arguments, {folder, {"LANGUAGE", "LC_ALL", "LANG"}, std::chrono::seconds{120}});
}

BriefingDocument sample()
{
    const auto bytes = readWholeFile(Samples + "/Sample.brf");
    EXPECT_TRUE(bytes);
    return parseProjectFile(*bytes)->document;
}

PoFile readPo(const std::string& path)
{
    const auto bytes = readWholeFile(path);
    EXPECT_TRUE(bytes) << path;
    PoReadResult r = readPoFile(bytes.value_or(""));
    EXPECT_TRUE(r.file) << path << ":" << r.line << ": " << r.problem;
    return r.file ? std::move(*r.file) : PoFile{};
}

// What a translation says, comments and order aside from what the tools may rewrap.
using EntryView = std::tuple<bool, std::optional<std::string>, std::string, std::string, std::vector<std::string>,
                             std::optional<std::string>, std::vector<std::string>, std::vector<std::string>>;
std::vector<EntryView> view(const PoFile& file)
{
    std::vector<EntryView> out;
    for (const PoEntry& e : file.entries)
        out.emplace_back(e.obsolete, e.context, e.id, e.str, e.flags, e.previousId, e.extractedComments,
                         e.references);
    return out;
}

// A translation of the sample: the German one, with one entry taken back to untranslated and one
// made fuzzy, so that the tools meet every kind.
void writeWorkingCopy(const TempFolder& dir)
{
    fs::copy_file(Samples + "/Sample.brf", dir.file("Sample.brf"));
    PoFile de = readPo(Samples + "/Sample.de.po");
    de.entries.at(2).str.clear();
    de.entries.at(3).setFuzzy(true);
    ASSERT_TRUE(writeWholeFile(dir.file("Sample.de.po"), writePoFile(de)));
}

TEST(Gettext, MsgfmtChecksEveryFileTheEditorWritesClean)
{
    TempFolder dir;
    writeWorkingCopy(dir);
    BriefingDocument d = sample();
    // A changed, a removed and a new text: fuzzy, obsolete and untranslated entries.
    d.Actions[0].Text = "Captain, the enemy has pulled back across the river. We move at first light.";
    d.Actions[1].Text = "A line that nobody has translated yet.";
    d.DefeatText.clear();
    ASSERT_TRUE(updateTranslations(d, dir.file("Sample.brf")).ok);
    ASSERT_TRUE(newTranslation(d, dir.file("Sample.brf"), "pl").ok);
    for (const std::string& file : {dir.file("Sample.de.po"), dir.file("Sample.pl.po"), Samples + "/Sample.de.po",
                                    Samples + "/Sample.pl.po"}) {
        SCOPED_TRACE(file);
        const ChildResult r = tool("msgfmt", {"--check", "-o", "/dev/null", file}, dir.str());
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
    }
    // A template has no language yet, which is the one thing msgfmt remarks on.
    for (const std::string& file : {dir.file("Sample.pot"), Samples + "/Sample.pot"}) {
        SCOPED_TRACE(file);
        const ChildResult r = tool("msgfmt", {"--check", "-o", "/dev/null", file}, dir.str());
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, file + ":3: warning: header field 'Language' still has the initial default value\n");
    }
}

TEST(Gettext, FilesRewrittenByMsgcatReadBackTheSame)
{
    TempFolder dir;
    writeWorkingCopy(dir);
    const PoFile ours = readPo(dir.file("Sample.de.po"));
    for (const std::vector<std::string>& how : {std::vector<std::string>{"--width=30"}, {"--no-wrap"}, {"--sort-output"}}) {
        SCOPED_TRACE(how.front());
        std::vector<std::string> arguments = how;
        arguments.insert(arguments.end(), {"-o", "other.po", "Sample.de.po"});
        ASSERT_EQ(tool("msgcat", arguments, dir.str()).exitCode, 0);
        PoFile theirs = readPo(dir.file("other.po"));
        std::vector<EntryView> a = view(ours);
        std::vector<EntryView> b = view(theirs);
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b);
        // And the editor writes them back as it wrote them first.
        if (how.front() != "--sort-output") {
            EXPECT_EQ(writePoFile(theirs), writePoFile(ours));
        }
    }
}

TEST(Gettext, AFileMadeByMsginitReadsAsTheTemplateInItsLanguage)
{
    TempFolder dir;
    fs::copy_file(Samples + "/Sample.brf", dir.file("Sample.brf"));
    ASSERT_TRUE(updateTranslations(sample(), dir.file("Sample.brf")).ok);
    const ChildResult r =
        tool("msginit", {"--no-translator", "-l", "pl_PL", "-i", "Sample.pot", "-o", "Sample.pl.po"}, dir.str());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const PoFile pot = readPo(dir.file("Sample.pot"));
    const PoFile made = readPo(dir.file("Sample.pl.po"));
    std::vector<EntryView> a = view(pot);
    std::vector<EntryView> b = view(made);
    a.erase(a.begin());  // the headers differ: msginit fills in the language
    b.erase(b.begin());
    EXPECT_EQ(a, b);
    const TranslationLoad load = loadTranslation(dir.file("Sample.pl.po"));
    ASSERT_TRUE(load.translation) << load.problem;
    EXPECT_EQ(load.translation->language, "pl");
    EXPECT_EQ(load.translation->codePage->number, 1250);
    // And the editor's update leaves its entries as they are.
    const PoFile merged = mergeTranslation(made, pot);
    EXPECT_EQ(view(merged), view(made));
}

TEST(Gettext, UpdateMarksFuzzyTheSameEntriesAsMsgmergePrevious)
{
    const struct {
        const char* what;
        void (*change)(BriefingDocument&);
    } cases[] = {
        {"a source text changed", [](BriefingDocument& d) { d.Actions[4].Text += " Be careful."; }},
        {"a speaker changed", [](BriefingDocument& d) { d.Actions[1].Cut = "FROST_1.CUT"; }},
        {"a text marked fuzzy without a previous msgid changed",
         [](BriefingDocument& d) { d.Actions[2].Text += " Move quickly."; }},
        {"a caption and a mission text changed",
         [](BriefingDocument& d) {
             d.Actions[2].Caption = "Secure the stone bridge";
             d.TerrainText = "Temperate river valley, early winter";
         }},
        {"an action deleted and another added",
         [](BriefingDocument& d) {
             d.CurAction = 1;
             d.DeleteAction();
             d.CurAction = d.LastAction;
             d.AddAction();
             d.Actions[d.CurAction].Text = "Something entirely different to say.";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        writeWorkingCopy(dir);
        BriefingDocument d = sample();
        c.change(d);
        const PoFile pot = briefingTemplate(d, "Sample.brf");
        ASSERT_TRUE(writeWholeFile(dir.file("new.pot"), writePoFile(pot)));
        const ChildResult r =
            tool("msgmerge", {"--previous", "-q", "-o", "theirs.po", "Sample.de.po", "new.pot"}, dir.str());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const PoFile theirs = readPo(dir.file("theirs.po"));
        const PoFile ours = mergeTranslation(readPo(dir.file("Sample.de.po")), pot);
        EXPECT_EQ(view(ours), view(theirs));
    }
}

// A translator's plural messages are no texts of the briefing, but they are the translator's work:
// the update keeps a translated one as msgmerge does, as an obsolete entry with its previous msgid,
// and the file still passes msgfmt --check.
TEST(Gettext, UpdateKeepsPluralEntriesAsMsgmergeDoes)
{
    TempFolder dir;
    fs::copy_file(Samples + "/Sample.brf", dir.file("Sample.brf"));
    auto po = readWholeFile(Samples + "/Sample.de.po");
    ASSERT_TRUE(po);
    *po += "\n# vom Übersetzer\n"
           "#, fuzzy\n"
           "#| msgid \"one tank\"\n"
           "#| msgid_plural \"%d tanks\"\n"
           "msgctxt \"count\"\n"
           "msgid \"one tank\"\n"
           "msgid_plural \"%d tanks\"\n"
           "msgstr[0] \"ein Panzer\"\n"
           "msgstr[1] \"%d Panzer\"\n"
           "\n"
           "msgid \"one gun\"\n"
           "msgid_plural \"%d guns\"\n"
           "msgstr[0] \"\"\n"
           "msgstr[1] \"%d Geschütze\"\n"
           "\n"
           "#~ msgid \"one bridge\"\n"
           "#~ msgid_plural \"%d bridges\"\n"
           "#~ msgstr[0] \"eine Brücke\"\n"
           "#~ msgstr[1] \"%d Brücken\"\n";
    ASSERT_TRUE(writeWholeFile(dir.file("Sample.de.po"), *po));
    ASSERT_TRUE(writeWholeFile(dir.file("before.po"), *po));
    ASSERT_TRUE(updateTranslations(sample(), dir.file("Sample.brf")).ok);
    ASSERT_EQ(tool("msgmerge", {"--previous", "-q", "-o", "theirs.po", "before.po", "Sample.pot"}, dir.str()).exitCode, 0);
    const ChildResult check = tool("msgfmt", {"--check", "-o", "/dev/null", "Sample.de.po"}, dir.str());
    EXPECT_EQ(check.exitCode, 0) << check.err;
    // The same messages, whatever the order and the wrapping.
    const auto normal = [&](const std::string& file) {
        const ChildResult r = tool("msgcat", {"--no-wrap", "--sort-output", file}, dir.str());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    };
    const std::string ours = normal("Sample.de.po");
    EXPECT_EQ(ours, normal("theirs.po"));
    EXPECT_NE(ours.find("#~ msgstr[1] \"%d Brücken\""), std::string::npos) << ours;
}

TEST(CodePages, AgreeWithIconvOnEveryByte)
{
    TempFolder dir;
    const std::string file = dir.file("bytes");
    for (const CodePage& page : CodePageTables) {
        SCOPED_TRACE(page.number);
        // iconv converts up to the first byte it has no character for and names its position; the
        // run goes on after it, so that every byte is asked once. A line break after each byte
        // keeps the code pages with combining marks (1255, 1258) from holding a letter back to
        // join it with the next byte.
        int from = 0x80;
        while (from <= 0xFF) {
            std::string bytes;
            std::string lines;
            for (int byte = from; byte <= 0xFF; ++byte) {
                bytes += static_cast<char>(byte);
                lines += static_cast<char>(byte);
                lines += '\n';
            }
            ASSERT_TRUE(writeWholeFile(file, lines));
            const ChildResult r =
                tool("iconv", {"-f", "CP" + std::to_string(page.number), "-t", "UTF-8", file}, dir.str());
            std::size_t converted = bytes.size();
            if (r.exitCode != 0) {
                const auto at = r.err.find("position ");
                ASSERT_NE(at, std::string::npos) << r.err;
                converted = std::stoul(r.err.substr(at + 9)) / 2;
            }
            std::string ours;
            for (std::size_t i = 0; i < converted; ++i)
                ours += toUtf8(bytes.substr(i, 1), page) + "\n";
            EXPECT_EQ(ours, r.out) << "from byte " << from;
            if (converted < bytes.size()) {
                // A byte the code page leaves unassigned keeps its own value.
                const int unassigned = from + static_cast<int>(converted);
                EXPECT_EQ(page.codePointOf(static_cast<unsigned char>(unassigned)),
                          static_cast<char32_t>(unassigned));
                from = unassigned + 1;
            } else {
                from = 0x100;
            }
        }
    }
}

}  // namespace
}  // namespace veltrin
