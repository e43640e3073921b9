// Joining folder parts on this platform, where the separator is '/'.
#pragma once

#include <string>

namespace veltrin {

// A folder and a name below it with one separator between them; a folder that already ends with
// a separator (the root) gets none added. The name is kept exactly as given.
inline std::string joinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

}  // namespace veltrin
