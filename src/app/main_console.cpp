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
    return veltrin::runCommandLine(static_cast<int>(arguments.size()), pointers.data());
}
