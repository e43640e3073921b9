// Joining folder parts: '/' on POSIX systems, '\' on Windows, where the game's own paths use it;
// and the last part of a path.
#pragma once

#include <string>
#include <string_view>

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

// The last part of a path: the file's name without the folders it lies in. A '\' ends a folder
// on every system, as in the paths the game and the translators' tools write.
inline std::string_view lastPathPart(std::string_view path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace veltrin
