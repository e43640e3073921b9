// The check on a translation: the rules on the translated texts, the translation's own rules, the
// places its findings point at, and the reading-time note of every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "check/briefingcheck.h"
#include "check/checkreport.h"
#include "platform/filenames.h"
#include "platform/paths.h"
#include "support/missionnames.h"
#include "support/samples.h"
#include "support/tempfolder.h"
#include "translation/catalog.h"
#include "translation/translateddocument.h"

namespace veltrin {
namespace {

using testing::dialogueAction;
using testing::documentOf;
using testing::objectiveAction;
using testing::TempFolder;

// The base document of the translation tests holds seven texts: the dialogue line, the caption and
// text of the objective, and four mission texts. They all differ, because entryFor and placeIn
// find an entry by its source text, and the table test expects a count of 7, so a text added here
// changes that number.
BriefingDocument source()
{
    BriefingDocument d = documentOf({
        dialogueAction("PARKER_1.CUT", "Move out.", 0),
        objectiveAction("Bridge", 10, 20, ColorGreen, "Take the bridge."),
    });
    d.TerrainText = "Valley";
    d.DescriptionText = "A river.";
    d.VictoryText = "Won.";
    d.DefeatText = "Lost.";
    return d;
}

// The source's template with every entry translated: the lines of its entries in the file are
// those of writePoFile.
PoFile translated(const BriefingDocument& d)
{
    PoFile po = briefingTemplate(d, "Small.brf");
    po.setHeaderField("Language", "pl");
    // The header keeps its fields in its msgstr, so it is passed over; writing to it here would
    // wipe out the language just set. The prefix gives every other entry a text that is filled,
    // plain ASCII and without blanks at its ends, so the unchanged file yields no finding.
    for (PoEntry& e : po.entries)
        if (!e.isHeader())
            e.str = "PL " + e.id;
    return po;
}

// Gives a reference into the file, not a copy, so a test edits the entry in place. An id that
// matches nothing throws, so a misspelled source text ends the test with that text in the message
// instead of leaving the file unedited.
PoEntry& entryFor(PoFile& po, const std::string& id)
{
    for (PoEntry& e : po.entries)
        if (e.id == id)
            return e;
    throw std::runtime_error("no entry " + id);
}

struct Seen {
    std::string place;  // FILE:LINE as the finding's line gives it
    Severity severity;
    std::string rule;
    bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << s.place << " " << severityName(s.severity) << " " << s.rule;
}

// Where a finding is expected: "Small.brf:LINE" as it stands, "header" for the header's msgstr,
// or the source text of the entry whose msgstr it points at.
std::string placeIn(const PoFile& po, const std::string& expected)
{
    if (expected.starts_with("Small.brf:"))
        return expected;
    // An entry's line depends on the lines written before it, so the file is written and read back
    // to learn it. The test hands parseTranslation the output of the same writePoFile, which is
    // why the numbers agree.
    const PoReadResult back = readPoFile(writePoFile(po));
    for (const PoEntry& e : back.file->entries)
        if (expected == "header" ? e.isHeader() : e.id == expected)
            return "Small.pl.po:" + std::to_string(e.msgstrLine);
    return "nowhere";
}

TEST(TranslationCheck, RulesOnTheTranslatedTextsAndOnTheTranslationItself)
{
    // placeIn spells this file name out as well, so the two must change together. The pl in it is
    // the language that the header is held against in the cases at the end of the table.
    const std::string Po = "Small.pl.po";
    const Severity E = Severity::Error, W = Severity::Warning, N = Severity::Note;
    const struct {
        const char* what;
        std::function<void(BriefingDocument&, PoFile&)> change;
        std::vector<Seen> findings;  // place as placeIn takes it
    } cases[] = {
        {"every text translated", [](auto&, auto&) {}, {}},
        {"a translated dialogue with a line break",
         [](auto&, PoFile& po) { entryFor(po, "Move out.").str = "Naprz\xC3\xB3\x64!\nTeraz!"; },
         {{"Move out.", E, "line-break-in-string"}}},
        {"a translated defeat text with a diary marker",
         [](auto&, PoFile& po) { entryFor(po, "Lost.").str = "Przegrana.\n[SUCCESS]"; },
         {{"Lost.", E, "diary-marker-in-text"}}},
        // Letters of code page 1250 stand on bytes that Windows-1252 leaves unassigned (Ź, ť);
        // what 1250 itself leaves unassigned is told.
        {"letters of the code page on bytes Windows-1252 leaves unassigned",
         [](auto&, PoFile& po) { entryFor(po, "Move out.").str = "\xC5\xB9le, cho\xC5\xA5!"; }, {}},
        // Ú and ž of 1250 are bytes that form a letter of UTF-8 too; the translation is no UTF-8.
        {"a text of the code page that reads as UTF-8 as well",
         [](auto&, PoFile& po) { entryFor(po, "Valley").str = "\xC3\x9A\xC5\xBE\x61s!"; }, {}},
        {"a byte the code page leaves unassigned",
         [](auto&, PoFile& po) { entryFor(po, "Bridge").str = "Most \xC2\x83"; },
         {{"Bridge", W, "unassigned-byte"}}},
        {"a character outside the code page",
         [](auto&, PoFile& po) { entryFor(po, "Bridge").str = "Most \xC3\xB1"; },
         {{"Bridge", E, "translation-outside-code-page"}}},
        {"untranslated and fuzzy entries",
         [](auto&, PoFile& po) {
             // An empty msgstr counts as untranslated, while the fuzzy entry below keeps its text
             // and still gets a warning for its flag. The findings are expected in the order the
             // check gives them, which is the reverse of these two edits.
             entryFor(po, "Bridge").str.clear();
             entryFor(po, "Take the bridge.").setFuzzy(true);
         },
         {{"Take the bridge.", W, "translation-fuzzy"}, {"Bridge", W, "translation-untranslated"}}},
        {"blanks around a translation that the source lacks",
         [](auto&, PoFile& po) { entryFor(po, "Move out.").str = " Naprz\xC3\xB3\x64! "; },
         {{"Move out.", N, "translation-blanks"}}},
        {"a source text changed since the last update",
         [](BriefingDocument& d, auto&) { d.Actions[0].Text = "Move out now."; },
         {{"Small.brf:2", W, "translation-no-entry"}}},
        {"an obsolete entry",
         [](auto&, PoFile& po) {
             PoEntry gone;
             gone.context = "caption";
             gone.id = "Old caption";
             gone.str = "Stary";
             gone.obsolete = true;
             po.entries.push_back(gone);
         },
         {{"Old caption", N, "translation-obsolete"}}},
        {"a header whose language disagrees with the file's name",
         [](auto&, PoFile& po) { po.setHeaderField("Language", "cs"); },
         {{"header", W, "translation-language"}}},
        // The header may name the file's language more closely, as PO editors write it.
        {"a header with the file's language and a country",
         [](auto&, PoFile& po) { po.setHeaderField("Language", "pl_PL"); }, {}},
        {"a header with the file's language and a country after a hyphen",
         [](auto&, PoFile& po) { po.setHeaderField("Language", "pl-PL"); }, {}},
        {"a header with another language and its country",
         [](auto&, PoFile& po) { po.setHeaderField("Language", "cs_CZ"); },
         {{"header", W, "translation-language"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BriefingDocument d = source();
        PoFile po = translated(d);
        c.change(d, po);
        // The table is const, so its findings are copied before their places are filled in. This
        // has to follow the change: an edit with a line break or an added entry can alter the
        // lines of the written file.
        std::vector<Seen> expected = c.findings;
        for (Seen& e : expected)
            e.place = placeIn(po, e.place);
        const TranslationLoad load = parseTranslation(Po, writePoFile(po));
        ASSERT_TRUE(load.translation) << load.problem;
        const TranslatedDocument t = translateDocument(d, *load.translation);
        const CheckResult result = checkBriefing(t);
        const FindingPlaces places("Small.brf", d, &t);
        std::vector<Seen> seen;
        for (const Finding& f : result.findings) {
            const FindingPlaces::Place p = places.of(f);
            seen.push_back({p.file + ":" + std::to_string(p.line), f.severity, f.rule});
        }
        EXPECT_EQ(seen, expected);
        ASSERT_TRUE(result.summary.translation);
        EXPECT_EQ(result.summary.translation->codePage, 1250);
        // Seven in every case, also with an untranslated text or an added obsolete entry: the
        // number follows the source's texts and not the entries of the file.
        EXPECT_EQ(result.summary.translation->texts, 7);
    }
}

TEST(TranslationCheck, APluralEntryIsReportedAtItsLineAndSkipped)
{
    const BriefingDocument d = source();
    const std::string file = writePoFile(translated(d));
    const int line = static_cast<int>(std::count(file.begin(), file.end(), '\n')) + 2;
    const TranslationLoad load =
        parseTranslation("Small.pl.po", file + "\nmsgid \"one\"\nmsgid_plural \"many\"\nmsgstr[0] \"x\"\n");
    ASSERT_TRUE(load.translation) << load.problem;
    const TranslatedDocument t = translateDocument(d, *load.translation);
    const CheckResult result = checkBriefing(t);
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].rule, "translation-plural-entry");
    EXPECT_EQ(result.findings[0].severity, Severity::Note);
    EXPECT_EQ(FindingPlaces("Small.brf", d, &t).of(result.findings[0]).line, line);
}

TEST(TranslationCheck, NamesTheCharacterAndTheEntryInTheCodePage)
{
    BriefingDocument d = source();
    d.Actions[0].Text = "Caf\xE9.";  // the source falls back, and 1251 has no é
    PoFile po = translated(d);
    po.setHeaderField("Language", "ru");
    // The document holds é as the Windows-1252 byte E9, the PO file as the UTF-8 bytes C3 A9, so
    // the entry is looked up under the longer spelling.
    entryFor(po, "Caf\xC3\xA9.").str.clear();
    entryFor(po, "Bridge").str = "\xD0\x9C\xD0\xBE\xD1\x81\xD1\x82 \xC5\x82";  // "Мост ł"
    const TranslationLoad load = parseTranslation("Small.ru.po", writePoFile(po));
    ASSERT_TRUE(load.translation);
    const TranslatedDocument t = translateDocument(d, *load.translation);
    const CheckResult result = checkBriefing(t);
    ASSERT_EQ(result.findings.size(), 2u);
    EXPECT_EQ(result.findings[0].text,
              "The dialogue's text \"Caf?.\" is not translated yet, so the game shows the source text "
              "(with ? for U+00E9, which code page 1251 cannot hold); translate it.");
    EXPECT_EQ(result.findings[1].text,
              "The translation of the objective's caption \"Bridge\" holds the character U+0142, which "
              "code page 1251 cannot hold, so the game shows ? in its place; write it with the letters "
              "of the code page.");
    // The translated document carries bytes of 1251: the four letters of the first word become CC
    // EE F1 F2, and ł becomes the ? that the finding above announces.
    EXPECT_EQ(t.document.Actions[1].Caption, "\xCC\xEE\xF1\xF2 ?");
}

// A finding that names the mission folder names it in the translation's code page, beside the
// translated texts: a letter the code page lacks is a ?, never another letter on its byte.
TEST(TranslationCheck, TheMissionFolderIsNamedInTheTranslationsCodePage)
{
    TempFolder game;
    const std::string name = fileNameOfUtf8(testing::Cafe);
    game.write("missions/" + name + "/" + name + "Name.txt", "\"Caf\xE9\"\r\n");
    BriefingDocument d = source();
    // No file of this name is written to the folder, so the check reports the missing sound, and
    // that message names the mission folder.
    d.Actions[0].Sound = "gone.wav";
    const struct {
        const char* language;
        std::string folder;  // as the finding shows it, in UTF-8
    } cases[] = {
        {"pl", testing::Cafe},  // 1250 holds é where 1252 does
        {"ru", "Caf?"},         // 1251 has \xD0\xB9 on the byte of é
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        PoFile po = translated(d);
        po.setHeaderField("Language", c.language);
        const TranslationLoad load = parseTranslation(std::string("Small.") + c.language + ".po", writePoFile(po));
        ASSERT_TRUE(load.translation) << load.problem;
        const TranslatedDocument t = translateDocument(d, *load.translation);
        const CheckResult result = checkBriefing(t, Mission{name, true, game.str()});
        const auto missing = std::find_if(result.findings.begin(), result.findings.end(),
                                          [](const Finding& f) { return f.rule == "sound-not-in-folder"; });
        ASSERT_NE(missing, result.findings.end());
        // The message is in bytes of the translation's code page and has to be decoded with that
        // same page. A letter left on its Windows-1252 byte would then show as another letter
        // under 1251.
        const std::string shown = toUtf8(missing->text, t.codePage());
        EXPECT_NE(shown.find(std::string("missions") + PathSeparator + c.folder + PathSeparator + " or correct"),
                  std::string::npos)
            << shown;
    }
}

// A WAV of silence that lasts `seconds`: 8000 bytes a second.
std::string silence(double seconds)
{
    const auto bytes = static_cast<std::uint32_t>(seconds * 8000);
    const auto le32 = [](std::uint32_t v) {
        return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    };
    // The RIFF size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the fmt chunk and
    // 8 for the head of the data chunk make 36, plus the samples. The explicit lengths are needed
    // because the literals contain zero bytes. The sample 80 hex is the middle of unsigned 8-bit
    // sound, which is silence.
    return "RIFF" + le32(36 + bytes) + "WAVEfmt " + le32(16) + std::string("\x01\x00\x01\x00", 4) +
           le32(8000) + le32(8000) + std::string("\x01\x00\x08\x00", 4) + "data" + le32(bytes) +
           std::string(bytes, '\x80');
}

TEST(ReadingTime, ALineThatLeavesTheScreenBeforeItIsReadGetsANoteInEveryLanguage)
{
    TempFolder game;
    std::filesystem::create_directories(game.path() / "missions/M");
    game.write("missions/M/short.wav", silence(2.0));
    game.write("missions/M/long.wav", silence(4.0));
    // 45 characters read in 3 seconds: longer than the short sound, shorter than the long one.
    const std::string line(45, 'x');
    // At 15 characters a second the first line needs 3.0 s and has 2; the second, 46 characters,
    // needs about 3.1 s and has 4; the third is read well within its 2 s; the fourth needs 6 s but
    // has no sound to outlast. One note is expected, on action 0.
    BriefingDocument d = documentOf({
        dialogueAction("PARKER_1.CUT", line, 0, "short.wav"),
        dialogueAction("PARKER_1.CUT", line + ".", 0, "long.wav"),
        dialogueAction("PARKER_1.CUT", "Short.", 0, "short.wav"),
        dialogueAction("PARKER_1.CUT", line + line, 0),
    });
    const Mission mission{"M", true, game.str()};
    const auto notes = [&](const CheckResult& r) {
        std::vector<std::pair<int, std::string>> out;
        for (const Finding& f : r.findings)
            if (f.rule == "reading-time-over-sound")
                out.emplace_back(f.where.field->action, f.text);
        return out;
    };
    EXPECT_EQ(notes(checkBriefing(d, mission)),
              (std::vector<std::pair<int, std::string>>{
                  {0, "The line takes 3.0 s to read, but its sound lasts 2.0 s, so the text leaves the "
                      "screen before it can be read; shorten the line or record a longer sound."}}));
    EXPECT_TRUE(notes(checkBriefing(d)).empty()) << "without a mission no sound is looked for";

    // The translation's own lengths count: a longer second line, a short first one.
    PoFile po = briefingTemplate(d, "M.brf");
    // Entry 0 is the header, so 1 and 2 are the first two dialogue lines. Five characters fit the
    // 2 s sound, while 75 take 5 s against one of 4 s, so the note moves from action 0 to action
    // 1.
    po.entries[1].str = "Kurz.";
    po.entries[2].str = std::string(75, 'y');
    const TranslationLoad load = parseTranslation("M.de.po", writePoFile(po));
    ASSERT_TRUE(load.translation);
    const TranslatedDocument t = translateDocument(d, *load.translation);
    const auto found = notes(checkBriefing(t, mission));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, 1);
}

}  // namespace
}  // namespace veltrin
