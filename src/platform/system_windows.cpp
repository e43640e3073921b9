// What is particular to Windows: file access on the system's own calls, file names from the
// program's Windows-1252 bytes, and the program folder. The POSIX counterpart lies beside it.
#include "platform/arguments.h"
#include "platform/filenames.h"
#include "platform/output.h"
#include "platform/programfolder.h"
#include "platform/textfile.h"

#include "platform/cp1252.h"
#include "platform/filefaults.h"
#include "platform/paths.h"
#include "platform/unicode.h"

#include <algorithm>
#include <cstdio>
#include <io.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

namespace veltrin {

namespace {

using filefaults::Operation;
using filefaults::shouldFail;

constexpr UINT CodePage = 1252;

// The wide text of UTF-8, or of the code page's bytes.
std::wstring wideOf(std::string_view text, UINT codePage)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// The system's wide name of a path in the program's bytes. Every byte has its character in the
// code page, so nothing is lost.
std::wstring wideName(const std::string& path) { return wideOf(path, CodePage); }

// The program's bytes of a wide name, or no value when the code page cannot hold every character.
std::optional<std::string> codePageName(const std::wstring& wide)
{
    if (wide.empty())
        return std::string();
    BOOL lost = FALSE;
    const int size = WideCharToMultiByte(CodePage, WC_NO_BEST_FIT_CHARS, wide.data(),
                                         static_cast<int>(wide.size()), nullptr, 0, nullptr, &lost);
    if (size <= 0 || lost)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CodePage, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                        bytes.data(), size, nullptr, &lost);
    return bytes;
}

// Closes a handle on every way out.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool close()
    {
        if (handle_ == INVALID_HANDLE_VALUE)
            return true;
        const BOOL ok = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return ok != 0;
    }

private:
    HANDLE handle_;
};

bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (shouldFail(Operation::Write) || !WriteFile(file, bytes.data(), chunk, &written, nullptr) ||
            written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool writeAll(HANDLE file, const std::vector<std::string_view>& pieces)
{
    for (const std::string_view piece : pieces)
        if (!writeAll(file, piece))
            return false;
    return true;
}

bool flush(HANDLE file) { return !shouldFail(Operation::Flush) && FlushFileBuffers(file) != 0; }

std::wstring folderOf(const std::wstring& path)
{
    const auto slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return L".";
    return path.substr(0, slash + 1);  // the separator kept: "C:\" stays the root, not "C:"
}

// The file a path names with its links followed as far as Windows follows them: the final name of
// an existing file (a symbolic link resolved); the path itself for a file that does not exist yet.
std::wstring finalName(const std::wstring& path)
{
    Handle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid())
        return path;
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD n = GetFinalPathNameByHandleW(file.get(), name.data(),
                                                  static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
        if (n == 0)
            return path;
        if (n < name.size())
            return std::wstring(name.data(), n);
        name.resize(n + 1);
    }
}

// Where the folder takes no new file but the file itself may be written, a plain write is all
// there is: the bytes go over the old ones and the file is cut to their length.
bool writeInPlace(const std::wstring& path, const std::vector<std::string_view>& bytes)
{
    Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return false;
    const bool written = writeAll(file.get(), bytes) && SetEndOfFile(file.get()) && flush(file.get());
    return file.close() && written;
}

// The attributes of an existing file or folder, a link followed to what it names.
std::optional<DWORD> attributesOf(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    Handle file(CreateFileW(wideName(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.get(), &info))
        return std::nullopt;
    return info.dwFileAttributes;
}

// The names in a folder in the program's bytes, in the system's order: its regular files, and
// with `folders` its sub-folders too ("." and ".." aside).
std::vector<std::string> entriesIn(const std::string& folder, bool folders)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW(wideName(joinPath(folder, "*")).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring_view name = entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (!folders || name == L"." || name == L".."))
            continue;
        // A name the code page cannot hold cannot be asked for by the program either.
        if (std::optional<std::string> bytes = codePageName(entry.cFileName))
            names.push_back(std::move(*bytes));
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

}  // namespace

std::u32string charactersOfFileName(std::string_view name)
{
    std::u32string characters;
    characters.reserve(name.size());
    for (const char byte : name)
        characters += codePointOfCp1252(static_cast<unsigned char>(byte));
    return characters;
}

std::string fileNameAsUtf8(std::string_view name) { return cp1252ToUtf8(name); }

std::string fileNameAsCp1252(std::string_view name) { return std::string(name); }

std::string fileNameOfUtf8(std::string_view utf8) { return utf8ToCp1252(utf8); }

bool isFolder(const std::string& path)
{
    const auto attributes = attributesOf(path);
    return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isFile(const std::string& path)
{
    const auto attributes = attributesOf(path);
    return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool existsAt(const std::string& path)
{
    // The attributes of the name itself: a link is not followed, so one that names nothing counts.
    return !path.empty() && GetFileAttributesW(wideName(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> filesIn(const std::string& folder)
{
    return entriesIn(folder, false);
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names = entriesIn(folder, true);
    std::sort(names.begin(), names.end());
    return names;
}

bool makeFoldersAbove(const std::string& filePath)
{
    const auto last = filePath.find_last_of("\\/");
    if (last == std::string::npos || last == 0)
        return true;
    for (auto slash = filePath.find_first_of("\\/", 1); slash != std::string::npos && slash <= last;
         slash = filePath.find_first_of("\\/", slash + 1)) {
        const std::string folder = filePath.substr(0, slash);
        // A drive ("C:") and a folder there already need no making.
        if (folder.back() != ':' && !isFolder(folder))
            CreateDirectoryW(wideName(folder).c_str(), nullptr);
    }
    return isFolder(filePath.substr(0, last));
}

std::string pathIgnoringCase(const std::string& folder, const std::string& relative)
{
    // The system finds a name in any letter case itself; each part is asked for the name its
    // folder holds, so that what the program prints names the folders and files as they are, the
    // same as on every other system.
    std::string path = folder;
    bool found = true;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = relative.size();
        std::string part = relative.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        const std::string joined = path.empty() ? part : joinPath(path, part);
        // A pattern's characters would match other names; "." and ".." are no entries to find.
        if (found && part != "." && part != ".." && part.find_first_of("*?") == std::string::npos) {
            WIN32_FIND_DATAW entry{};
            const HANDLE search = FindFirstFileW(wideName(joined).c_str(), &entry);
            if (search == INVALID_HANDLE_VALUE) {
                found = false;
            } else {
                FindClose(search);
                if (std::optional<std::string> name = codePageName(entry.cFileName))
                    part = std::move(*name);
            }
        }
        path = path.empty() ? part : joinPath(path, part);
    }
    return path;
}

bool writeText(std::FILE* stream, std::string_view utf8)
{
    std::fflush(stream);
    if (utf8.empty())
        return true;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        // The console shows characters, whatever its code page makes of bytes.
        const std::wstring wide = wideOf(utf8, CP_UTF8);
        DWORD written = 0;
        for (std::size_t at = 0; at < wide.size(); at += written) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, 8192));
            if (!WriteConsoleW(handle, wide.data() + at, chunk, &written, nullptr) || written == 0)
                return false;
        }
        return true;
    }
    // The bytes as they are: the C library's text mode would put a carriage return before
    // every line break.
    return writeAll(handle, utf8);
}

std::optional<FileStart> readFileStart(const std::string& path, std::size_t limit)
{
    Handle file(CreateFileW(wideName(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size))
        return std::nullopt;
    FileStart start;
    start.size = static_cast<std::uint64_t>(size.QuadPart);
    start.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(start.size, limit)));
    std::size_t done = 0;
    while (done < start.bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(start.bytes.size() - done, 1u << 20));
        DWORD n = 0;
        if (!ReadFile(file.get(), start.bytes.data() + done, chunk, &n, nullptr))
            return std::nullopt;
        if (n == 0)
            break;
        done += n;
    }
    start.bytes.resize(done);
    return start;
}

std::optional<std::string> readWholeFile(const std::string& path, std::string* reason)
{
    const auto fail = [&](const char* why) -> std::optional<std::string> {
        if (!reason)
            return std::nullopt;
        if (why) {
            *reason = why;
            return std::nullopt;
        }
        switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        // A name no file can have (a letter the code page cannot hold became '?'): there is none.
        case ERROR_INVALID_NAME: *reason = "No such file or directory"; break;
        case ERROR_ACCESS_DENIED: {
            // Windows refuses to open a folder as a file with the same error as a file the
            // user may not read.
            const DWORD attributes = GetFileAttributesW(wideName(path).c_str());
            const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
            *reason = folder ? "it is a folder" : "Permission denied";
            break;
        }
        case ERROR_SHARING_VIOLATION: *reason = "in use by another program"; break;
        default: *reason = "system error " + std::to_string(GetLastError()); break;
        }
        return std::nullopt;
    };
    Handle file(shouldFail(Operation::Open)
                    ? (SetLastError(ERROR_ACCESS_DENIED), INVALID_HANDLE_VALUE)
                    : CreateFileW(wideName(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return fail(nullptr);
    LARGE_INTEGER size{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return fail("not a regular file");
    if (!GetFileSizeEx(file.get(), &size))
        return fail(nullptr);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[1 << 16];
    for (;;) {
        DWORD n = 0;
        if (shouldFail(Operation::Read) || !ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr))
            return fail(nullptr);
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

bool canCreateFilesIn(const std::string& folder)
{
    const DWORD attributes = GetFileAttributesW(wideName(folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool writeWholeFile(const std::string& path, std::string_view bytes)
{
    return writeWholeFile(path, std::vector<std::string_view>{bytes});
}

bool writeWholeFile(const std::string& path, const std::vector<std::string_view>& bytes)
{
    if (path.empty() || path.back() == '\\' || path.back() == '/')
        return false;
    const std::wstring target = finalName(wideName(path));
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A folder is no file, and a read-only file stays as it is, whatever its folder allows.
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return false;

    std::random_device random;
    std::wstring temp;
    HANDLE created = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_DISK_FULL;
    for (int attempt = 0; attempt < 100 && !shouldFail(Operation::Open); ++attempt) {
        temp = folderOf(target) + L".veltrin-" + std::to_wstring(random() % 100000000u) + L".tmp";
        created = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        error = GetLastError();
        if (created != INVALID_HANDLE_VALUE || error != ERROR_FILE_EXISTS)
            break;
    }
    Handle file(created);
    if (!file.valid())
        return exists && error == ERROR_ACCESS_DENIED && writeInPlace(target, bytes);

    const bool written = writeAll(file.get(), bytes) && flush(file.get());
    // The replaced file's attributes (hidden, archive and the like) go to its successor.
    if (!file.close() || !written ||
        (exists && !SetFileAttributesW(temp.c_str(), attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes)) ||
        shouldFail(Operation::Rename) ||
        !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}

// The system names the running executable; its final name resolves any link to it.
std::string programFolderOfExecutable()
{
    std::vector<wchar_t> name(MAX_PATH);
    DWORD n = 0;
    while ((n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()))) == name.size())
        name.resize(name.size() * 2);
    std::wstring executable = n == 0 ? std::wstring() : finalName(std::wstring(name.data(), n));
    // The final name comes as \\?\C:\... or \\?\UNC\server\...; the program's paths are plain ones.
    if (executable.rfind(L"\\\\?\\UNC\\", 0) == 0)
        executable = L"\\\\" + executable.substr(8);
    else if (executable.rfind(L"\\\\?\\", 0) == 0)
        executable = executable.substr(4);
    std::wstring folder = folderOf(executable);
    if (folder.size() > 1 && folder.back() == L'\\' && folder[folder.size() - 2] != L':')
        folder.pop_back();
    if (executable.empty())
        folder = L".";
    if (std::optional<std::string> bytes = codePageName(folder))
        return *bytes;
    // A folder name the code page cannot hold: its short name is plain ASCII where the volume keeps
    // short names, and otherwise the current folder keeps the files local.
    std::vector<wchar_t> shortName(folder.size() + 1);
    const DWORD s = GetShortPathNameW(folder.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
    if (s > 0 && s < shortName.size())
        if (std::optional<std::string> bytes = codePageName(std::wstring(shortName.data(), s)))
            return *bytes;
    return ".";
}

std::vector<std::string> programArguments(int, char*[])
{
    // mingw's narrow argv comes through the system's code page, which need not be 1252 and
    // loses every letter outside it: the wide command line is read instead, as UTF-8, so that
    // the command line can tell a name it refuses by its real letters.
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (!wide)
        return arguments;
    for (int i = 0; i < count; ++i) {
        const std::wstring argument = wide[i];
        const int size = argument.empty() ? 0
                                          : WideCharToMultiByte(CP_UTF8, 0, argument.data(),
                                                                static_cast<int>(argument.size()),
                                                                nullptr, 0, nullptr, nullptr);
        std::string bytes(static_cast<std::size_t>(size), '\0');
        if (size > 0)
            WideCharToMultiByte(CP_UTF8, 0, argument.data(), static_cast<int>(argument.size()),
                                bytes.data(), size, nullptr, nullptr);
        arguments.push_back(std::move(bytes));
    }
    LocalFree(wide);
    return arguments;
}

}  // namespace veltrin
