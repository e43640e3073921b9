// Code pages, the catalog of a briefing's texts, the merge with a new template and the translated
// document the compilers take.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "compile/briefingscript.h"
#include "platform/filenames.h"
#include "platform/textfile.h"
#include "support/samples.h"
#include "support/tempfolder.h"
#include "translation/catalog.h"
#include "translation/codepages.h"
#include "translation/merge.h"
#include "translation/translateddocument.h"
#include "translation/translationfiles.h"

namespace veltrin {
namespace {

using testing::dialogueAction;
using testing::documentOf;
using testing::objectiveAction;
using testing::waitAction;

TEST(CodePages, EachLanguageGetsItsWindowsCodePage)
{
    const struct {
        const char* language;
        int page;
    } cases[] = {
        {"de", 1252}, {"fr", 1252}, {"pt_BR", 1252}, {"", 1252},     {"pl", 1250}, {"cs_CZ", 1250},
        {"hu", 1250}, {"ro", 1250}, {"hr", 1250},    {"sl", 1250},   {"sk", 1250}, {"ru", 1251},
        {"uk", 1251}, {"bg", 1251}, {"sr", 1251},    {"sr@latin", 1250}, {"el", 1253}, {"tr", 1254},
        {"lt", 1257}, {"lv_LV", 1257}, {"et", 1257},
        // In any letter case, as a header or a file name may spell it.
        {"PL", 1250}, {"Ru_RU", 1251}, {"sr-latn", 1250}, {"SR-LATN", 1250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // A region does not change the page, as "pt_BR" and "cs_CZ" show, but a script does: "sr"
        // gives 1251 and "sr@latin" 1250. An empty language gets 1252.
        EXPECT_EQ(codePageForLanguage(c.language), c.page);
        // A page number is of use only if there is a table for it, so the lookup must succeed too.
        EXPECT_NE(findCodePage(c.page), nullptr);
    }
}

TEST(CodePages, ConvertBothWaysAndMarkWhatAPageCannotHold)
{
    // The results are dereferenced without a check, which holds as long as findCodePage knows both
    // numbers; the test above covers them.
    const CodePage& cp1250 = *findCodePage(1250);
    const CodePage& cp1251 = *findCodePage(1251);
    // "Łódź €" in Windows-1250, and back.
    EXPECT_EQ(fromUtf8("\xC5\x81\xC3\xB3\x64\xC5\xBA \xE2\x82\xAC", cp1250), "\xA3\xF3\x64\x9F \x80");
    EXPECT_EQ(toUtf8("\xA3\xF3\x64\x9F \x80", cp1250), "\xC5\x81\xC3\xB3\x64\xC5\xBA \xE2\x82\xAC");
    // One question mark stands for a character, not for a byte: the six bytes after the a below
    // are three characters and give three marks, but two entries in this collection.
    OutsideCharacters outside;
    // "ñ" and "ł" are not in Windows-1251; each is named once.
    EXPECT_EQ(fromUtf8("a\xC3\xB1\xC5\x82\xC3\xB1", cp1251, &outside), "a???");
    EXPECT_EQ(outside, (OutsideCharacters{0xF1, 0x142}));
    // The number is padded to four hex digits and not cut when it needs more, as the next line
    // shows with five.
    EXPECT_EQ(codePointName(0x142), "U+0142");
    EXPECT_EQ(codePointName(0x1F600), "U+1F600");
    // The source's "é" recoded: Windows-1250 holds it, Windows-1251 does not.
    outside.clear();
    EXPECT_EQ(recode("caf\xE9", sourceCodePage(), cp1250), "caf\xE9");
    EXPECT_EQ(recode("caf\xE9", sourceCodePage(), cp1251, &outside), "caf?");
    EXPECT_EQ(outside, OutsideCharacters{0xE9});
    // A byte a code page leaves unassigned survives the way there and back.
    EXPECT_EQ(fromUtf8(toUtf8("\x81", sourceCodePage()), sourceCodePage()), "\x81");
}

TEST(CodePages, FindsWhereUtf8IsNotWellFormed)
{
    const struct {
        std::string text;
        // No value means well formed. Otherwise it is the offset where the bad sequence starts,
        // not where it breaks off: "\xE2\x82" lacks its third byte and gives 0, and the surrogate
        // after "ab" gives 2.
        std::optional<std::size_t> at;
    } cases[] = {
        {"plain", std::nullopt},         {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", std::nullopt},
        {"a\xE4", 1},                    {"\xC0\xAF", 0},                 // overlong
        {"ab\xED\xA0\x80", 2},           {"\xF4\x90\x80\x80", 0},         // surrogate, beyond U+10FFFF
        {"\xE2\x82", 0},                 {"x\x80", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(invalidUtf8At(c.text), c.at) << c.text;
}

// A small briefing: two speakers say the same line, an objective, a wait, a dialogue whose text
// holds a line break (which moves every later line of the project file down).
BriefingDocument smallBriefing()
{
    // Actions 0 and 5 share cut and text and so share one catalog entry, while action 1 has the
    // same text under another cut and gets its own. The last action's empty text gets none. Many
    // tests below count on these indexes.
    BriefingDocument d = documentOf({
        dialogueAction("PARKER_1.CUT", "Move out.", 0, "parker.wav"),
        dialogueAction("THOMAS_1.CUT", "Move out."),
        objectiveAction("Bridge", 10, 20, ColorRed, "Take the bridge."),
        waitAction(2),
        dialogueAction("PARKER_1.CUT", "Two\r\nlines"),
        dialogueAction("PARKER_1.CUT", "Move out."),
        dialogueAction("COLE_1.CUT", ""),
    });
    d.TerrainText = "Valley";
    d.VictoryText = "Won\r\n\r\nWell done";
    return d;
}

TEST(Catalog, OneEntryForEachTextInItsRoleWithItsContextAndLines)
{
    const PoFile pot = briefingTemplate(smallBriefing(), "Small.brf");
    // The header is entry 0, so the texts start at entry 1; the comparisons below add one to the
    // index for it.
    ASSERT_TRUE(pot.header());
    EXPECT_EQ(pot.headerField("Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(pot.headerField("Project-Id-Version"), "Small");
    const struct {
        std::string context, id;
        std::vector<std::string> references;
    } expected[] = {
        {"PARKER_1.CUT", "Move out.", {"Small.brf:2", "Small.brf:8"}},
        {"THOMAS_1.CUT", "Move out.", {"Small.brf:3"}},
        {"text", "Take the bridge.", {"Small.brf:4"}},
        {"caption", "Bridge", {"Small.brf:4"}},
        {"PARKER_1.CUT", "Two\nlines", {"Small.brf:6"}},
        {"terrain", "Valley", {"Small.brf:10"}},
        {"victory", "Won\n\nWell done", {"Small.brf:12"}},
    };
    ASSERT_EQ(pot.entries.size(), std::size(expected) + 1);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const PoEntry& e = pot.entries[i + 1];
        SCOPED_TRACE(e.id);
        EXPECT_EQ(e.context, expected[i].context);
        // The briefing's CRLF has become a single \n in the msgid, so a lookup by text must use
        // the converted form.
        EXPECT_EQ(e.id, expected[i].id);
        EXPECT_EQ(e.references, expected[i].references);
        EXPECT_EQ(e.str, "");
    }
    // An entry used twice gathers the notes of both places. Actions are numbered from 1 here, so
    // index 5 reads "Action 6", and the line break of the line before it is turned into a blank to
    // keep the note on one line.
    EXPECT_EQ(pot.entries[1].extractedComments,
              (std::vector<std::string>{"Action 1, dialogue, spoken by PARKER_1.CUT", "Sound: parker.wav",
                                        "Action 6, dialogue, spoken by PARKER_1.CUT",
                                        "Line before: \"Two lines\""}));
    EXPECT_EQ(pot.entries[2].extractedComments,
              (std::vector<std::string>{"Action 2, dialogue, spoken by THOMAS_1.CUT",
                                        "Line before: \"Move out.\""}));
    // The objective's text carries its caption as context, and the marker's color comes from
    // ColorRed in the briefing.
    EXPECT_EQ(pot.entries[3].extractedComments,
              (std::vector<std::string>{"Action 3, objective's text, red marker", "Caption: \"Bridge\""}));
}

TEST(Catalog, SourceTextsBecomeUtf8WithOneLineBreakForEachBreak)
{
    // A CRLF, a lone CR and a lone LF each give one \n; treating the two bytes of a CRLF apart
    // would give an empty line. E9 and 80 are read as Windows-1252, as é and the euro sign.
    EXPECT_EQ(sourceTextToPo("caf\xE9 \x80\r\nb\rc\nd"), "caf\xC3\xA9 \xE2\x82\xAC\nb\nc\nd");
    // A break that is CRLF already stays so, instead of gaining a second CR.
    EXPECT_EQ(poLineBreaksToCrLf("a\nb\r\nc"), "a\r\nb\r\nc");
}

// Without a third argument the entry is untranslated, which is how the template's entries are made
// below.
PoEntry entry(std::string context, std::string id, std::string str = {})
{
    PoEntry e;
    e.context = std::move(context);
    e.id = std::move(id);
    e.str = std::move(str);
    return e;
}

PoFile withHeader(std::vector<PoEntry> entries)
{
    PoFile file;
    // An entry with an empty msgid is the header in a PO file. It goes in first, so the given
    // entries start at index 1 in the tests.
    file.entries.push_back({});
    file.setHeaderField("Language", "de");
    for (PoEntry& e : entries)
        file.entries.push_back(std::move(e));
    return file;
}

TEST(Merge, KeepsTranslationsMarksChangedOnesFuzzyAndSetsGoneOnesAside)
{
    PoEntry fuzzyBefore = entry("a", "Kept fuzzy", "Unscharf");
    fuzzyBefore.setFuzzy(true);
    fuzzyBefore.previousId = "Ancient";
    PoEntry revived = entry("text", "Revived", "Wieder da");
    revived.obsolete = true;
    PoEntry commented = entry("PARKER_1.CUT", "Captain, the enemy has pulled back.", "Hauptmann, der Feind ist weg.");
    commented.translatorComments = {"checked by the team"};
    const PoFile old = withHeader({
        commented,
        entry("THOMAS_1.CUT", "Scouts report that the bridge stands.", "Späher melden: die Brücke steht."),
        fuzzyBefore,
        entry("caption", "Untranslated and gone"),
        entry("caption", "Translated and gone entirely", "Ganz weg"),
        revived,
    });
    // No entry here has a translation; whatever the merged file shows in str must come from the
    // old file.
    PoFile pot = withHeader({
        entry("PARKER_1.CUT", "Captain, the enemy has pulled back!"),
        entry("FROST_1.CUT", "Scouts report that the bridge stands."),
        entry("a", "Kept fuzzy"),
        entry("text", "Revived"),
        entry("caption", "Something new and unlike the rest"),
    });
    pot.entries[1].extractedComments = {"Action 1"};
    pot.entries[1].references = {"A.brf:2"};

    const PoFile merged = mergeTranslation(old, pot);
    // Seven are the header, the five entries of the template in their order, and one obsolete
    // entry at the end.
    ASSERT_EQ(merged.entries.size(), 7u);
    EXPECT_EQ(merged.headerField("Language"), "de");

    const PoEntry& changed = merged.entries[1];
    // The texts differ in their last byte only: 34 of 35 bytes are shared, a share of 68/70. That
    // is enough to take over the translation, but a person has to confirm it.
    EXPECT_TRUE(changed.fuzzy());
    EXPECT_EQ(changed.str, "Hauptmann, der Feind ist weg.");
    EXPECT_EQ(changed.previousContext, "PARKER_1.CUT");
    EXPECT_EQ(changed.previousId, "Captain, the enemy has pulled back.");
    // The translator's comments come from the old file, while the extracted comments and
    // references below come from the new template, since those describe the briefing as it is now.
    EXPECT_EQ(changed.translatorComments, commented.translatorComments);
    EXPECT_EQ(changed.extractedComments, std::vector<std::string>{"Action 1"});
    EXPECT_EQ(changed.references, std::vector<std::string>{"A.brf:2"});

    // The same words for another speaker come in fuzzy from the first speaker's.
    EXPECT_TRUE(merged.entries[2].fuzzy());
    // The text is the same, but the context is part of an entry's identity, so the translation is
    // a proposal and the old context is kept to show where it came from.
    EXPECT_EQ(merged.entries[2].previousContext, "THOMAS_1.CUT");
    // An entry fuzzy before keeps its mark and its own previous msgid.
    EXPECT_TRUE(merged.entries[3].fuzzy());
    EXPECT_EQ(merged.entries[3].previousId, "Ancient");
    // An obsolete entry comes back when its text does.
    EXPECT_FALSE(merged.entries[4].obsolete);
    EXPECT_EQ(merged.entries[4].str, "Wieder da");
    EXPECT_FALSE(merged.entries[4].fuzzy());
    // Nothing alike: untranslated.
    EXPECT_EQ(merged.entries[5].str, "");
    EXPECT_FALSE(merged.entries[5].fuzzy());
    // The translated entry no text uses any more is obsolete; the untranslated one is dropped.
    EXPECT_TRUE(merged.entries[6].obsolete);
    EXPECT_EQ(merged.entries[6].id, "Translated and gone entirely");
}

// A previous msgid tells what a fuzzy translation was made for, so it goes with the fuzzy mark: a
// translator who clears the mark in a text editor and leaves the "#|" lines has them dropped, and
// when such an entry's text changes later its previous msgid is the text it was translated from,
// not the stale one, as msgmerge --previous does.
TEST(Merge, APreviousMsgidStaysOnlyWithTheFuzzyMark)
{
    const struct {
        const char* what;
        bool fuzzyBefore;
        std::string newText;
        bool fuzzyAfter;
        // No value means that the merged entry must have no such line at all, which is not the
        // same as an empty one.
        std::optional<std::string> previousContext, previousId;
    } cases[] = {
        {"unchanged, not fuzzy: the stale lines go", false, "Scouts report that the bridge stands.", false,
         std::nullopt, std::nullopt},
        {"unchanged, fuzzy: they stay", true, "Scouts report that the bridge stands.", true, "OLD.CUT",
         "Scouts report that a bridge stands."},
        {"changed, not fuzzy: the text it was made for", false, "Scouts report that the bridge stands!", true,
         "THOMAS_1.CUT", "Scouts report that the bridge stands."},
        {"changed, fuzzy: the text of the first change", true, "Scouts report that the bridge stands!", true,
         "OLD.CUT", "Scouts report that a bridge stands."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PoEntry before = entry("THOMAS_1.CUT", "Scouts report that the bridge stands.", "Späher melden: die Brücke steht.");
        // The stale context and msgid are set in all four cases; what varies is the fuzzy mark and
        // whether the new text ends in a full stop or an exclamation mark.
        before.previousContext = "OLD.CUT";
        before.previousId = "Scouts report that a bridge stands.";
        before.setFuzzy(c.fuzzyBefore);
        // The list takes a copy of the entry, so it is still whole for the comparison of str
        // below.
        const PoFile merged = mergeTranslation(withHeader({before}), withHeader({entry("THOMAS_1.CUT", c.newText)}));
        // The header and one entry: an old entry whose translation was carried over to a changed
        // text is not also kept as obsolete.
        ASSERT_EQ(merged.entries.size(), 2u);
        const PoEntry& after = merged.entries[1];
        EXPECT_EQ(after.str, before.str);
        EXPECT_EQ(after.fuzzy(), c.fuzzyAfter);
        EXPECT_EQ(after.previousContext, c.previousContext);
        EXPECT_EQ(after.previousId, c.previousId);
    }
}

// The ratio is twice the number of bytes common to both in the same order, divided by the sum of
// the lengths. For "kitten" and "sitting" these are i, t, t and n: 2 * 4 / (6 + 7) = 8/13. Two
// empty texts count as equal, where the division would be 0 by 0.
TEST(Merge, SimilarityIsTheShareOfCommonBytes)
{
    const struct {
        std::string a, b;
        // The bound is inclusive: six common bytes of ten give 12/20 = 0.6 and pass, five give 0.5
        // and return no value.
        double atLeast;
        std::optional<double> ratio;
    } cases[] = {
        {"abcdefghij", "abcdefXXXX", 0.6, 0.6},
        {"abcdefghij", "abcdeXXXXX", 0.6, std::nullopt},
        {"same", "same", 0.6, 1.0},
        {"", "", 0.6, 1.0},
        {"kitten", "sitting", 0.0, 8.0 / 13.0},
        {std::string(5000, 'a') + "b", std::string(5000, 'a') + "c", 0.9, 10000.0 / 10002.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        const auto got = similarity(c.a, c.b, c.atLeast);
        // Both must agree on having a value before either is dereferenced below.
        ASSERT_EQ(got.has_value(), c.ratio.has_value());
        if (got) {
            // The tolerance allows for rounding, as 8/13 has no exact double.
            EXPECT_NEAR(*got, *c.ratio, 1e-12);
        }
    }
}

TEST(Merge, OneChangedLineGivesOneFuzzyEntryAndAnInsertedLineChangesNoOther)
{
    const BriefingDocument before = smallBriefing();
    // Filling each entry with "T:" and its own msgid makes a full translation in which a text that
    // landed at the wrong entry is seen at once. The header is skipped because its str holds the
    // header fields.
    PoFile translation = briefingTemplate(before, "Small.brf");
    for (PoEntry& e : translation.entries)
        if (!e.isHeader())
            e.str = "T:" + e.id;

    BriefingDocument changed = before;
    changed.Actions[2].Text = "Take the old bridge.";
    PoFile merged = mergeTranslation(translation, briefingTemplate(changed, "Small.brf"));
    int fuzzy = 0;
    for (const PoEntry& e : merged.entries)
        fuzzy += e.fuzzy() ? 1 : 0;
    EXPECT_EQ(fuzzy, 1);
    // Entry 3 is the objective's text, behind the header and the two "Move out." entries.
    EXPECT_EQ(merged.entries[3].previousId, "Take the bridge.");

    BriefingDocument inserted = before;
    inserted.Actions[1] = dialogueAction("FROST_1.CUT", "A new line in between.");
    // LastAction is the index of the last action, not their number, hence the <=. Reading from the
    // untouched copy lets the loop run upwards; within one array it would copy action 1 over all
    // that follow.
    for (int k = 1; k <= before.LastAction; ++k)
        inserted.Actions[k + 1] = before.Actions[k];
    inserted.LastAction = static_cast<std::uint8_t>(before.LastAction + 1);
    merged = mergeTranslation(translation, briefingTemplate(inserted, "Small.brf"));
    int untranslated = 0;
    for (const PoEntry& e : merged.entries) {
        if (e.isHeader())
            continue;
        // The later actions now have other line numbers and action numbers, but entries are
        // matched by context and text, so none of them may turn fuzzy or obsolete.
        EXPECT_FALSE(e.fuzzy()) << e.id;
        EXPECT_FALSE(e.obsolete) << e.id;
        if (e.str.empty())
            ++untranslated;
        else
            EXPECT_EQ(e.str, "T:" + e.id);
    }
    // The one untranslated entry is the inserted line, which is too unlike the others to borrow a
    // translation.
    EXPECT_EQ(untranslated, 1);
}

// A project whose name holds a letter outside ASCII ("Brücke.brf", whose name Windows gives in
// Windows-1252) names itself in the template and the translation in UTF-8, the files' charset, so
// that they read back, in the editor and in gettext's tools.
TEST(TranslationFiles, AProjectNameOutsideAsciiIsWrittenInUtf8)
{
    // Inside namespace veltrin the name testing finds veltrin::testing, the test support, and not
    // GoogleTest's namespace.
    testing::TempFolder dir;
    // The literal is split before "cke" because c would be read as a hex digit of \xBC. The name
    // is then turned from UTF-8 into the form the file functions take.
    const std::string project = dir.file(fileNameOfUtf8("Br\xC3\xBC" "cke.brf"));
    const TranslationFilesResult made = newTranslation(smallBriefing(), project, "de");
    ASSERT_TRUE(made.ok) << made.problem;
    // One call writes two files, the template and the German translation, and both have to name
    // the project in UTF-8.
    ASSERT_EQ(made.written.size(), 2u);
    for (const std::string& path : made.written) {
        SCOPED_TRACE(fileNameAsUtf8(path));
        const auto bytes = readWholeFile(path);
        ASSERT_TRUE(bytes);
        const PoReadResult read = readPoFile(*bytes);
        ASSERT_TRUE(read.file) << read.line << ": " << read.problem;
        EXPECT_EQ(read.file->headerField("Project-Id-Version"), "Br\xC3\xBC" "cke");
        ASSERT_GE(read.file->entries.size(), 2u);
        ASSERT_FALSE(read.file->entries[1].references.empty());
        EXPECT_EQ(read.file->entries[1].references[0], "Br\xC3\xBC" "cke.brf:2");
    }
}

// The translation beside a project named in letters outside ASCII is found by its name as the
// project's: a new translation never writes over it, and an update merges into it. Š and € lie in
// Windows-1252's 0x80-0x9F, where the code page and Latin-1 part.
TEST(TranslationFiles, TheTranslationBesideAProjectNamedOutsideAsciiIsFoundAndKept)
{
    for (const char* name : {"Caf\xC3\xA9", "\xC5\xA0koda", "\xE2\x82\xAC" "uro"}) {
        SCOPED_TRACE(name);
        testing::TempFolder dir;
        const std::string project = dir.file(fileNameOfUtf8(std::string(name) + ".brf"));
        const std::string translation = translationPathOf(project, "de");
        ASSERT_TRUE(newTranslation(smallBriefing(), project, "de").ok);
        // The added line is a marker: the program would not write it itself, so it is lost if the
        // file is made anew instead of merged.
        const std::string translated = "# the translator's own work\n" + *readWholeFile(translation);
        ASSERT_TRUE(writeWholeFile(translation, translated));

        // The list holds the translation alone, although the template lies in the same folder.
        EXPECT_EQ(translationsBeside(project), std::vector<std::string>{translation});
        const TranslationFilesResult again = newTranslation(smallBriefing(), project, "de");
        EXPECT_FALSE(again.ok);
        EXPECT_EQ(again.problem, translation + ": the translation exists already; Update Translations "
                                               "brings it up to date");
        // A refusal must leave the file byte for byte as it was, not just report the problem.
        EXPECT_EQ(readWholeFile(translation), translated);

        BriefingDocument changed = smallBriefing();
        changed.Actions[1].Text = "Move out, now.";
        const TranslationFilesResult update = updateTranslations(changed, project);
        ASSERT_TRUE(update.ok) << update.problem;
        // The template is written first and the translation after it; the comparison holds this
        // order.
        EXPECT_EQ(update.written, (std::vector<std::string>{templatePathOf(project), translation}));
        const auto merged = readWholeFile(translation);
        ASSERT_TRUE(merged);
        // The marker at the very start shows that the merge read the existing file and kept its
        // comments.
        EXPECT_TRUE(merged->starts_with("# the translator's own work\n")) << *merged;
        EXPECT_NE(merged->find("Move out, now."), std::string::npos);
    }
}

#ifdef _WIN32
// Windows opens a project named in another letter case: its translations are found the same way,
// and the template keeps naming the project as its folder holds it.
TEST(TranslationFiles, AProjectNamedInAnotherLetterCaseKeepsItsTranslationsOnWindows)
{
    testing::TempFolder dir;
    const std::string project = dir.file("Sample.brf");
    // The project has to exist on disk here, so that the folder holds the spelling "Sample.brf"
    // for the program to find. Its content plays no part, as the briefing is passed in.
    ASSERT_TRUE(writeWholeFile(project, "1\r\n"));
    ASSERT_TRUE(newTranslation(smallBriefing(), project, "de").ok);
    const std::string translation = translationPathOf(project, "de");
    const std::string before = *readWholeFile(translation);

    for (const char* typed : {"SAMPLE.BRF", "sample.brf"}) {
        SCOPED_TRACE(typed);
        // Paths are compared byte for byte, so the result must carry the spelling on disk and not
        // the typed one.
        EXPECT_EQ(translationsBeside(dir.file(typed)), std::vector<std::string>{translation});
        EXPECT_FALSE(newTranslation(smallBriefing(), dir.file(typed), "de").ok);
        EXPECT_EQ(readWholeFile(translation), before);
    }
    BriefingDocument changed = smallBriefing();
    changed.Actions[1].Text = "Move out, now.";
    const TranslationFilesResult update = updateTranslations(changed, dir.file("sample.brf"));
    ASSERT_TRUE(update.ok) << update.problem;
    EXPECT_EQ(update.written, (std::vector<std::string>{templatePathOf(project), translation}));
    const auto pot = readWholeFile(templatePathOf(project));
    ASSERT_TRUE(pot);
    // In the file the header field ends in a backslash and an n as two characters, which is why
    // the backslash is escaped here.
    EXPECT_NE(pot->find("\"Project-Id-Version: Sample\\n\""), std::string::npos) << *pot;
    EXPECT_NE(pot->find("#: Sample.brf:2"), std::string::npos) << *pot;
}
#endif

Translation translationOf(PoFile po, const std::string& path)
{
    // Writing the entries out and parsing them again takes the same path as a file's bytes and
    // gives the entries their line numbers. Nothing is read from disk: the path supplies the
    // language when the header has none, and the start of problem messages.
    const TranslationLoad load = parseTranslation(path, writePoFile(po));
    EXPECT_TRUE(load.translation) << load.problem;
    return *load.translation;
}

TEST(TranslatedDocument, CompilesTheTranslationInItsCodePageWithTheSameScript)
{
    const BriefingDocument source = smallBriefing();
    PoFile po = briefingTemplate(source, "Small.brf");
    po.setHeaderField("Language", "pl");
    // The map goes by msgid alone, so the loop below has to leave out Thomas's entry, which has
    // the same msgid as Parker's.
    const std::map<std::string, std::string> polish{
        {"Move out.", "Naprz\xC3\xB3\x64!"},        // Naprzód! for Parker
        {"Take the bridge.", "Zajmijcie most \xC5\x82\xC3\xB1"},  // ł and ñ: ñ is not in 1250
        {"Bridge", "Most"},
        {"Two\nlines", "Dwie\nlinie"},
    };
    for (PoEntry& e : po.entries)
        if (!e.isHeader() && e.context != "THOMAS_1.CUT" && polish.count(e.id))
            e.str = polish.at(e.id);
    // The entry does have the translation "Most". The fuzzy mark alone keeps it out, so the table
    // below shows "Bridge".
    po.entries[4].setFuzzy(true);  // the caption: its translation is not used
    const Translation translation = translationOf(po, "Small.pl.po");
    EXPECT_EQ(translation.codePage->number, 1250);
    EXPECT_EQ(translation.language, "pl");

    BriefingDocument sourceWithAccent = source;
    sourceWithAccent.Actions[1].Text = "Move out.";
    const TranslatedDocument t = translateDocument(source, translation);
    const BriefingScript original = buildBriefingScript(source);
    const BriefingScript translated = buildBriefingScript(t.document);
    // Translating may change the text table but not the script, so the two scripts must be equal.
    EXPECT_EQ(translated.script, original.script);
    // Rows count texts, not actions: the objective takes row 2 for its text and row 3 for its
    // caption, and the wait takes none. Parker's one entry serves rows 0 and 5. ł becomes B3 in
    // Windows-1250, ñ becomes a question mark, and the line break is CRLF again.
    EXPECT_EQ(translated.table,
              "0\tNaprz\xF3\x64!\r\n"
              "1\tMove out.\r\n"
              "2\tZajmijcie most \xB3?\r\n"
              "3\tBridge\r\n"
              "4\tDwie\r\nlinie\r\n"
              "5\tNaprz\xF3\x64!\r\n"
              "6\t\r\n"
              "\r\n");
    EXPECT_EQ(t.document.TerrainText, "Valley");
    // The source text comes back with its blank line, though the catalog holds it with single \n
    // breaks.
    EXPECT_EQ(t.document.VictoryText, "Won\r\n\r\nWell done");

    const struct {
        Field field;
        TranslationState state;
        // The characters the code page could not hold are kept with each text, so ñ is reported
        // for the objective and for none of the others.
        OutsideCharacters outside;
    } expected[] = {
        {Field::of(0, ActionField::Text), TranslationState::Translated, {}},
        {Field::of(1, ActionField::Text), TranslationState::Untranslated, {}},
        {Field::of(2, ActionField::Text), TranslationState::Translated, {0xF1}},
        {Field::of(2, ActionField::Caption), TranslationState::Fuzzy, {}},
        {Field::of(MissionText::Terrain), TranslationState::Untranslated, {}},
    };
    for (const auto& e : expected) {
        // A field without a text to translate gives a null pointer, as the last check of this test
        // shows, so it is tested before use.
        const TranslatedText* text = t.at(e.field);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->state, e.state);
        EXPECT_EQ(text->outside, e.outside);
        EXPECT_EQ(text->msgstrLine, t.entryOf(*text)->msgstrLine);
    }
    EXPECT_EQ(t.at(Field::of(6, ActionField::Text)), nullptr) << "an empty text has nothing to translate";
}

TEST(TranslatedDocument, FallsBackToTheSourceTextInTheTranslationsCodePage)
{
    BriefingDocument source = documentOf({dialogueAction("PARKER_1.CUT", "Caf\xE9 \x80")});
    PoFile po = briefingTemplate(source, "S.brf");
    // With Russian as the language and no page named in the header, the target is Windows-1251.
    po.setHeaderField("Language", "ru");
    const TranslatedDocument t = translateDocument(source, translationOf(po, "S.ru.po"));
    // Windows-1251 holds the euro sign (0x88) but not the é.
    EXPECT_EQ(t.document.Actions[0].Text, "Caf? \x88");
    EXPECT_EQ(t.texts.at(0).outside, OutsideCharacters{0xE9});

    // A text the file has no entry for: the source text, and no line in the file.
    source.Actions[0].Text = "Changed";
    const TranslatedDocument stale = translateDocument(source, translationOf(po, "S.ru.po"));
    EXPECT_EQ(stale.texts.at(0).state, TranslationState::NoEntry);
    // Lines count from 1, so 0 can stand for no line.
    EXPECT_EQ(stale.texts.at(0).msgstrLine, 0);
    EXPECT_EQ(stale.document.Actions[0].Text, "Changed");
}

TEST(Translation, LanguageAndCodePageFromTheFileTheHeaderAndItsOverride)
{
    // The header ends with a quoted string, and a PO file joins the strings that follow to it. The
    // cases can therefore add a field by appending one more quoted line.
    const std::string header = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    const struct {
        const char* what;
        std::string path, bytes;
        std::string language;
        int page;
    } cases[] = {
        {"the file name alone", "dir/Sample.pl.po", header, "pl", 1250},
        {"the header's language first", "Sample.pl.po", header + "\"Language: ru\\n\"\n", "ru", 1251},
        {"X-Code-Page overrides", "Sample.de.po", header + "\"X-Code-Page: 1257\\n\"\n", "de", 1257},
        {"another name", "german.po", header + "\"Language: de_AT\\n\"\n", "de_AT", 1252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TranslationLoad load = parseTranslation(c.path, c.bytes);
        ASSERT_TRUE(load.translation) << load.problem;
        EXPECT_EQ(load.translation->language, c.language);
        EXPECT_EQ(load.translation->codePage->number, c.page);
    }
    // The language is the part between the last two dots of the file name; the dot in the folder
    // "b.c" must not be taken for one of them. A name with one dot gives an empty language.
    EXPECT_EQ(languageOfFileName("a/b.c/Sample.pt_BR.po"), "pt_BR");
    EXPECT_EQ(languageOfFileName("Sample.po"), "");

    // An unknown page in the header makes the load fail instead of falling back to the 1252 that
    // "de" would give.
    const TranslationLoad bad = parseTranslation("Sample.de.po", header + "\"X-Code-Page: 437\\n\"\n");
    EXPECT_FALSE(bad.translation);
    EXPECT_EQ(bad.problem, "Sample.de.po:2: the header's X-Code-Page '437' is not a code page the editor "
                           "knows (874, 1250 to 1258)");
    const TranslationLoad damaged = parseTranslation("Sample.de.po", header + "\nmsgid \"a\n");
    EXPECT_EQ(damaged.problem, "Sample.de.po:4: the string has no closing quote");
}

}  // namespace
}  // namespace veltrin
