// The command line's options, their checks, and the load and compile they lead to.
#include "app/commandline.h"

#include <array>
#include <cstdio>
#include <string>

#include "app/consoleplatform.h"
#include "app/options.h"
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
    "       veltrin-briefing-editor --timeline PROJECT [--mission NAME [--multiplayer]]\n"
    "                               [--game-folder DIR]\n"
    "       veltrin-briefing-editor --help | --version\n"
    "Without arguments the editor's window opens.\n"
    "\n"
    "  --compile PROJECT   the project file (.brf) to compile, relative to the current folder\n"
    "  --timeline PROJECT  print the briefing's steps with their start times and its length,\n"
    "                      one line each, as the preview plays them\n"
    "  --mission NAME      the mission's name, used exactly as given\n"
    "  --multiplayer       the mission lies in multiplayer/missions/NAME/, not missions/NAME/\n"
    "  --only WRITER       run only the briefing, description or diary writer, not all three\n"
    "  --game-folder DIR   the folder that holds missions/ (default: the program's folder)\n"
    "  -h, --help          print this text\n"
    "  -v, --version       print the program's version\n"
    "\n"
    "The timeline looks for the sounds in the mission folder, when a mission is given, then\n"
    "in the game folder, and prints as UTF-8 on standard output.\n"
    "Messages go to standard error. Exit status: 0 when every writer succeeded (or the\n"
    "timeline was printed), 1 when a writer reported a failure (the others still ran), 2 for\n"
    "a usage error or a project that cannot be opened.\n";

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
int runTimeline(const ParsedOptions& options);

// Every option of the command line. A row with a run function is a command; a new command is
// one more row, and its qualifiers rows of their own.
constexpr std::array<OptionRow, 8> Options{{
    {"compile", {}, "PROJECT", runCompile},
    {"timeline", {}, "PROJECT", runTimeline},
    {"mission", {}, "NAME"},
    {"multiplayer"},
    {"only", {}, "WRITER"},
    {"game-folder", {}, "DIR"},
    {"help", "h"},
    {"version", "v"},
}};

int runCompile(const ParsedOptions& options)
{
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
    const std::string folder =
        options.isSet("game-folder") ? options.value("game-folder") : platform.programFolder();
    const bool singlePlayer = !options.isSet("multiplayer");
    return compileMission(document, platform, target, name,
                          MissionFolderFor(folder, name, singlePlayer))
               ? 0
               : 1;
}

int runTimeline(const ParsedOptions& options)
{
    if (options.isSet("only"))
        return usageError("--only belongs to --compile, not to --timeline.");
    if (options.isSet("multiplayer") && !options.isSet("mission"))
        return usageError("--multiplayer needs --mission NAME.");

    ConsolePlatform platform;
    BriefingDocument document;
    if (LoadBriefingFrom(document, platform, options.value("timeline")) == LoadOutcome::Failed)
        return UsageError;

    const std::string gameFolder =
        options.isSet("game-folder") ? options.value("game-folder") : platform.programFolder();
    SoundFolders where;
    if (options.isSet("mission"))
        where.folders.push_back(
            MissionFolderFor(gameFolder, options.value("mission"), !options.isSet("multiplayer")));
    where.folders.push_back(gameFolder);
    print(stdout, cp1252ToUtf8(formatTimeline(previewBriefing(document, where))));
    return 0;
}

// Names every command of the table, for the message that none was given.
std::string commandsMissing()
{
    std::string names;
    for (const OptionRow& row : Options) {
        if (!row.run)
            continue;
        if (!names.empty())
            names += " or ";
        names += "--" + std::string(row.name) + " " + std::string(row.valueName);
    }
    return names + " is missing.";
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
    for (const OptionRow& row : Options) {
        if (!row.run || !options.isSet(row.name))
            continue;
        if (command)
            return usageError("--" + std::string(command->name) + " and --" +
                              std::string(row.name) + " cannot be given together.");
        command = &row;
    }
    if (!command)
        return usageError(commandsMissing());
    return command->run(options);
}

}  // namespace veltrin
