// The program folder on Linux: the kernel names the running executable in /proc/self/exe.
#include "platform/programfolder.h"

#include <filesystem>
#include <system_error>

namespace veltrin {

std::string programFolderOfExecutable()
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path executable = fs::canonical("/proc/self/exe", error);
    if (!error)
        return executable.parent_path().string();
    // Without /proc there is no reliable name; the current folder at least keeps the files local.
    const fs::path current = fs::current_path(error);
    return error ? std::string(".") : current.string();
}

}  // namespace veltrin
