// The executable where there is no window to start (the Windows build without Qt): the command
// line alone; without arguments it says how it is used.
#include <string>
#include <vector>

#include "app/commandline.h"
#include "platform/arguments.h"

int main(int argc, char* argv[])
{
    std::vector<std::string> arguments = veltrin::programArguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const int count = static_cast<int>(arguments.size());
    // Arguments that no build can take are told as the build with the window tells them; any
    // other start, the window's included, is the command line's, which says what is missing.
    const veltrin::StartUp start = veltrin::decideStartUp(count, pointers.data());
    if (start.kind == veltrin::StartUp::Kind::UsageError)
        return veltrin::usageError(start.problem);
    return veltrin::runCommandLine(count, pointers.data());
}
