// The command line's options, their checks, and the load and compile they lead to.
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/consoleplatform.h"
#include "compile/compilecommands.h"
#include "compile/missionfolder.h"
#include "projectfile/projectfile.h"

namespace veltrin {

namespace {

constexpr const char* Version = "Veltrin Briefing Editor 2.0";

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

constexpr std::array<std::string_view, 9> OptionNames{
    "compile", "mission", "multiplayer", "only", "game-folder", "help", "h", "version", "v"};

constexpr int UsageError = 2;

void print(std::FILE* to, const char* text)
{
    std::fputs(text, to);
    std::fflush(to);
}

int usageError(const QString& problem)
{
    // The problem names the arguments as given, whose bytes the Latin-1 text carries unchanged.
    print(stderr, (problem.toLatin1() + '\n').constData());
    print(stderr, Usage);
    return UsageError;
}

// Arguments are file names and a mission name: bytes, not necessarily UTF-8. Latin-1 carries
// every byte to one character and back, so what the parser hands out is exactly what was given.
QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLatin1(argv[i]);
    return arguments;
}

std::string bytesOf(const QString& argument) { return argument.toLatin1().toStdString(); }

}  // namespace

bool isCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (!argument.starts_with('-'))
            continue;
        argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
        argument = argument.substr(0, argument.find('='));
        for (const std::string_view name : OptionNames) {
            if (argument == name)
                return true;
        }
    }
    return false;
}

int runCommandLine(int& argc, char* argv[])
{
    const QCoreApplication application(argc, argv);

    QCommandLineParser parser;
    // "-platform" is then one unknown option, not eight unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption compile("compile", {}, "PROJECT");
    const QCommandLineOption mission("mission", {}, "NAME");
    const QCommandLineOption multiplayer("multiplayer");
    const QCommandLineOption only("only", {}, "WRITER");
    const QCommandLineOption gameFolder("game-folder", {}, "DIR");
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringList{"v", "version"});
    parser.addOptions({compile, mission, multiplayer, only, gameFolder, help, version});

    if (!parser.parse(argumentsOf(argc, argv)))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        print(stdout, Usage);
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, (std::string(Version) + '\n').c_str());
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError("Unexpected argument '" + parser.positionalArguments().first() + "'.");
    for (const QCommandLineOption* option : {&compile, &mission, &only, &gameFolder}) {
        const QString name = "--" + option->names().first();
        const QStringList values = parser.values(*option);
        if (values.size() > 1)
            return usageError(name + " is given more than once.");
        // An empty game folder would put the missions at the root of the file system, and an
        // empty name or project names no file at all.
        if (values.size() == 1 && values.first().isEmpty())
            return usageError(name + " needs a value that is not empty.");
    }
    if (!parser.isSet(compile))
        return usageError("--compile PROJECT is missing.");
    if (!parser.isSet(mission))
        return usageError("--mission NAME is missing.");

    CompileTarget target = CompileTarget::All;
    if (parser.isSet(only)) {
        const QString writer = parser.value(only);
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
    if (LoadBriefingFrom(document, platform, bytesOf(parser.value(compile))) == LoadOutcome::Failed)
        return UsageError;

    const std::string name = bytesOf(parser.value(mission));
    const std::string folder =
        parser.isSet(gameFolder) ? bytesOf(parser.value(gameFolder)) : platform.programFolder();
    const bool singlePlayer = !parser.isSet(multiplayer);
    return compileMission(document, platform, target, name,
                          MissionFolderFor(folder, name, singlePlayer))
               ? 0
               : 1;
}

}  // namespace veltrin
