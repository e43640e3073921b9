// The command line's options, their checks, and the load and compile they lead to.
#include "app/commandline.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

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
#include "preview/briefingpreview.h"
#include "preview/timeline.h"
#include "projectfile/projectfile.h"
#include "speech/speech.h"
#include "veltrin/version.h"
#include "voices/recordingscript.h"
#include "voices/scratchvoices.h"
#include "voices/soundnames.h"

namespace veltrin {

namespace {

constexpr const char* Usage =
    "Usage: veltrin-briefing-editor --compile PROJECT --mission NAME [--multiplayer]\n"
    "                               [--only briefing|description|diary] [--game-folder DIR]\n"
    "       veltrin-briefing-editor --check PROJECT [--mission NAME [--multiplayer]]\n"
    "                               [--game-folder DIR] [--strict] [--format FORMAT]\n"
    "       veltrin-briefing-editor --check-all [GAME-FOLDER] [--strict] [--format FORMAT]\n"
    "       veltrin-briefing-editor --timeline PROJECT [--mission NAME [--multiplayer]]\n"
    "                               [--game-folder DIR]\n"
    "       veltrin-briefing-editor --name-sounds PROJECT [--pattern P] [--mission NAME]\n"
    "       veltrin-briefing-editor --recording-script PROJECT [--mission NAME [--multiplayer]]\n"
    "                               [--game-folder DIR] [--output FILE]\n"
    "       veltrin-briefing-editor --scratch-voices PROJECT --mission NAME [--multiplayer]\n"
    "                               [--game-folder DIR]\n"
    "       veltrin-briefing-editor --help | --version\n"
    "Without arguments the editor's window opens.\n"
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
    "                      names (default: the project's name)\n"
    "  --multiplayer       the mission is in multiplayer/missions/NAME/, not missions/NAME/\n"
    "  --only WRITER       run only the briefing, description or diary writer, not all three\n"
    "  --game-folder DIR   the folder that holds missions/ (default: the program's folder)\n"
    "  --strict            --check fails on warnings too, not on errors only\n"
    "  --format FORMAT     the check's findings as gnu (the default), github (workflow commands,\n"
    "                      and a table in the file GITHUB_STEP_SUMMARY names) or sarif (SARIF\n"
    "                      2.1.0 alone on standard output)\n"
    "  --pattern P         the sound names of --name-sounds, with <mission>, <speaker> and <nn>\n"
    "                      (the line's place among the speaker's lines); default\n"
    "                      <mission>_<speaker>_<nn>.wav\n"
    "  --output FILE       write the recording script to FILE, not to standard output\n"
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
    "Each: 2 for a usage error, a project that cannot be opened, or too little memory.\n";

constexpr int UsageError = 2;

void print(std::FILE* to, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), to);
    std::fflush(to);
}

// The problem names the arguments as given, byte for byte.
int usageError(const std::string& problem)
{
    print(stderr, problem + '\n');
    print(stderr, Usage);
    return UsageError;
}

int runCompile(const ParsedOptions& options);
int runCheck(const ParsedOptions& options);
int runCheckAll(const ParsedOptions& options);
int runTimeline(const ParsedOptions& options);
int runNameSounds(const ParsedOptions& options);
int runRecordingScript(const ParsedOptions& options);
int runScratchVoices(const ParsedOptions& options);

// Every option of the command line. A row with a run function is a command; a new command is
// one more row, and its qualifiers rows of their own.
constexpr std::array<OptionRow, 17> Options{{
    {"compile", {}, "PROJECT", runCompile},
    {"check", {}, "PROJECT", runCheck},
    {"check-all", {}, "GAME-FOLDER", runCheckAll, true},
    {"timeline", {}, "PROJECT", runTimeline},
    {"name-sounds", {}, "PROJECT", runNameSounds},
    {"recording-script", {}, "PROJECT", runRecordingScript},
    {"scratch-voices", {}, "PROJECT", runScratchVoices},
    {"mission", {}, "NAME"},
    {"multiplayer"},
    {"only", {}, "WRITER"},
    {"game-folder", {}, "DIR"},
    {"strict"},
    {"format", {}, "FORMAT"},
    {"pattern", {}, "P"},
    {"output", {}, "FILE"},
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

// The folder that holds missions/: the one given, else the program's.
std::string gameFolder(const ParsedOptions& options, const Platform& platform)
{
    return options.isSet("game-folder") ? options.value("game-folder") : platform.programFolder();
}

// The mission --mission names, in the game folder.
std::optional<Mission> missionOf(const ParsedOptions& options, const Platform& platform)
{
    if (!options.isSet("mission"))
        return std::nullopt;
    return Mission{options.value("mission"), !options.isSet("multiplayer"), gameFolder(options, platform)};
}

// Where the briefing's sounds are looked for, as the window's check does.
SoundFolders soundFolders(const ParsedOptions& options, const Platform& platform)
{
    return soundFoldersOf(missionOf(options, platform), gameFolder(options, platform));
}

// Opens the project as the window's Open does and gives the bytes it was read from; a file that
// cannot be read is named with the reason, on one line.
std::optional<std::string> loadProject(BriefingDocument& document, Platform& platform,
                                       const std::string& project)
{
    std::string reason;
    std::optional<std::string> bytes = readWholeFile(project, &reason);
    if (!bytes) {
        print(stderr, onOneLine(project) + ": cannot be read: " + reason + "\n");
        return std::nullopt;
    }
    if (LoadBriefingBytes(document, platform, *bytes) == LoadOutcome::Failed)
        return std::nullopt;
    return bytes;
}

int runCompile(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "compile", {"strict", "pattern", "output", "format"}))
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

    ConsolePlatform platform;
    BriefingDocument document;
    if (!loadProject(document, platform, options.value("compile")))
        return UsageError;

    const std::string name = options.value("mission");
    const bool singlePlayer = !options.isSet("multiplayer");
    return compileMission(document, platform, target, name,
                          MissionFolderFor(gameFolder(options, platform), name, singlePlayer))
               ? 0
               : 1;
}

// The finding's text for the terminal: the document's Windows-1252 bytes as UTF-8; the mission's
// own findings name folders and files as the file system gives them, which stay as they are.
Finding forTerminal(Finding finding)
{
    if (!finding.where.isMission())
        finding.text = cp1252ToUtf8(finding.text);
    return finding;
}

// One project's findings as reported, and its summary.
struct ProjectReport {
    std::vector<ReportedFinding> findings;
    CheckSummary summary;
};

// Opens and checks one project; no value when it cannot be opened, which is told.
std::optional<ProjectReport> checkProject(const std::string& project,
                                          const std::optional<Mission>& mission,
                                          const std::string& gameFolder, Platform& platform)
{
    BriefingDocument document;
    const std::optional<std::string> bytes = loadProject(document, platform, project);
    if (!bytes)
        return std::nullopt;
    CheckResult result = checkBriefing(document, mission, *bytes);
    result.summary.lengthSeconds = previewLength(document, soundFoldersOf(mission, gameFolder));
    const ProjectFileLines lines(document);
    ProjectReport report{{}, result.summary};
    report.findings.reserve(result.findings.size());
    for (const Finding& finding : result.findings)
        report.findings.push_back({project, lines.line(finding.where), forTerminal(finding)});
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
            if (std::FILE* to = std::fopen(file, "ab")) {
                print(to, githubStepSummary(findings, summary));
                std::fclose(to);
            } else {
                print(stderr, onOneLine(file) + ": the step summary cannot be written\n");
            }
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

int runCheck(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "check", {"only", "pattern", "output"}))
        return *problem;
    if (options.isSet("multiplayer") && !options.isSet("mission"))
        return usageError("--multiplayer needs --mission NAME.");
    const auto format = formatOf(options);
    if (!format)
        return usageError("--format takes gnu, github or sarif, not '" + options.value("format") + "'.");

    ConsolePlatform platform;
    const std::optional<ProjectReport> report = checkProject(
        options.value("check"), missionOf(options, platform), gameFolder(options, platform), platform);
    if (!report)
        return UsageError;
    printReport(*format, report->findings, summaryLines(report->summary));
    return statusOf(report->summary, options);
}

// The projects of a folder, by name; no value when it cannot be listed, which is told.
std::optional<std::vector<std::string>> projectsIn(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::string extension = name.size() > 4 ? name.substr(name.size() - 4) : std::string();
        for (char& c : extension)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        std::error_code typeError;
        if (extension == ".brf" && it->is_regular_file(typeError))
            names.push_back(std::move(name));
    }
    if (ec) {
        print(stderr, onOneLine(folder) + ": cannot be read: " + ec.message() + "\n");
        return std::nullopt;
    }
    std::sort(names.begin(), names.end());
    return names;
}

int runCheckAll(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "check-all",
                                              {"only", "mission", "multiplayer", "pattern", "output"}))
        return *problem;
    if (!options.value("check-all").empty() && options.isSet("game-folder"))
        return usageError("--game-folder does not go with --check-all GAME-FOLDER.");
    const auto format = formatOf(options);
    if (!format)
        return usageError("--format takes gnu, github or sarif, not '" + options.value("format") + "'.");

    ConsolePlatform platform;
    const std::string folder =
        options.value("check-all").empty() ? gameFolder(options, platform) : options.value("check-all");
    const auto projects = projectsIn(folder);
    if (!projects)
        return UsageError;

    std::vector<ReportedFinding> findings;
    std::vector<std::string> summary;
    int status = 0;
    for (const std::string& name : *projects) {
        // The mission of the project's own name, in whichever kind of mission folder exists.
        const std::string stem = name.substr(0, name.size() - 4);
        std::error_code ec;
        const bool singlePlayer = std::filesystem::is_directory(MissionFolderFor(folder, stem, true), ec) ||
                                  !std::filesystem::is_directory(MissionFolderFor(folder, stem, false), ec);
        const std::string project = joinPath(folder, name);
        const auto report = checkProject(project, Mission{stem, singlePlayer, folder}, folder, platform);
        if (!report) {
            summary.push_back(onOneLine(project) + ": not checked, as it cannot be opened");
            status = UsageError;
            continue;
        }
        findings.insert(findings.end(), report->findings.begin(), report->findings.end());
        summary.push_back(onOneLine(project) + ": " + findingCounts(report->summary));
        status = std::max(status, statusOf(report->summary, options));
    }
    if (projects->empty())
        summary.push_back(onOneLine(folder) + ": no project to check");
    printReport(*format, findings, summary);
    return status;
}

int runTimeline(const ParsedOptions& options)
{
    if (const auto problem =
            foreignQualifier(options, "timeline", {"only", "strict", "pattern", "output", "format"}))
        return *problem;
    if (options.isSet("multiplayer") && !options.isSet("mission"))
        return usageError("--multiplayer needs --mission NAME.");

    ConsolePlatform platform;
    BriefingDocument document;
    if (!loadProject(document, platform, options.value("timeline")))
        return UsageError;

    print(stdout, cp1252ToUtf8(formatTimeline(previewBriefing(document, soundFolders(options, platform)))));
    return 0;
}

int runNameSounds(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "name-sounds",
                                              {"only", "strict", "output", "multiplayer", "game-folder", "format"}))
        return *problem;

    ConsolePlatform platform;
    BriefingDocument document;
    const std::string project = options.value("name-sounds");
    if (!loadProject(document, platform, project))
        return UsageError;

    const std::string mission = options.isSet("mission") ? options.value("mission") : missionOfProject(project);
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
    if (const auto problem = foreignQualifier(options, "recording-script", {"only", "strict", "pattern", "format"}))
        return *problem;
    if (options.isSet("multiplayer") && !options.isSet("mission"))
        return usageError("--multiplayer needs --mission NAME.");

    ConsolePlatform platform;
    BriefingDocument document;
    if (!loadProject(document, platform, options.value("recording-script")))
        return UsageError;

    const std::string script = recordingScript(document, soundFolders(options, platform), cp1252ToUtf8);
    if (!options.isSet("output")) {
        print(stdout, script);
        return 0;
    }
    if (writeWholeFile(options.value("output"), script))
        return 0;
    print(stderr, "The recording script " + options.value("output") + " could not be written.\n");
    return 1;
}

int runScratchVoices(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "scratch-voices",
                                              {"only", "strict", "pattern", "output", "format"}))
        return *problem;
    if (!options.isSet("mission"))
        return usageError("--mission NAME is missing.");

    ConsolePlatform platform;
    BriefingDocument document;
    if (!loadProject(document, platform, options.value("scratch-voices")))
        return UsageError;

    std::string why;
    const auto synthesizer = makeSynthesizer(&why);
    if (!synthesizer) {
        print(stderr, why + " Nothing was made.\n");
        return 1;
    }
    const Mission mission = *missionOf(options, platform);
    const std::string folder = MissionFolderFor(mission.gameFolder, mission.name, mission.singlePlayer);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        print(stderr, "The mission folder " + folder + " does not exist. Nothing was made.\n");
        return 1;
    }
    const ScratchPlan plan = planScratchVoices(document, soundFolders(options, platform), folder, "",
                                               *synthesizer, cp1252ToUtf8);
    const ScratchOutcome outcome =
        makeScratchVoices(plan, *synthesizer, [](int, int, const ScratchLine& next) {
            if (!next.path.empty())
                print(stdout, (next.kind == ScratchLine::Kind::Remake ? "again: " : "made: ") + next.path + '\n');
            return true;
        });
    for (const std::string& failure : outcome.failures)
        print(stderr, failure + '\n');
    print(stdout, describeOutcome(plan, outcome) + '\n');
    return outcome.failed ? 1 : 0;
}

}  // namespace

bool isCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (namesOption(Options, argv[i]))
            return true;
    }
    return false;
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
    if (!options.positional.empty())
        return usageError("Unexpected argument '" + options.positional.front() + "'.");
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
    try {
        return command->run(options);
    } catch (const std::bad_alloc&) {
        // Whatever the command held is given back as the exception leaves it; the message needs
        // no memory of its own.
        std::fputs("Out of memory: the command was ended before it was done.\n", stderr);
        return UsageError;
    }
}

}  // namespace veltrin
