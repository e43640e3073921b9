// The command line's options, their checks, and the load and compile they lead to.
#include "app/commandline.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <utility>

#include "app/consoleplatform.h"
#include "app/options.h"
#include "check/briefingcheck.h"
#include "check/checkformats.h"
#include "check/checkreport.h"
#include "compile/compilecommands.h"
#include "compile/missionfolder.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/unicode.h"
#include "platform/filenames.h"
#include "platform/output.h"
#include "preview/briefingpreview.h"
#include "preview/timeline.h"
#include "projectfile/projectfile.h"
#include "speech/speech.h"
#include "translation/translateddocument.h"
#include "translation/translationfiles.h"
#include "veltrin/version.h"
#include "voices/recordingscript.h"
#include "voices/scratchvoices.h"
#include "voices/soundnames.h"
#ifdef VELTRIN_HAVE_SPELLING
#include "spelling/spelling.h"
#include "spelling/wordlist.h"
#endif

namespace veltrin {

namespace {

constexpr const char* Usage =
    "Usage: veltrin-briefing-editor --compile PROJECT --mission NAME [--multiplayer]\n"
    "                               [--only briefing|description|diary] [--game-folder DIR]\n"
    "                               [--translation FILE.po]\n"
    "       veltrin-briefing-editor --check PROJECT [--mission NAME [--multiplayer]]\n"
    "                               [--game-folder DIR] [--strict] [--format FORMAT]\n"
    "                               [--spelling] [--translation FILE.po]\n"
    "       veltrin-briefing-editor --check-all [GAME-FOLDER] [--strict] [--format FORMAT]\n"
    "       veltrin-briefing-editor --timeline PROJECT [--mission NAME [--multiplayer]]\n"
    "                               [--game-folder DIR] [--translation FILE.po]\n"
    "       veltrin-briefing-editor --update-translations PROJECT\n"
    "       veltrin-briefing-editor --new-translation PROJECT LANG\n"
    "       veltrin-briefing-editor --name-sounds PROJECT [--pattern P] [--mission NAME]\n"
    "       veltrin-briefing-editor --recording-script PROJECT [--mission NAME [--multiplayer]]\n"
    "                               [--game-folder DIR] [--translation FILE.po] [--output FILE]\n"
    "       veltrin-briefing-editor --scratch-voices PROJECT --mission NAME [--multiplayer]\n"
    "                               [--game-folder DIR] [--translation FILE.po]\n"
    "       veltrin-briefing-editor --help | --version\n"
    "       veltrin-briefing-editor [PROJECT]\n"
    "Without a command the editor's window opens, with PROJECT (a project file) when given.\n"
    "\n"
    "  --compile PROJECT   the project file (.brf) to compile, relative to the current folder\n"
    "  --check PROJECT     the project file to check for what the game will get wrong\n"
    "  --check-all [GAME-FOLDER]\n"
    "                      check every project (.brf) in the game folder (default: the program's\n"
    "                      folder) with the mission of its own name, single player or\n"
    "                      multiplayer by which folder exists\n"
    "  --timeline PROJECT  print the briefing's steps with their start times and its length,\n"
    "                      one line each, as the preview plays them\n"
    "  --name-sounds PROJECT  give every dialogue line without a sound a file name made from\n"
    "                      the pattern, and write the project back\n"
    "  --recording-script PROJECT  write the dialogue lines, their speakers, sound files and\n"
    "                      whether they are recorded as a CSV for the recording\n"
    "  --scratch-voices PROJECT  speak every line whose sound file is missing into that file\n"
    "                      in the mission folder, as a scratch voice to stand in for the actor\n"
    "  --mission NAME      the mission's name, used exactly as given; --check then also checks\n"
    "                      the mission folder and its files; --name-sounds puts it into the\n"
    "                      names (default: the project's name). A name that Windows cannot\n"
    "                      hold as a folder is refused (a trailing dot or blank, a device name\n"
    "                      such as CON, \\ / : * ? \" < > |, a letter outside Windows-1252)\n"
    "  --multiplayer       the mission is in multiplayer/missions/NAME/, not missions/NAME/\n"
    "  --only WRITER       run only the briefing, description or diary writer, not all three\n"
    "  --game-folder DIR   the folder that holds missions/ (default: the program's folder)\n"
    "  --strict            --check fails on warnings too, not on errors only\n"
    "  --spelling          --check also notes misspelt words (the en_US dictionary, and the\n"
    "                      project's word list: PROJECT with the extension .dic)\n"
    "  --format FORMAT     the check's findings as gnu (the default), github (workflow commands,\n"
    "                      and a table in the file GITHUB_STEP_SUMMARY names) or sarif (SARIF\n"
    "                      2.1.0 alone on standard output)\n"
    "  --pattern P         the sound names of --name-sounds, with <mission>, <speaker> and <nn>\n"
    "                      (the line's place among the speaker's lines); default\n"
    "                      <mission>_<speaker>_<nn>.wav\n"
    "  --output FILE       write the recording script to FILE, not to standard output\n"
    "  --translation FILE.po  compile, check or time the briefing in that translation's\n"
    "                      language and code page; untranslated texts stay in the source language.\n"
    "                      The recording script then holds the translation's texts, and the\n"
    "                      scratch voices speak them in espeak-ng's voice of its language\n"
    "  --update-translations PROJECT  write NAME.pot beside the project and merge it into every\n"
    "                      NAME.LANG.po there, as msgmerge --previous does\n"
    "  --new-translation PROJECT LANG  write NAME.pot and a new NAME.LANG.po from it; refused\n"
    "                      where NAME.LANG.po exists\n"
    "  -h, --help          print this text\n"
    "  -v, --version       print the program's version\n"
    "\n"
    "Messages go to standard error. Exit status of --compile: 0 when every writer succeeded,\n"
    "1 when a writer reported a failure (the others still ran). --check prints one line a\n"
    "finding, PROJECT:LINE: error|warning|note: text [rule], then a summary, on standard\n"
    "output; exit status 0 without errors, 1 with errors (with --strict, also with warnings).\n"
    "--check-all prints the findings of every project, then one line a project with its\n"
    "counts; its exit status is the worst of them.\n"
    "--timeline looks for the sounds in the mission folder, when a mission is given, then in\n"
    "the game folder, and prints as UTF-8 on standard output; exit status 0.\n"
    "With --translation, findings about translated texts name FILE.po and the line of their\n"
    "msgstr. --update-translations and --new-translation print the files they wrote.\n"
    "Each: 2 for a usage error, a refused mission name, a project or translation that cannot\n"
    "be opened, too little memory, or standard output that cannot be written.\n";

constexpr int UsageError = 2;

// Set when text meant for standard output did not all reach it (a full disk). On Windows the text
// goes to the stream's handle, past the C library's error mark, so this is what tells it there.
bool standardOutputLost = false;

// Every text the command line prints is UTF-8.
void print(std::FILE* to, const std::string& text)
{
    if (!writeText(to, text) && to == stdout)
        standardOutputLost = true;
}

}  // namespace

// The problem names the arguments as given, byte for byte.
int usageError(const std::string& problem)
{
    print(stderr, problem + '\n');
    print(stderr, Usage);
    return UsageError;
}

namespace {

int runCompile(const ParsedOptions& options);
int runCheck(const ParsedOptions& options);
int runCheckAll(const ParsedOptions& options);
int runTimeline(const ParsedOptions& options);
int runNameSounds(const ParsedOptions& options);
int runRecordingScript(const ParsedOptions& options);
int runScratchVoices(const ParsedOptions& options);
int runUpdateTranslations(const ParsedOptions& options);
int runNewTranslation(const ParsedOptions& options);

// Every option of the command line. A row with a run function is a command; a new command is
// one more row, and its qualifiers rows of their own.
constexpr std::array<OptionRow, 21> Options{{
    {"compile", {}, "PROJECT", runCompile},
    {"check", {}, "PROJECT", runCheck},
    {"check-all", {}, "GAME-FOLDER", runCheckAll, true},
    {"timeline", {}, "PROJECT", runTimeline},
    {"name-sounds", {}, "PROJECT", runNameSounds},
    {"recording-script", {}, "PROJECT", runRecordingScript},
    {"scratch-voices", {}, "PROJECT", runScratchVoices},
    {"update-translations", {}, "PROJECT", runUpdateTranslations},
    {"new-translation", {}, "PROJECT", runNewTranslation, false, "LANG"},
    {"mission", {}, "NAME"},
    {"multiplayer"},
    {"only", {}, "WRITER"},
    {"game-folder", {}, "DIR"},
    {"strict"},
    {"format", {}, "FORMAT"},
    {"spelling"},
    {"pattern", {}, "P"},
    {"output", {}, "FILE"},
    {"translation", {}, "FILE.po"},
    {"help", "h"},
    {"version", "v"},
}};

// A qualifier given to a command it does not belong to is told, not passed over.
std::optional<int> foreignQualifier(const ParsedOptions& options, std::string_view command,
                                    std::initializer_list<std::string_view> foreign)
{
    for (const std::string_view name : foreign) {
        if (options.isSet(name))
            return usageError("--" + std::string(name) + " does not go with --" +
                              std::string(command) + ".");
    }
    return std::nullopt;
}

// An argument that names a file or a folder, as the core's file name. The arguments are UTF-8;
// messages quote them as given.
std::string fileArgument(const ParsedOptions& options, std::string_view name)
{
    return fileNameOfUtf8(options.value(name));
}

// The folder that holds missions/: the one given, else the program's.
std::string gameFolder(const ParsedOptions& options, const Platform& platform)
{
    return options.isSet("game-folder") ? fileArgument(options, "game-folder") : platform.programFolder();
}

// The mission --mission names, in the game folder.
std::optional<Mission> missionOf(const ParsedOptions& options, const Platform& platform)
{
    if (!options.isSet("mission"))
        return std::nullopt;
    return Mission{fileArgument(options, "mission"), !options.isSet("multiplayer"),
                   gameFolder(options, platform)};
}

// A mission name that Windows cannot hold as a folder is refused by every command alike, before
// the project is read or any folder looked at: one message and the usage error's status.
std::optional<int> refusedMissionName(const ParsedOptions& options)
{
    if (!options.isSet("mission"))
        return std::nullopt;
    const std::string name = options.value("mission");
    const auto problem = missionNameProblemOfUtf8(name);
    if (!problem)
        return std::nullopt;
    print(stderr, "--mission '" + name + "' " + *problem + "; rename the mission.\n");
    return UsageError;
}

// --multiplayer tells the kind of the mission that --mission names, whose name must be one the
// game's system can hold.
std::optional<int> missionOptionsProblem(const ParsedOptions& options)
{
    if (options.isSet("multiplayer") && !options.isSet("mission"))
        return usageError("--multiplayer needs --mission NAME.");
    return refusedMissionName(options);
}

// Where the briefing's sounds are looked for, as the window's check does.
SoundFolders soundFolders(const ParsedOptions& options, const Platform& platform)
{
    return soundFoldersOf(missionOf(options, platform), gameFolder(options, platform));
}

// Opens the project as the window's Open does and gives the bytes it was read from; a file that
// cannot be read is named with the reason, on one line: as `given` on the command line when it
// was, else as the file system names it.
std::optional<std::string> loadProject(BriefingDocument& document, Platform& platform,
                                       const std::string& project, const std::string& given = {})
{
    std::string reason;
    std::optional<std::string> bytes = readWholeFile(project, &reason);
    if (!bytes) {
        print(stderr, onOneLine(given.empty() ? fileNameAsUtf8(project) : given) + ": cannot be read: " +
                          reason + "\n");
        return std::nullopt;
    }
    if (LoadBriefingBytes(document, platform, *bytes) == LoadOutcome::Failed)
        return std::nullopt;
    return bytes;
}

// The document the command works on: the project's, or its translation's with --translation. No
// value, with the reason told, when either cannot be read.
struct CommandDocument {
    BriefingDocument source;
    std::optional<TranslatedDocument> translated;
    std::optional<std::string> bytes;  // the project file's, when they were asked for
    const BriefingDocument& document() const { return translated ? translated->document : source; }
    // The document's texts for the terminal, from its code page.
    std::string toTerminal(std::string_view bytes) const
    {
        return translated ? toUtf8(bytes, translated->codePage()) : cp1252ToUtf8(bytes);
    }
    // The language its texts are in, as the translation names it; empty for the source's.
    std::string language() const { return translated ? translated->translation.language : std::string(); }
};

// With `keepBytes`, the project file's bytes are kept beside the document, for the check of its
// own lines.
std::optional<CommandDocument> loadCommandDocument(const ParsedOptions& options, Platform& platform,
                                                   std::string_view command, bool keepBytes = false)
{
    CommandDocument loaded;
    std::optional<std::string> bytes = loadProject(loaded.source, platform, fileArgument(options, command),
                                                   options.value(command));
    if (!bytes)
        return std::nullopt;
    if (keepBytes)
        loaded.bytes = std::move(*bytes);
    if (options.isSet("translation")) {
        TranslationLoad load = loadTranslation(fileArgument(options, "translation"));
        if (!load.translation) {
            print(stderr, fileNameAsUtf8(load.problem) + '\n');
            return std::nullopt;
        }
        // Its findings name it as it was given.
        load.translation->path = options.value("translation");
        loaded.translated = translateDocument(loaded.source, *load.translation);
    }
    return loaded;
}

int runCompile(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "compile", {"strict", "pattern", "output", "spelling", "format"}))
        return *problem;
    if (!options.isSet("mission"))
        return usageError("--mission NAME is missing.");

    CompileTarget target = CompileTarget::All;
    if (options.isSet("only")) {
        const std::string writer = options.value("only");
        if (writer == "briefing")
            target = CompileTarget::Briefing;
        else if (writer == "description")
            target = CompileTarget::Description;
        else if (writer == "diary")
            target = CompileTarget::Diary;
        else
            return usageError("--only takes briefing, description or diary, not '" + writer + "'.");
    }
    if (const auto refused = refusedMissionName(options))
        return *refused;

    ConsolePlatform platform;
    const auto loaded = loadCommandDocument(options, platform, "compile");
    if (!loaded)
        return UsageError;

    const Mission mission = *missionOf(options, platform);
    return compileMission(loaded->document(), platform, target, mission.name,
                          MissionFolderFor(mission.gameFolder, mission.name, mission.singlePlayer))
               ? 0
               : 1;
}

// The finding's text for the terminal: the document's bytes as UTF-8, from its code page; the
// mission's own findings are UTF-8 already.
Finding forTerminal(Finding finding, const CommandDocument& loaded)
{
    // The project file's own lines are in Windows-1252 whatever the language checked.
    if (finding.where.isFileLine())
        finding.text = cp1252ToUtf8(finding.text);
    else if (!finding.where.isMission())
        finding.text = loaded.toTerminal(finding.text);
    return finding;
}

// The language a briefing's source texts are spelt in.
constexpr const char* SourceLanguage = "en_US";

#ifdef VELTRIN_HAVE_SPELLING
// The speller of a language with the project's word list; none, and a message, where no
// dictionary for it is found.
const WordSpeller* projectSpeller(Spelling& spelling, const std::string& project, const std::string& language)
{
    const std::string list = projectWordListPath(project);
    if (!spelling.useProjectList(list))
        print(stderr, "The word list " + list + " could not be read; its words count as misspelt.\n");
    // A translation whose file names no language (no Language header, no Name.LANG.po) has no
    // dictionary to look for.
    if (language.empty()) {
        print(stderr, "The translation names no language, so the spelling is not checked.\n");
        return nullptr;
    }
    const WordSpeller* speller = spelling.forLanguage(language);
    if (!speller)
        print(stderr, "No " + language + " dictionary was found, so the spelling is not checked.\n");
    return speller;
}
#endif

// One project's findings as reported, and its summary.
struct ProjectReport {
    std::vector<ReportedFinding> findings;
    CheckSummary summary;
};

// Checks one opened project (in its translation's language when it has one); `project` names it
// in the findings.
ProjectReport checkProject(const std::string& project, const CommandDocument& loaded,
                           const std::optional<Mission>& mission, const std::string& gameFolder,
                           const WordSpeller* speller = nullptr)
{
    CheckResult result = loaded.translated ? checkBriefing(*loaded.translated, mission, speller)
                                           : checkBriefing(loaded.source, mission, loaded.bytes, speller);
    if (loaded.translated && loaded.bytes) {
        // The project file's own lines are the source's, whatever the language checked.
        const std::vector<Finding> file = checkProjectFile(loaded.source, *loaded.bytes);
        result.findings.insert(result.findings.begin(), file.begin(), file.end());
        for (const Finding& finding : file)
            countFinding(result.summary, finding.severity);
    }
    result.summary.lengthMilliseconds = previewLength(loaded.document(), soundFoldersOf(mission, gameFolder));
    const FindingPlaces places(project, loaded.source, loaded.translated ? &*loaded.translated : nullptr);
    ProjectReport report{{}, result.summary};
    report.findings.reserve(result.findings.size());
    for (const Finding& finding : result.findings) {
        const FindingPlaces::Place place = places.of(finding);
        report.findings.push_back({place.file, place.line, forTerminal(finding, loaded)});
    }
    return report;
}

int statusOf(const CheckSummary& s, const ParsedOptions& options)
{
    return s.errors > 0 || (options.isSet("strict") && s.warnings > 0) ? 1 : 0;
}

// The findings in the format asked for, then the summary lines (in the gnu and github forms).
void printReport(CheckFormat format, const std::vector<ReportedFinding>& findings,
                 const std::vector<std::string>& summary)
{
    std::string out;
    switch (format) {
    case CheckFormat::Sarif:
        print(stdout, sarifLog(findings));
        return;
    case CheckFormat::Gnu:
        for (const ReportedFinding& finding : findings)
            out += gnuLine(finding) + '\n';
        break;
    case CheckFormat::GitHub:
        for (const ReportedFinding& finding : findings)
            out += githubCommand(finding) + '\n';
        // A step's annotations are capped; its summary holds every finding.
        if (const char* file = std::getenv("GITHUB_STEP_SUMMARY"); file && *file) {
            bool written = false;
            if (std::FILE* to = std::fopen(file, "ab")) {
                print(to, githubStepSummary(findings, summary));
                written = !std::ferror(to);
                written = std::fclose(to) == 0 && written;
            }
            if (!written)
                print(stderr, onOneLine(file) + ": the step summary cannot be written\n");
        }
        break;
    }
    for (const std::string& line : summary)
        out += line + '\n';
    print(stdout, out);
}

// The format --format names, gnu without one.
std::optional<CheckFormat> formatOf(const ParsedOptions& options)
{
    return options.isSet("format") ? checkFormatNamed(options.value("format")) : CheckFormat::Gnu;
}

int runCheck(const ParsedOptions& options);
int runCheckAll(const ParsedOptions& options);
int runCheck(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "check", {"only", "pattern", "output"}))
        return *problem;
    if (options.isSet("multiplayer") && !options.isSet("mission"))
        return usageError("--multiplayer needs --mission NAME.");
    const auto format = formatOf(options);
    if (!format)
        return usageError("--format takes gnu, github or sarif, not '" + options.value("format") + "'.");

    if (const auto refused = refusedMissionName(options))
        return *refused;

    ConsolePlatform platform;
    const auto loaded = loadCommandDocument(options, platform, "check", true);
    if (!loaded)
        return UsageError;
    const WordSpeller* speller = nullptr;
#ifdef VELTRIN_HAVE_SPELLING
    Spelling spelling(dictionaryFolders(platform.programFolder()));
    // A translation's texts are spelt in its own language, the source's in the source language.
    if (options.isSet("spelling"))
        speller = projectSpeller(spelling, fileArgument(options, "check"),
                                 loaded->translated ? loaded->translated->translation.language : SourceLanguage);
#else
    if (options.isSet("spelling"))
        return usageError("--spelling needs a build with Hunspell, which this one is not.");
#endif
    const ProjectReport report = checkProject(options.value("check"), *loaded, missionOf(options, platform),
                                              gameFolder(options, platform), speller);
    printReport(*format, report.findings, summaryLines(report.summary));
    return statusOf(report.summary, options);
}

// The projects of a folder (the core's name of it), by name; no value when it cannot be listed,
// which is told. The names come from the platform layer, which reads every letter of the code
// page on each system; only the reason a folder cannot be read comes from the standard library.
std::optional<std::vector<std::string>> projectsIn(const std::string& folder)
{
    namespace fs = std::filesystem;
#ifdef _WIN32
    const std::string utf8 = fileNameAsUtf8(folder);
    const fs::path path(std::u8string(utf8.begin(), utf8.end()));
#else
    const fs::path path(folder);
#endif
    std::error_code ec;
    const fs::directory_iterator listing(path, ec);
    if (ec) {
        print(stderr, onOneLine(fileNameAsUtf8(folder)) + ": cannot be read: " + ec.message() + "\n");
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (std::string& name : filesIn(folder)) {
        std::string extension = name.size() > 4 ? name.substr(name.size() - 4) : std::string();
        for (char& c : extension)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (extension == ".brf")
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The SARIF log stands alone on standard output, without the summary lines: what could not be
// checked is told on standard error there.
void notChecked(CheckFormat format, const std::string& line)
{
    if (format == CheckFormat::Sarif)
        print(stderr, line + '\n');
}

int runCheckAll(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "check-all",
                                              {"only", "mission", "multiplayer", "pattern", "output",
                                               "translation", "spelling"}))
        return *problem;
    if (!options.value("check-all").empty() && options.isSet("game-folder"))
        return usageError("--game-folder does not go with --check-all GAME-FOLDER.");
    const auto format = formatOf(options);
    if (!format)
        return usageError("--format takes gnu, github or sarif, not '" + options.value("format") + "'.");

    ConsolePlatform platform;
    const std::string folder =
        options.value("check-all").empty() ? gameFolder(options, platform) : fileArgument(options, "check-all");
    const auto projects = projectsIn(folder);
    if (!projects)
        return UsageError;

    std::vector<ReportedFinding> findings;
    std::vector<std::string> summary;
    int status = 0;
    for (const std::string& name : *projects) {
        // The mission of the project's own name, in whichever kind of mission folder exists.
        const std::string stem = name.substr(0, name.size() - 4);
        const bool singlePlayer =
            isFolder(MissionFolderFor(folder, stem, true)) || !isFolder(MissionFolderFor(folder, stem, false));
        const std::string project = joinPath(folder, name);
        const std::string shown = fileNameAsUtf8(project);
        CommandDocument loaded;
        std::optional<std::string> bytes = loadProject(loaded.source, platform, project);
        if (!bytes) {
            summary.push_back(onOneLine(shown) + ": not checked, as it cannot be opened");
            notChecked(*format, summary.back());
            status = UsageError;
            continue;
        }
        loaded.bytes = std::move(bytes);
        const ProjectReport report = checkProject(shown, loaded, Mission{stem, singlePlayer, folder}, folder);
        findings.insert(findings.end(), report.findings.begin(), report.findings.end());
        summary.push_back(onOneLine(shown) + ": " + findingCounts(report.summary));
        status = std::max(status, statusOf(report.summary, options));
    }
    if (projects->empty()) {
        summary.push_back(onOneLine(fileNameAsUtf8(folder)) + ": no project to check");
        notChecked(*format, summary.back());
    }
    printReport(*format, findings, summary);
    return status;
}

int runTimeline(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "timeline", {"only", "strict", "pattern", "output", "spelling", "format"}))
        return *problem;
    if (const auto problem = missionOptionsProblem(options))
        return *problem;

    ConsolePlatform platform;
    const auto loaded = loadCommandDocument(options, platform, "timeline");
    if (!loaded)
        return UsageError;

    print(stdout, loaded->toTerminal(formatTimeline(
                      previewBriefing(loaded->document(), soundFolders(options, platform)))));
    return 0;
}

int runNameSounds(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "name-sounds",
                                              {"only", "strict", "output", "multiplayer", "game-folder", "spelling", "format",
                                               "translation"}))
        return *problem;
    if (const auto refused = refusedMissionName(options))
        return *refused;

    ConsolePlatform platform;
    BriefingDocument document;
    const std::string project = fileArgument(options, "name-sounds");
    const std::optional<std::string> bytes = loadProject(document, platform, project, options.value("name-sounds"));
    if (!bytes)
        return UsageError;
    // Writing the names back saves the whole project: one that a save would change elsewhere
    // (a straight quote in a text, lines that opening passes over) is left for the user to mend.
    if (const std::vector<Finding> differs = checkProjectFile(document, *bytes); !differs.empty()) {
        std::string out;
        for (Finding finding : differs) {
            finding.text = cp1252ToUtf8(finding.text);
            out += gnuLine({options.value("name-sounds"), finding.where.line, finding}) + '\n';
        }
        print(stderr, out + "No sound name was written; the project is left as it is.\n");
        return 1;
    }

    // The names go into the project's texts, in Windows-1252 as the game reads them; the mission
    // and the pattern arrive as file names and UTF-8.
    const std::string mission = fileNameAsCp1252(options.isSet("mission") ? fileArgument(options, "mission")
                                                                            : missionOfProject(project));
    const SoundNaming naming = nameSounds(document, mission,
                                          options.isSet("pattern") ? utf8ToCp1252(options.value("pattern"))
                                                                   : std::string(DefaultSoundPattern));
    if (naming.problem)
        return usageError(cp1252ToUtf8(*naming.problem));
    if (naming.given.empty()) {
        print(stdout, "Every dialogue line has a sound already; the project is left as it is.\n");
        return 0;
    }
    std::string out;
    for (const GivenSound& g : naming.given)
        out += "action " + std::to_string(g.action + 1) + ": " + cp1252ToUtf8(g.sound) + '\n';
    print(stdout, out);
    applySoundNames(document, naming);
    return SaveBriefingTo(document, platform, project) ? 0 : 1;
}

int runRecordingScript(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "recording-script", {"only", "strict", "pattern", "spelling", "format"}))
        return *problem;
    if (const auto problem = missionOptionsProblem(options))
        return *problem;

    ConsolePlatform platform;
    const auto loaded = loadCommandDocument(options, platform, "recording-script");
    if (!loaded)
        return UsageError;

    const std::string script =
        recordingScript(loaded->document(), soundFolders(options, platform),
                        [&](std::string_view text) { return loaded->toTerminal(text); });
    if (!options.isSet("output")) {
        // Standard output that cannot take the script is told once the command has run, as for
        // every command.
        print(stdout, script);
        return 0;
    }
    if (writeWholeFile(fileArgument(options, "output"), script))
        return 0;
    print(stderr, "The recording script " + options.value("output") + " could not be written.\n");
    return 1;
}

int runScratchVoices(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "scratch-voices", {"only", "strict", "pattern", "output", "spelling", "format"}))
        return *problem;
    if (!options.isSet("mission"))
        return usageError("--mission NAME is missing.");
    if (const auto refused = refusedMissionName(options))
        return *refused;

    ConsolePlatform platform;
    const auto loaded = loadCommandDocument(options, platform, "scratch-voices");
    if (!loaded)
        return UsageError;

    std::string why;
    const auto synthesizer = makeSynthesizer(&why);
    if (!synthesizer) {
        print(stderr, why + " Nothing was made.\n");
        return 1;
    }
    const Mission mission = *missionOf(options, platform);
    const std::string folder = MissionFolderFor(mission.gameFolder, mission.name, mission.singlePlayer);
    if (!isFolder(folder)) {
        print(stderr, "The mission folder " + fileNameAsUtf8(folder) + " does not exist. Nothing was made.\n");
        return 1;
    }
    const ScratchPlan plan = planScratchVoices(loaded->document(), soundFolders(options, platform), folder,
                                               loaded->language(), *synthesizer,
                                               [&](std::string_view text) { return loaded->toTerminal(text); });
    // Each file once it is written: a line that could not be spoken or written is told as such.
    const ScratchOutcome outcome = makeScratchVoices(plan, *synthesizer, {}, [](const ScratchLine& line) {
        print(stdout, (line.kind == ScratchLine::Kind::Remake ? "again: " : "made: ") + fileNameAsUtf8(line.path) + '\n');
    });
    for (const std::string& failure : outcome.failures)
        print(stderr, failure + '\n');
    print(stdout, describeOutcome(plan, outcome) + '\n');
    return outcome.failed ? 1 : 0;
}

int translationFilesDone(const TranslationFilesResult& result)
{
    // The files written are named even when a later one stops the command.
    std::string out;
    for (const std::string& path : result.written)
        out += "Wrote " + fileNameAsUtf8(path) + '\n';
    print(stdout, out);
    if (!result.ok) {
        print(stderr, fileNameAsUtf8(result.problem) + '\n');
        return UsageError;
    }
    return 0;
}

// The translation commands take the project alone; each writes its files from the loaded briefing.
template <typename Write>
int runTranslationFiles(const ParsedOptions& options, const char* command, Write write)
{
    if (const auto problem = foreignQualifier(options, command, {"mission", "multiplayer", "only", "game-folder",
                                                                 "strict", "spelling", "pattern", "output",
                                                                 "translation"}))
        return *problem;
    ConsolePlatform platform;
    const std::string project = fileArgument(options, command);
    BriefingDocument document;
    if (!loadProject(document, platform, project, options.value(command)))
        return UsageError;
    return translationFilesDone(write(document, project));
}

int runUpdateTranslations(const ParsedOptions& options)
{
    return runTranslationFiles(options, "update-translations", [](const BriefingDocument& document,
                                                                   const std::string& project) {
        return updateTranslations(document, project);
    });
}

int runNewTranslation(const ParsedOptions& options)
{
    return runTranslationFiles(options, "new-translation", [&](const BriefingDocument& document,
                                                               const std::string& project) {
        return newTranslation(document, project, options.positional.front());
    });
}

}  // namespace

namespace {

// The options the toolkit takes itself, with one dash or two: the window passes them on to Qt.
struct ToolkitOption {
    std::string_view name;
    bool takesValue;  // in the next argument, unless given after "="
};
constexpr ToolkitOption ToolkitOptions[] = {
    {"platform", true},    {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},      {"qwindowgeometry", true},    {"qwindowicon", true},
    {"qwindowtitle", true}, {"session", true},           {"display", true},
    {"geometry", true},    {"style", true},              {"stylesheet", true},
    {"qmljsdebugger", false}, {"dialogs", false},        {"fontengine", false},
    {"darkmode", false},   {"reverse", false},           {"widgetcount", false},
    {"nograb", false},     {"dograb", false},            {"sync", false},
};

const ToolkitOption* toolkitOption(std::string_view name)
{
    for (const ToolkitOption& option : ToolkitOptions) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

bool isCommandLine(int argc, const char* const argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (namesOption(Options, argv[i]))
            return true;
    }
    return false;
}

}  // namespace

StartUp decideStartUp(int argc, const char* const argv[])
{
    if (isCommandLine(argc, argv))
        return {StartUp::Kind::CommandLine, {}, {}};
    StartUp start;
    std::vector<std::string> projects;
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!onlyFiles && argument == "--") {
            onlyFiles = true;
            continue;
        }
        if (onlyFiles || !argument.starts_with('-') || argument == "-") {
            projects.emplace_back(argument);
            continue;
        }
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        const std::size_t assign = name.find('=');
        name = name.substr(0, assign);
        const ToolkitOption* option = toolkitOption(name);
        if (!option) {
            return {StartUp::Kind::UsageError, {},
                    "Unknown option '" + std::string(argument.substr(0, argument.find('='))) + "'."};
        }
        if (option->takesValue && assign == std::string_view::npos)
            ++i;
    }
    if (projects.size() > 1)
        return {StartUp::Kind::UsageError, {}, "Unexpected argument '" + projects[1] + "'."};
    if (!projects.empty())
        start.project = projects.front();
    return start;
}

namespace {

int runCommand(int argc, char* argv[])
{
    const ParseResult parsed = parseOptions(Options, argc, argv);
    if (parsed.problem)
        return usageError(*parsed.problem);
    const ParsedOptions& options = parsed.options;
    if (options.isSet("help")) {
        print(stdout, Usage);
        return 0;
    }
    if (options.isSet("version")) {
        print(stdout, std::string(ProgramNameAndVersion) + '\n');
        return 0;
    }
    for (std::size_t row = 0; row < Options.size(); ++row) {
        if (Options[row].valueName.empty())
            continue;
        const std::string name = "--" + std::string(Options[row].name);
        const auto& values = options.values[row];
        if (values.size() > 1)
            return usageError(name + " is given more than once.");
        // An empty game folder would put the missions at the root of the file system, and an
        // empty name or project names no file at all; a value that may be left out is empty then.
        if (values.size() == 1 && values.front().empty() && !Options[row].valueOptional)
            return usageError(name + " needs a value that is not empty.");
    }
    const OptionRow* command = nullptr;
    std::string commands;  // every command, for the message when none or two are given
    for (const OptionRow& row : Options) {
        if (!row.run)
            continue;
        const std::string name = "--" + std::string(row.name);
        if (options.isSet(row.name)) {
            if (command)
                return usageError("--" + std::string(command->name) + " and " + name +
                                  " cannot be given together.");
            command = &row;
        }
        const std::string value(row.valueName);
        commands += (commands.empty() ? "" : " or ") + name + " " +
                    (row.valueOptional ? "[" + value + "]" : value);
    }
    if (!command)
        return usageError(commands + " is missing.");
    const std::size_t operands = command->operand.empty() ? 0 : 1;
    if (options.positional.size() > operands)
        return usageError("Unexpected argument '" + options.positional[operands] + "'.");
    if (options.positional.size() < operands)
        return usageError("--" + std::string(command->name) + " needs " + std::string(command->operand) +
                          " after " + std::string(command->valueName) + ".");
    try {
        return command->run(options);
    } catch (const std::bad_alloc&) {
        // Whatever the command held is given back as the exception leaves it; the message needs
        // no memory of its own on its way to a file or a pipe.
        writeText(stderr, "Out of memory: the command was ended before it was done.\n");
        return UsageError;
    }
}

}  // namespace

int runCommandLine(int argc, char* argv[])
{
    standardOutputLost = false;
    const int status = runCommand(argc, argv);
    // Output lost on the way (a full disk) leaves a truncated log or list behind: never a success.
    if (standardOutputLost || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        writeText(stderr, "The standard output cannot be written, so the command's output is incomplete.\n");
        return std::max(status, UsageError);
    }
    return status;
}

}  // namespace veltrin
