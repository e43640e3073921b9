// The executable where there is no window to start (the Windows build without Qt): the command
// line alone; without arguments it says how it is used.
#include "app/commandline.h"

int main(int argc, char* argv[])
{
    return veltrin::runCommandLine(argc, argv);
}
