// The command line in a translation's language: --translation for the check, the compile and the
// timeline, and the two commands that write the translation files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/childprocess.h"
#include "support/ordinaryuser.h"
#include "support/tempfolder.h"

namespace veltrin {
namespace {

namespace fs = std::filesystem;
using testing::ChildResult;
using testing::runChild;
using testing::TempFolder;

// Runs the built program as a child process in a temporary folder and compares its exit code, its
// two output streams and the files it leaves with exact expectations. Apart from the test run as
// an ordinary user, the tests start from a Workspace, a copy of the samples that a test may change
// before it runs a command. Line numbers in expected messages come mostly from lineOf on the
// changed text. The translations and the printed output are UTF-8, while compiled files hold bytes
// of the translation's code page, so the same word appears with different escapes.
const std::string Executable = VELTRIN_EXECUTABLE;
const std::string Samples = VELTRIN_SAMPLES_DIR;

// A work folder with the sample project and its translations in projects/, and a game folder
// game/ with the sample's mission folder, sounds and all.
struct Workspace {
    Workspace()
    {
        // copy_file does not create parent folders, so projects/ has to exist before the loop.
        fs::create_directories(dir.path() / "projects");
        // Sample.dic is left out; the spelling test copies it itself. A name listed twice would
        // throw, since copy_file without options refuses an existing target.
        for (const char* name : {"Sample.brf", "Sample.pot", "Sample.de.po", "Sample.pl.po"})
            fs::copy_file(Samples + "/" + name, dir.path() / "projects" / name);
        // Only the parent is made here. fs::copy creates Sample itself and, without the recursive
        // option, takes just the files directly inside it.
        fs::create_directories(dir.path() / "game/missions");
        fs::copy(Samples + "/missions/Sample", dir.path() / "game/missions/Sample");
    }
    // The work folder is passed as the child's folder, so arguments are written relative to it and
    // the messages can be compared with the same short paths, whatever the temporary folder is
    // called.
    ChildResult run(const std::vector<std::string>& arguments) const
    {
        return runChild(Executable, arguments, {dir.str(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
    }
    // Maps each file name in the folder to its bytes, without descending into subfolders.
    // Comparing two such maps with one EXPECT_EQ therefore covers names and contents together.
    std::map<std::string, std::string> files(const std::string& folder) const
    {
        std::map<std::string, std::string> out;
        // The iteration order is unspecified; the map sorts by name, so results from two folders
        // compare equal whatever order the system lists them in.
        for (const auto& entry : fs::directory_iterator(dir.path() / folder))
            if (entry.is_regular_file())
                out[entry.path().filename().string()] = dir.read((fs::path(folder) / entry.path().filename()).string());
        return out;
    }
    // Members are initialised before the constructor's body runs, so the folder is ready when the
    // copying starts, although it is declared last.
    TempFolder dir;
};

// The line of the file on which `text` stands, from 1.
int lineOf(const std::string& file, const std::string& text)
{
    // The first occurrence counts, so the text passed in has to be present and specific enough not
    // to match an earlier line.
    const auto at = file.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    return 1 + static_cast<int>(std::count(file.begin(), file.begin() + static_cast<long>(at), '\n'));
}

TEST(CommandLineTranslation, TheSamplesTranslationsCheckClean)
{
    Workspace w;
    // A std::string, not a const char*, because the paths below are joined with +, which two
    // character pointers do not have.
    for (const std::string language : {"de", "pl"}) {
        SCOPED_TRACE(language);
        const ChildResult r = w.run({"--check", "projects/Sample.brf", "--mission", "Sample", "--game-folder",
                                     "game", "--translation", "projects/Sample." + language + ".po", "--strict"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find("Findings: 0 errors, 0 warnings, 0 notes\n"), std::string::npos) << r.out;
        // For pl this reads "Translation: projects/Sample.pl.po (pl, code page 1250): 15 of 15
        // texts translated", so the language, its code page and the full count are checked in one
        // piece.
        EXPECT_NE(r.out.find("Translation: projects/Sample." + language + ".po (" + language + ", code page " +
                             (language == "pl" ? "1250" : "1252") + "): 15 of 15 texts translated\n"),
                  std::string::npos)
            << r.out;
    }
}

TEST(CommandLineTranslation, FindingsNameThePoFileAndTheLineOfTheMsgstr)
{
    Workspace w;
    std::string po = w.dir.read("projects/Sample.pl.po");
    // "ñ", which Windows-1250 cannot hold, in the caption of the first objective.
    const std::string caption = "msgstr \"Zabezpieczy\xC4\x87 most\"";
    // C3 B1 is the UTF-8 form of U+00F1, the number the message must give. If the caption is not
    // found, replace throws, so a changed sample ends the test here and not with a puzzling
    // mismatch below.
    po.replace(po.find(caption), caption.size(), "msgstr \"Zabezpieczy\xC4\x87 most \xC3\xB1\"");
    w.dir.write("projects/Sample.pl.po", po);
    const ChildResult r = w.run({"--check", "projects/Sample.brf", "--mission", "Sample", "--game-folder", "game",
                                 "--translation", "projects/Sample.pl.po"});
    EXPECT_EQ(r.exitCode, 1);
    // Takes the first line with its line break. Output without a break makes npos + 1 wrap to 0,
    // which gives an empty string and fails the comparison.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1),
              "projects/Sample.pl.po:" + std::to_string(lineOf(po, "Zabezpieczy\xC4\x87 most \xC3\xB1")) +
                  ": error: The translation of the objective's caption \"Secure the bridge\" holds the "
                  "character U+00F1, which code page 1250 cannot hold, so the game shows ? in its place; "
                  "write it with the letters of the code page. [translation-outside-code-page]\n");
    EXPECT_NE(r.out.find("Findings: 1 error, 0 warnings, 0 notes\n"), std::string::npos) << r.out;
}

TEST(CommandLineTranslation, ATranslationThatNamesNoLanguageIsNotSpelt)
{
    // No Language header and a file name without one: no dictionary to look for, and the message
    // says why rather than naming an empty language.
    Workspace w;
    std::string po = w.dir.read("projects/Sample.de.po");
    // The opening quote and the colon are part of the search, so a Language-Team header is not
    // taken for this one.
    const std::size_t header = po.find("\"Language: ");
    ASSERT_NE(header, std::string::npos);
    // Removes the header from its opening quote through its line break: with the quote at 100 and
    // the break at 120, 21 characters go and no empty line is left inside the header entry.
    po.erase(header, po.find('\n', header) + 1 - header);
    w.dir.write("projects/Sample.po", po);
    const ChildResult r = w.run({"--check", "projects/Sample.brf", "--translation", "projects/Sample.po", "--spelling"});
    EXPECT_EQ(r.exitCode, 0);
    // The notice goes to the error stream although the command succeeds: a skipped spelling check
    // does not change the exit code.
    EXPECT_EQ(r.err, "The translation names no language, so the spelling is not checked.\n");
    EXPECT_NE(r.out.find("(no language, code page 1252)"), std::string::npos) << r.out;
}

TEST(CommandLineTranslation, SpellingOfATranslationIsInTheLanguageOfItsPoFile)
{
    Workspace w;
    fs::copy_file(Samples + "/Sample.dic", w.dir.path() / "projects/Sample.dic");
    // The three runs below share these arguments; only the .po file changes between them.
    const std::vector<std::string> arguments{"--check", "projects/Sample.brf", "--translation", "projects/Sample.pl.po",
                                             "--spelling"};
    // The Polish texts, "świcie" and "czołgów" among them (bytes of code page 1250), are Polish.
    const ChildResult clean = w.run(arguments);
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.err, "");
    EXPECT_EQ(clean.out.find("[spelling]"), std::string::npos) << clean.out;
    EXPECT_NE(clean.out.find("Findings: 0 errors, 0 warnings, 0 notes\n"), std::string::npos) << clean.out;

    // A typo in the translation is told in the words of the Polish dictionary, at its msgstr line.
    std::string po = w.dir.read("projects/Sample.pl.po");
    const std::string line = "Wyruszamy o \xC5\x9B" "wicie.";
    // Swaps the last two letters of the word. The length stays the same, so nothing after it
    // moves.
    po.replace(po.find(line), line.size(), "Wyruszamy o \xC5\x9B" "wicei.");
    w.dir.write("projects/Sample.pl.po", po);
    const ChildResult typo = w.run(arguments);
    // A spelling finding is a note, and a note alone leaves the exit code at 0.
    EXPECT_EQ(typo.exitCode, 0);
    EXPECT_EQ(typo.err, "");
    EXPECT_EQ(typo.out.substr(0, typo.out.find('\n') + 1),
              "projects/Sample.pl.po:" + std::to_string(lineOf(po, "\xC5\x9B" "wicei.")) +
                  ": note: The word \"\xC5\x9B" "wicei\" is not in the pl_PL dictionary; correct it, or add it "
                  "to the project's word list if it is meant. [spelling]\n");
    EXPECT_NE(typo.out.find("Findings: 0 errors, 0 warnings, 1 note\n"), std::string::npos) << typo.out;

    // A text left untranslated is the source's English: the translation's rule tells of it, the
    // Polish dictionary does not.
    const std::size_t at = po.find("\"Zwiadowcy");
    ASSERT_NE(at, std::string::npos);
    // Searches backwards from the translated text to the msgstr that opens it; the blank line
    // found next ends the entry. Everything between them is replaced, so a translation spread over
    // several lines goes as a whole.
    const std::size_t from = po.rfind("msgstr ", at);
    const std::size_t to = po.find("\n\n", at);
    po.replace(from, to - from, "msgstr \"\"");
    w.dir.write("projects/Sample.pl.po", po);
    const ChildResult untranslated = w.run(arguments);
    EXPECT_EQ(untranslated.err, "");
    EXPECT_NE(untranslated.out.find("[translation-untranslated]"), std::string::npos) << untranslated.out;
    // The spelling message puts the word in quotes, so this shows that the English source text was
    // not looked up in the Polish dictionary.
    EXPECT_EQ(untranslated.out.find("\"Scouts\""), std::string::npos) << untranslated.out;
    // The warning is the emptied entry; the note is the typo from the second run, which is still
    // in po.
    EXPECT_NE(untranslated.out.find("Findings: 0 errors, 1 warning, 1 note\n"), std::string::npos)
        << untranslated.out;
}

TEST(CommandLineTranslation, CompilesTheTranslationInItsCodePageWithTheSameScript)
{
    Workspace w;
    // The English compile is the yardstick for the Polish one, so the test stops here if it fails.
    ASSERT_EQ(w.run({"--compile", "projects/Sample.brf", "--mission", "Sample", "--game-folder", "game"}).exitCode, 0);
    const auto english = w.files("game/missions/Sample");
    // The Polish compile gets a game folder of its own. Compiled into game/, it would write to the
    // same file names as the English one.
    fs::create_directories(w.dir.path() / "pl/missions");
    fs::copy(Samples + "/missions/Sample", w.dir.path() / "pl/missions/Sample");
    const ChildResult r = w.run({"--compile", "projects/Sample.brf", "--mission", "Sample", "--game-folder", "pl",
                                 "--translation", "projects/Sample.pl.po"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto polish = w.files("pl/missions/Sample");
    // The script has to be the same byte for byte; the language shows only in the other files.
    // at() throws if a file was not written, which also fails the test.
    EXPECT_EQ(polish.at("SampleBriefing.ms2"), english.at("SampleBriefing.ms2"));
    const std::string& table = polish.at("SampleBriefing.loc");
    // "Kapitanie, wróg wycofał się": ó and ł in Windows-1250, under the source's entry numbers.
    EXPECT_TRUE(table.starts_with("0\tKapitanie, wr\xF3g wycofa\xB3 si\xEA za Greywater.")) << table;
    // The line break before the 3 keeps an entry such as 13 from matching. E6 is the single
    // Windows-1250 byte for the letter that takes the two bytes C4 87 in the .po file.
    EXPECT_NE(table.find("\r\n3\tZabezpieczy\xE6 most\r\n"), std::string::npos);
    // The same number of line breaks means that no entry was dropped, added or split by
    // translating.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), std::count(english.at("SampleBriefing.loc").begin(),
                                                                       english.at("SampleBriefing.loc").end(), '\n'));
    EXPECT_NE(polish.at("Sample.dsc").find("[FAILURE]\r\nMost upad\xB3.\r\n"), std::string::npos);
    // F3, 9F and F1 are three Polish letters in Windows-1250. F1 is n with acute there, but n with
    // tilde in Windows-1252, so the right page matters.
    EXPECT_NE(polish.at("Sample.tem").find("Umiarkowana dolina rzeki, p\xF3\x9Fna jesie\xF1"), std::string::npos);
}

TEST(CommandLineTranslation, TimelinePrintsTheTranslationAsUtf8)
{
    Workspace w;
    const ChildResult r = w.run({"--timeline", "projects/Sample.brf", "--mission", "Sample", "--game-folder", "game",
                                 "--translation", "projects/Sample.pl.po"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("TEXT 0\n"), std::string::npos);
    // The sample's sounds are English; the Polish dialogue is timed by them where they exist.
    EXPECT_NE(r.out.find("WAIT holds 5.3 s (the length of sample_parker01.wav)"), std::string::npos) << r.out;
    // One wait is timed by a sound and another by reading, so both ways of timing are seen with a
    // translation in use.
    EXPECT_NE(r.out.find("reading time of 94 characters"), std::string::npos) << r.out;
}

TEST(CommandLineTranslation, NewTranslationWritesTheTemplateAndRefusesAnExistingFile)
{
    Workspace w;
    // Without this the template would be there already, and the test could not tell that the
    // command writes it.
    fs::remove(w.dir.path() / "projects/Sample.pot");
    ChildResult r = w.run({"--new-translation", "projects/Sample.brf", "cs"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Wrote projects/Sample.pot\nWrote projects/Sample.cs.po\n");
    const std::string made = w.dir.read("projects/Sample.cs.po");
    EXPECT_NE(made.find("\"Language: cs\\n\"\n"), std::string::npos);
    // Opened as binary so that line endings are not converted on Windows; the new template must
    // match the sample byte for byte.
    std::ifstream sampleTemplate(Samples + "/Sample.pot", std::ios::binary);
    EXPECT_EQ(w.dir.read("projects/Sample.pot"),
              std::string(std::istreambuf_iterator<char>(sampleTemplate), std::istreambuf_iterator<char>()));

    const std::string german = w.dir.read("projects/Sample.de.po");
    // Removed again so that a template written before the refusal would show up below.
    fs::remove(w.dir.path() / "projects/Sample.pot");
    r = w.run({"--new-translation", "projects/Sample.brf", "de"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "projects/Sample.de.po: the translation exists already; Update Translations brings it up "
                     "to date\n");
    EXPECT_EQ(w.dir.read("projects/Sample.de.po"), german);
    EXPECT_FALSE(fs::exists(w.dir.path() / "projects/Sample.pot")) << "nothing is written";

    // An empty problem means that only the exit code is checked, as the loop's condition shows.
    const struct {
        std::vector<std::string> arguments;
        std::string problem;
    } refused[] = {
        {{"--new-translation", "projects/Sample.brf", "../x"},
         "'../x' is not a language code such as de, pl or pt_BR\n"},
        {{"--new-translation", "projects/Missing.brf", "fr"}, ""},
    };
    for (const auto& c : refused) {
        r = w.run(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        if (!c.problem.empty()) {
            EXPECT_EQ(r.err, c.problem);
        }
    }
    r = w.run({"--new-translation", "projects/Sample.brf"});
    EXPECT_EQ(r.exitCode, 2);
    // Only the beginning is compared, so further text may follow the first line.
    EXPECT_TRUE(r.err.starts_with("--new-translation needs LANG after PROJECT.\n")) << r.err;
    EXPECT_FALSE(fs::exists(w.dir.path() / "projects/Sample.fr.po"));
}

// A translation that may not be written stops the update; the files written before it are
// named as on success, so that the user knows which of them changed.
TEST(CommandLineTranslation, AnUpdateStoppedByAFileThatMayNotBeWrittenNamesTheFilesWrittenBeforeIt)
{
    // Root may write to a file whatever its permissions, so the work is done as an ordinary user.
    // The lambda collects what went wrong as text and returns an empty string when nothing did.
    EXPECT_CHILD_CLEAN(testing::runAsOrdinaryUser([] {
        TempFolder dir;
        for (const char* name : {"Sample.brf", "Sample.pot", "Sample.de.po", "Sample.pl.po"})
            fs::copy_file(Samples + "/" + name, dir.path() / name);
        std::string project = dir.read("Sample.brf");
        const std::string line = "Good luck, Captain. Cole out.";
        // A single changed character in the source makes the template and both translations out of
        // date, so the command has all three to write.
        project.replace(project.find(line), line.size(), "Good luck, Captain. Cole out!");
        dir.write("Sample.brf", project);
        const std::string polish = dir.read("Sample.pl.po");
        // Replaces the permissions with read for the owner alone: the program can still read and
        // merge the file, and so can the comparison below, but it cannot be opened for writing.
        fs::permissions(dir.path() / "Sample.pl.po", fs::perms::owner_read);
        const ChildResult r = runChild(Executable, {"--update-translations", "Sample.brf"},
                                       {dir.str(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
        std::string wrong;
        if (r.exitCode != 2)
            wrong += "exit " + std::to_string(r.exitCode) + "\n";
        // The template and the German file come before the Polish one, so these two are already
        // written when the update stops.
        if (r.out != "Wrote Sample.pot\nWrote Sample.de.po\n")
            wrong += "out: " + r.out + "\n";
        if (r.err != "Sample.pl.po: the file cannot be written\n")
            wrong += "err: " + r.err + "\n";
        if (dir.read("Sample.pl.po") != polish)
            wrong += "the Polish translation changed\n";
        return wrong;
    }));
}

TEST(CommandLineTranslation, UpdateMergesEveryTranslationOrNoneWhenOneIsDamaged)
{
    Workspace w;
    // The sample's files are up to date: an update writes nothing.
    ChildResult r = w.run({"--update-translations", "projects/Sample.brf"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");

    std::string project = w.dir.read("projects/Sample.brf");
    const std::string line = "Good luck, Captain. Cole out.";
    project.replace(project.find(line), line.size(), "Good luck, Captain. Cole out!");
    w.dir.write("projects/Sample.brf", project);

    const std::string polish = w.dir.read("projects/Sample.pl.po");
    // The damage is put at the end, after the entries that are intact, so the message has to name
    // a line deep in the file.
    w.dir.write("projects/Sample.pl.po", polish + "\nmsgid \"broken\n");
    const std::string pot = w.dir.read("projects/Sample.pot");
    const std::string german = w.dir.read("projects/Sample.de.po");
    r = w.run({"--update-translations", "projects/Sample.brf"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "projects/Sample.pl.po:" + std::to_string(lineOf(polish + "\nmsgid \"broken\n", "msgid \"broken")) +
                         ": the string has no closing quote\n");
    // Unlike a file that cannot be written, one that cannot be parsed must stop the update before
    // the first file is touched.
    EXPECT_EQ(w.dir.read("projects/Sample.pot"), pot);
    EXPECT_EQ(w.dir.read("projects/Sample.de.po"), german);

    w.dir.write("projects/Sample.pl.po", polish);
    r = w.run({"--update-translations", "projects/Sample.brf"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Wrote projects/Sample.pot\nWrote projects/Sample.de.po\nWrote projects/Sample.pl.po\n");
    const std::string merged = w.dir.read("projects/Sample.de.po");
    // The changed source text keeps its German translation but is marked fuzzy, with the former
    // text in the #| lines. The c after BC is written as \x63, because a plain c would be read as
    // another hex digit of the escape.
    EXPECT_NE(merged.find("#, fuzzy\n#| msgctxt \"cole_1.cut\"\n#| msgid \"Good luck, Captain. Cole out.\"\n"
                          "msgctxt \"cole_1.cut\"\nmsgid \"Good luck, Captain. Cole out!\"\n"
                          "msgstr \"Viel Gl\xC3\xBC\x63k, Hauptmann. Cole Ende.\"\n"),
              std::string::npos)
        << merged;
}

TEST(CommandLineTranslation, ATranslationThatCannotBeReadEndsTheCommand)
{
    Workspace w;
    w.dir.write("projects/Bad.de.po", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"a\"\nmsgstr \"\xFF\"\n");
    const struct {
        std::string file, problem;
    } cases[] = {
        {"projects/Missing.po", "projects/Missing.po: the file cannot be opened or read\n"},
        {"projects/Bad.de.po", "projects/Bad.de.po:5: the line is not valid UTF-8, the file's charset\n"},
    };
    // Two files and five commands make ten runs, and each must end with the same message whichever
    // command reads the translation.
    for (const auto& c : cases)
        for (const std::string command : {"--check", "--compile", "--timeline", "--recording-script", "--scratch-voices"}) {
            SCOPED_TRACE(command + " " + c.file);
            const ChildResult r = w.run({command, "projects/Sample.brf", "--mission", "Sample", "--game-folder",
                                         "game", "--translation", c.file});
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, c.problem);
        }
    EXPECT_EQ(w.files("game/missions/Sample").count("SampleBriefing.ms2"), 0u) << "nothing compiled";
    // A fresh Workspace gives the untouched mission folder to compare with, so a file added or
    // altered in one of the ten runs would show.
    EXPECT_EQ(w.files("game/missions/Sample"), Workspace().files("game/missions/Sample")) << "no sound made";
}

}  // namespace
}  // namespace veltrin
