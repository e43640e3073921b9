// A fresh folder for a test, removed with everything in it at the end of the test.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "platform/filenames.h"

namespace veltrin::testing {

// The path of a name in the core's bytes (UTF-8 on POSIX systems, Windows-1252 on Windows), as the
// platform's file functions read it, and the core's name of a path.
inline std::filesystem::path nativePath(std::string_view coreName)
{
    const std::string utf8 = fileNameAsUtf8(coreName);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string coreName(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return fileNameOfUtf8(std::string(utf8.begin(), utf8.end()));
}

class TempFolder {
public:
    TempFolder()
    {
#ifdef _WIN32
        std::random_device random;
        do {
            path_ = std::filesystem::temp_directory_path() / ("veltrin-test-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "veltrin-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
#endif
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Names below the folder are the core's file names, in the core's bytes.
    std::string file(std::string_view name) const { return coreName(path_ / nativePath(name)); }

    void write(std::string_view name, std::string_view bytes) const
    {
        std::filesystem::create_directories((path_ / nativePath(name)).parent_path());
        std::ofstream(path_ / nativePath(name), std::ios::binary) << bytes;
    }
    std::string read(std::string_view name) const
    {
        std::ifstream in(path_ / nativePath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string readPath(const std::string& path)
    {
        std::ifstream in(nativePath(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writePath(const std::string& path, std::string_view bytes)
    {
        std::ofstream(nativePath(path), std::ios::binary | std::ios::trunc) << bytes;
    }
    bool exists(std::string_view name) const { return std::filesystem::exists(path_ / nativePath(name)); }
    // Names of everything in the folder, for checking that no temporary file is left.
    std::size_t entryCount() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_),
                                                      std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path path_;
};

}  // namespace veltrin::testing
