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
#include "preview/briefingpreview.h"
#include "preview/timeline.h"
#include "projectfile/projectfile.h"
#include "veltrin/version.h"

namespace veltrin {

namespace {

constexpr const char* Usage =
    "Usage: veltrin-briefing-editor --compile PROJECT --mission NAME [--multiplayer]\n"
    "                               [--only briefing|description|diary] [--game-folder DIR]\n"
    "       veltrin-briefing-editor --check PROJECT [--mission NAME [--multiplayer]]\n"
    "                               [--game-folder DIR] [--strict]\n"
    "       veltrin-briefing-editor --timeline PROJECT [--mission NAME [--multiplayer]]\n"
    "                               [--game-folder DIR]\n"
    "       veltrin-briefing-editor --help | --version\n"
    "Without arguments the editor's window opens.\n"
    "\n"
    "  --compile PROJECT   the project file (.brf) to compile, relative to the current folder\n"
    "  --check PROJECT     the project file to check for what the game will get wrong\n"
    "  --timeline PROJECT  print the briefing's steps with their start times and its length,\n"
    "                      one line each, as the preview plays them\n"
    "  --mission NAME      the mission's name, used exactly as given; --check then also checks\n"
    "                      the mission folder and its files\n"
    "  --multiplayer       the mission is in multiplayer/missions/NAME/, not missions/NAME/\n"
    "  --only WRITER       run only the briefing, description or diary writer, not all three\n"
    "  --game-folder DIR   the folder that holds missions/ (default: the program's folder)\n"
    "  --strict            --check fails on warnings too, not on errors only\n"
    "  -h, --help          print this text\n"
    "  -v, --version       print the program's version\n"
    "\n"
    "Messages go to standard error. Exit status of --compile: 0 when every writer succeeded,\n"
    "1 when a writer reported a failure (the others still ran). --check prints one line a\n"
    "finding, PROJECT:LINE: error|warning|note: text [rule], then a summary, on standard\n"
    "output; exit status 0 without errors, 1 with errors (with --strict, also with warnings).\n"
    "--timeline looks for the sounds in the mission folder, when a mission is given, then in\n"
    "the game folder, and prints as UTF-8 on standard output; exit status 0.\n"
    "Each: 2 for a usage error or a project that cannot be opened.\n";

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
int runTimeline(const ParsedOptions& options);

// Every option of the command line. A row with a run function is a command; a new command is
// one more row, and its qualifiers rows of their own.
constexpr std::array<OptionRow, 10> Options{{
    {"compile", {}, "PROJECT", runCompile},
    {"check", {}, "PROJECT", runCheck},
    {"timeline", {}, "PROJECT", runTimeline},
    {"mission", {}, "NAME"},
    {"multiplayer"},
    {"only", {}, "WRITER"},
    {"game-folder", {}, "DIR"},
    {"strict"},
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

int runCompile(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "compile", {"strict"}))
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
    if (LoadBriefingFrom(document, platform, options.value("compile")) == LoadOutcome::Failed)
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

int runCheck(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "check", {"only"}))
        return *problem;
    if (options.isSet("multiplayer") && !options.isSet("mission"))
        return usageError("--multiplayer needs --mission NAME.");

    ConsolePlatform platform;
    BriefingDocument document;
    const std::string project = options.value("check");
    if (LoadBriefingFrom(document, platform, project) == LoadOutcome::Failed)
        return UsageError;

    CheckResult result = checkBriefing(document, missionOf(options, platform));
    result.summary.lengthSeconds = previewLength(document, soundFolders(options, platform));
    const ProjectFileLines lines(document);
    std::string out;
    for (const Finding& finding : result.findings)
        out += formatFinding(project, lines, forTerminal(finding)) + '\n';
    out += formatSummary(result.summary);
    print(stdout, out);

    const CheckSummary& s = result.summary;
    return s.errors > 0 || (options.isSet("strict") && s.warnings > 0) ? 1 : 0;
}

int runTimeline(const ParsedOptions& options)
{
    if (const auto problem = foreignQualifier(options, "timeline", {"only", "strict"}))
        return *problem;
    if (options.isSet("multiplayer") && !options.isSet("mission"))
        return usageError("--multiplayer needs --mission NAME.");

    ConsolePlatform platform;
    BriefingDocument document;
    if (LoadBriefingFrom(document, platform, options.value("timeline")) == LoadOutcome::Failed)
        return UsageError;

    print(stdout, cp1252ToUtf8(formatTimeline(previewBriefing(document, soundFolders(options, platform)))));
    return 0;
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
    return command->run(options);
}

}  // namespace veltrin
