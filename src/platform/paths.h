// Joining folder parts: '/' on POSIX systems, '\' on Windows, where the game's own paths use it.
#pragma once

#include <string>

namespace veltrin {

#ifdef _WIN32
inline constexpr char PathSeparator = '\\';
inline bool endsWithSeparator(const std::string& path)
{
    return !path.empty() && (path.back() == '\\' || path.back() == '/');
}
#else
inline constexpr char PathSeparator = '/';
inline bool endsWithSeparator(const std::string& path) { return !path.empty() && path.back() == '/'; }
#endif

// A folder and a name below it with one separator between them; a folder that already ends with
// a separator (the root) gets none added. The name is kept exactly as given.
inline std::string joinPath(const std::string& folder, const std::string& name)
{
    return endsWithSeparator(folder) ? folder + name : folder + PathSeparator + name;
}

}  // namespace veltrin
