// The command line's options, their checks, and the load and compile they lead to.
#include "app/commandline.h"

#include <array>
#include <cstdio>
#include <string>

#include "app/consoleplatform.h"
#include "app/options.h"
#include "check/briefingcheck.h"
#include "check/checkreport.h"
#include "compile/compilecommands.h"
#include "compile/missionfolder.h"
#include "platform/cp1252.h"
#include "platform/filenames.h"
#include "platform/output.h"
#include "preview/briefingpreview.h"
#include "preview/timeline.h"
#include "platform/textfile.h"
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
    "                               [--game-folder DIR] [--strict] [--spelling]\n"
    "                               [--translation FILE.po]\n"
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
    "--timeline looks for the sounds in the mission folder, when a mission is given, then in\n"
    "the game folder, and prints as UTF-8 on standard output; exit status 0.\n"
    "With --translation, findings about translated texts name FILE.po and the line of their\n"
    "msgstr. --update-translations and --new-translation print the files they wrote.\n"
    "Each: 2 for a usage error, a refused mission name, or a project or translation that\n"
    "cannot be opened.\n";

constexpr int UsageError = 2;

// Every text the command line prints is UTF-8.
void print(std::FILE* to, const std::string& text) { writeText(to, text); }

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
int runTimeline(const ParsedOptions& options);
int runNameSounds(const ParsedOptions& options);
int runRecordingScript(const ParsedOptions& options);
int runScratchVoices(const ParsedOptions& options);
int runUpdateTranslations(const ParsedOptions& options);
int runNewTranslation(const ParsedOptions& options);

// Every option of the command line. A row with a run function is a command; a new command is
// one more row, and its qualifiers rows of their own.
constexpr std::array<OptionRow, 19> Options{{
    {"compile", {}, "PROJECT", runCompile},
    {"check", {}, "PROJECT", runCheck},
    {"timeline", {}, "PROJECT", runTimeline},
    {"name-sounds", {}, "PROJECT", runNameSounds},
    {"recording-script", {}, "PROJECT", runRecordingScript},
    {"scratch-voices", {}, "PROJECT", runScratchVoices},
    {"update-translations", {}, "PROJECT", runUpdateTranslations},
    {"new-translation", {}, "PROJECT", runNewTranslation, "LANG"},
    {"mission", {}, "NAME"},
    {"multiplayer"},
    {"only", {}, "WRITER"},
    {"game-folder", {}, "DIR"},
    {"strict"},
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

// Where the briefing's sounds are looked for, as the window's check does.
SoundFolders soundFolders(const ParsedOptions& options, const Platform& platform)
{
    return SoundFolders{soundFoldersOf(missionOf(options, platform), gameFolder(options, platform))};
}

// The document the command works on: the project's, or its translation's with --translation. No
// value, with the reason told, when either cannot be read.
struct CommandDocument {
    BriefingDocument source;
    std::optional<TranslatedDocument> translated;
    const BriefingDocument& document() const { return translated ? translated->document : source; }
    // The document's texts for the terminal, from its code page.
    std::string toTerminal(std::string_view bytes) const
    {
        return translated ? toUtf8(bytes, translated->codePage()) : cp1252ToUtf8(bytes);
    }
    // The language its texts are in, as the translation names it; empty for the source's.
    std::string language() const { return translated ? translated->translation.language : std::string(); }
};

std::optional<CommandDocument> loadCommandDocument(const ParsedOptions& options, Platform& platform,
                                                   std::string_view command)
{
    CommandDocument loaded;
    if (LoadBriefingFrom(loaded.source, platform, fileArgument(options, command)) == LoadOutcome::Failed)
        return std::nullopt;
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
    if (const auto problem = foreignQualifier(options, "compile", {"strict", "pattern", "output", "spelling"}))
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
    if (!finding.where.isMission())
        finding.text = loaded.toTerminal(finding.text);
    return finding;
}

// The language a briefing's source texts are spelt in.
constexpr const char* SourceLanguage = "en_US";

#ifdef VELTRIN_HAVE_SPELLING
// The speller of the source language with the project's word list; none, and a message, where no
// dictionary for it is found.
const WordSpeller* sourceSpeller(Spelling& spelling, const std::string& project)
{
    const std::string list = projectWordListPath(project);
    if (!spelling.useProjectList(list))
        print(stderr, "The word list " + list + " could not be read; its words count as misspelt.\n");
    const WordSpeller* speller = spelling.forLanguage(SourceLanguage);
    if (!speller)
        print(stderr, std::string("No ") + SourceLanguage +
                          " dictionary was found, so the spelling is not checked.\n");
    return speller;
}
#endif

int runCheck(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "check", {"only", "pattern", "output"}))
        return *problem;
    if (options.isSet("multiplayer") && !options.isSet("mission"))
        return usageError("--multiplayer needs --mission NAME.");
    if (const auto refused = refusedMissionName(options))
        return *refused;

    ConsolePlatform platform;
    const std::string project = options.value("check");
    const auto loaded = loadCommandDocument(options, platform, "check");
    if (!loaded)
        return UsageError;

    const WordSpeller* speller = nullptr;
#ifdef VELTRIN_HAVE_SPELLING
    Spelling spelling(dictionaryFolders(platform.programFolder()));
    if (options.isSet("spelling"))
        speller = sourceSpeller(spelling, project);
#else
    if (options.isSet("spelling"))
        return usageError("--spelling needs a build with Hunspell, which this one is not.");
#endif

    const std::optional<Mission> mission = missionOf(options, platform);
    CheckResult result = loaded->translated ? checkBriefing(*loaded->translated, mission, speller)
                                            : checkBriefing(loaded->source, mission, speller);
    result.summary.lengthMilliseconds =
        previewBriefing(loaded->document(), soundFolders(options, platform)).total;
    const FindingPlaces places(project, loaded->source, loaded->translated ? &*loaded->translated : nullptr);
    std::string out;
    for (const Finding& finding : result.findings)
        out += formatFinding(places, forTerminal(finding, *loaded)) + '\n';
    out += formatSummary(result.summary);
    print(stdout, out);

    const CheckSummary& s = result.summary;
    return s.errors > 0 || (options.isSet("strict") && s.warnings > 0) ? 1 : 0;
}

int runTimeline(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "timeline", {"only", "strict", "pattern", "output", "spelling"}))
        return *problem;
    if (options.isSet("multiplayer") && !options.isSet("mission"))
        return usageError("--multiplayer needs --mission NAME.");
    if (const auto refused = refusedMissionName(options))
        return *refused;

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
                                              {"only", "strict", "output", "multiplayer", "game-folder", "spelling"}))
        return *problem;

    ConsolePlatform platform;
    BriefingDocument document;
    const std::string project = fileArgument(options, "name-sounds");
    if (LoadBriefingFrom(document, platform, project) == LoadOutcome::Failed)
        return UsageError;

    const std::string mission = options.isSet("mission") ? fileArgument(options, "mission") : missionOfProject(project);
    const SoundNaming naming = nameSounds(document, mission,
                                          options.isSet("pattern") ? options.value("pattern")
                                                                   : std::string(DefaultSoundPattern));
    if (naming.problem)
        return usageError(*naming.problem);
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
    if (const auto problem = foreignQualifier(options, "recording-script", {"only", "strict", "pattern", "spelling"}))
        return *problem;
    if (options.isSet("multiplayer") && !options.isSet("mission"))
        return usageError("--multiplayer needs --mission NAME.");
    if (const auto refused = refusedMissionName(options))
        return *refused;

    ConsolePlatform platform;
    const auto loaded = loadCommandDocument(options, platform, "recording-script");
    if (!loaded)
        return UsageError;

    const std::string script =
        recordingScript(loaded->document(), soundFolders(options, platform),
                        [&](std::string_view text) { return loaded->toTerminal(text); });
    if (!options.isSet("output")) {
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
    if (const auto problem = foreignQualifier(options, "scratch-voices", {"only", "strict", "pattern", "output", "spelling"}))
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
    const ScratchOutcome outcome =
        makeScratchVoices(plan, *synthesizer, [](int, int, const ScratchLine& next) {
            if (!next.path.empty())
                print(stdout, (next.kind == ScratchLine::Kind::Remake ? "again: " : "made: ") +
                                  fileNameAsUtf8(next.path) + '\n');
            return true;
        });
    for (const std::string& failure : outcome.failures)
        print(stderr, failure + '\n');
    print(stdout, describeOutcome(plan, outcome) + '\n');
    return outcome.failed ? 1 : 0;
}

int translationFilesDone(const TranslationFilesResult& result)
{
    if (!result.ok) {
        print(stderr, fileNameAsUtf8(result.problem) + '\n');
        return UsageError;
    }
    std::string out;
    for (const std::string& path : result.written)
        out += "Wrote " + fileNameAsUtf8(path) + '\n';
    print(stdout, out);
    return 0;
}

int runUpdateTranslations(const ParsedOptions& options)
{
    // It takes the project alone.
    if (const auto problem = foreignQualifier(options, "update-translations", {"mission", "multiplayer", "only", "game-folder",
                                                                 "strict", "spelling", "pattern", "output",
                                                                 "translation"}))
        return *problem;
    ConsolePlatform platform;
    const std::string project = fileArgument(options, "update-translations");
    BriefingDocument document;
    if (LoadBriefingFrom(document, platform, project) == LoadOutcome::Failed)
        return UsageError;
    return translationFilesDone(updateTranslations(document, project));
}

int runNewTranslation(const ParsedOptions& options)
{
    // It takes the project alone.
    if (const auto problem = foreignQualifier(options, "new-translation", {"mission", "multiplayer", "only", "game-folder",
                                                                 "strict", "spelling", "pattern", "output",
                                                                 "translation"}))
        return *problem;
    ConsolePlatform platform;
    const std::string project = fileArgument(options, "new-translation");
    BriefingDocument document;
    if (LoadBriefingFrom(document, platform, project) == LoadOutcome::Failed)
        return UsageError;
    return translationFilesDone(newTranslation(document, project, options.positional.front()));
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

int runCommandLine(int argc, char* argv[])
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
        // empty name or project names no file at all.
        if (values.size() == 1 && values.front().empty())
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
        commands += (commands.empty() ? "" : " or ") + name + " " + std::string(row.valueName);
    }
    if (!command)
        return usageError(commands + " is missing.");
    const std::size_t operands = command->operand.empty() ? 0 : 1;
    if (options.positional.size() > operands)
        return usageError("Unexpected argument '" + options.positional[operands] + "'.");
    if (options.positional.size() < operands)
        return usageError("--" + std::string(command->name) + " needs " + std::string(command->operand) +
                          " after " + std::string(command->valueName) + ".");
    return command->run(options);
}

}  // namespace veltrin
