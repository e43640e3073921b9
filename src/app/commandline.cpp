// The command line's options, their checks, and the load and compile they lead to.
#include "app/commandline.h"

#include <array>
#include <cstdio>
#include <string>

#include "app/consoleplatform.h"
#include "app/options.h"
#include "compile/compilecommands.h"
#include "compile/missionfolder.h"
#include "projectfile/projectfile.h"
#include "veltrin/version.h"

namespace veltrin {

namespace {

constexpr const char* Usage =
    "Usage: veltrin-briefing-editor --compile PROJECT --mission NAME [--multiplayer]\n"
    "                               [--only briefing|description|diary] [--game-folder DIR]\n"
    "       veltrin-briefing-editor --help | --version\n"
    "Without arguments the editor's window opens.\n"
    "\n"
    "  --compile PROJECT   the project file (.brf) to compile, relative to the current folder\n"
    "  --mission NAME      the mission's name, used exactly as given\n"
    "  --multiplayer       compile into multiplayer/missions/NAME/ instead of missions/NAME/\n"
    "  --only WRITER       run only the briefing, description or diary writer, not all three\n"
    "  --game-folder DIR   the folder that holds missions/ (default: the program's folder)\n"
    "  -h, --help          print this text\n"
    "  -v, --version       print the program's version\n"
    "\n"
    "Messages go to standard error. Exit status: 0 when every writer succeeded, 1 when a\n"
    "writer reported a failure (the others still ran), 2 for a usage error or a project\n"
    "that cannot be opened.\n";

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

// Every option of the command line. A row with a run function is a command; a new command is
// one more row, and its qualifiers rows of their own.
constexpr std::array<OptionRow, 7> Options{{
    {"compile", {}, "PROJECT", runCompile},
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
    for (const OptionRow& row : Options) {
        if (row.run && options.isSet(row.name))
            return row.run(options);
    }
    return usageError("--compile PROJECT is missing.");
}

}  // namespace veltrin
