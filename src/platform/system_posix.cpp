// What is particular to POSIX systems: file access on the system's own calls (so that every step
// can fail on its own and be handled) and the program folder. Windows has its counterpart beside it.
#include "platform/arguments.h"
#include "platform/filenames.h"
#include "platform/output.h"
#include "platform/programfolder.h"
#include "platform/textfile.h"

#include "platform/filefaults.h"
#include "platform/paths.h"
#include "platform/unicode.h"

#include <cerrno>
#include <cstdlib>
#include <random>
#include <system_error>
#include <utility>
#include <vector>
#include <algorithm>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif
#include <unistd.h>

namespace veltrin {

namespace {

using filefaults::Operation;
using filefaults::shouldFail;

// Closes a descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    bool close()
    {
        if (fd_ < 0)
            return true;
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

// Every piece in order, as few system calls as the system's gather write allows.
bool writeAll(int fd, const std::vector<std::string_view>& pieces)
{
    std::vector<iovec> left;
    left.reserve(pieces.size());
    for (const std::string_view piece : pieces)
        if (!piece.empty())
            left.push_back({const_cast<char*>(piece.data()), piece.size()});
    std::size_t first = 0;
    while (first < left.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(left.size() - first, IOV_MAX));
        const ssize_t n = shouldFail(Operation::Write) ? (errno = ENOSPC, -1)
                                                       : ::writev(fd, left.data() + first, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A short write ends inside some piece: go on from there.
        auto done = static_cast<std::size_t>(n);
        while (first < left.size() && done >= left[first].iov_len)
            done -= left[first++].iov_len;
        if (first < left.size()) {
            left[first].iov_base = static_cast<char*>(left[first].iov_base) + done;
            left[first].iov_len -= done;
        }
    }
    return true;
}

std::size_t sizeOf(const std::vector<std::string_view>& pieces)
{
    std::size_t size = 0;
    for (const std::string_view piece : pieces)
        size += piece.size();
    return size;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names once every symbolic link on its last part is followed, as an open for
// writing would follow them; a link to a file that does not exist yet names that new file.
std::optional<std::string> followLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 256) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size())
            return std::nullopt;
        target.resize(static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : folderOf(path) + "/" + target;
    }
    return std::nullopt;  // a loop of links, as the kernel's ELOOP
}

// A new file beside the target, created with the rights a plain create would give (the kernel
// applies the umask). A fixed prefix lets a left-over file be recognised.
FileDescriptor createTemporary(const std::string& folder, std::string& name)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/.veltrin-" + std::to_string(random() % 100000000u) + ".tmp";
        if (shouldFail(Operation::Open)) {
            errno = ENOSPC;
            return FileDescriptor(-1);
        }
        FileDescriptor fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.valid() || errno != EEXIST)
            return fd;
    }
    return FileDescriptor(-1);
}

// Where the folder cannot take a new file but the file itself may be written, a plain write is
// all there is: the bytes go over the old ones and the file is cut to their length.
bool writeInPlace(const std::string& path, const std::vector<std::string_view>& bytes)
{
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid())
        return false;
    const bool written = writeAll(fd.get(), bytes) &&
                         ::ftruncate(fd.get(), static_cast<off_t>(sizeOf(bytes))) == 0 &&
                         !shouldFail(Operation::Flush) && ::fsync(fd.get()) == 0;
    return fd.close() && written;
}

// Closes a folder listing on every way out.
class FolderListing {
public:
    explicit FolderListing(const std::string& folder) : dir_(::opendir(folder.c_str())) {}
    ~FolderListing()
    {
        if (dir_)
            ::closedir(dir_);
    }
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;
    // Every entry's name but "." and "..".
    std::vector<std::string> names()
    {
        std::vector<std::string> all;
        if (!dir_)
            return all;
        while (const dirent* entry = ::readdir(dir_)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..")
                all.emplace_back(name);
        }
        return all;
    }

private:
    DIR* dir_;
};

// The folder and a name in it; a name alone where there is no folder.
std::string joinedPath(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : joinPath(folder, name);
}

// The access list beside a file's mode (the rights it grants particular users and groups) goes
// to the file that replaces it; where the file system keeps none, there is none to keep.
void keepAccessList(const std::string& from, int to)
{
#ifdef __linux__
    constexpr const char* Name = "system.posix_acl_access";
    const ssize_t size = ::getxattr(from.c_str(), Name, nullptr, 0);
    if (size <= 0)
        return;
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t read = ::getxattr(from.c_str(), Name, list.data(), list.size());
    if (read > 0)
        static_cast<void>(::fsetxattr(to, Name, list.data(), static_cast<std::size_t>(read), 0));
#else
    static_cast<void>(from);
    static_cast<void>(to);
#endif
}

bool statOf(const std::string& path, struct stat& info)
{
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

}  // namespace

std::u32string charactersOfFileName(std::string_view name) { return charactersOfUtf8(name); }

std::string fileNameAsUtf8(std::string_view name) { return std::string(name); }

std::string fileNameAsCp1252(std::string_view name) { return utf8ToCp1252(name); }

std::string fileNameOfUtf8(std::string_view utf8) { return std::string(utf8); }

bool isFolder(const std::string& path)
{
    struct stat info {};
    return statOf(path, info) && S_ISDIR(info.st_mode);
}

bool isFile(const std::string& path)
{
    struct stat info {};
    return statOf(path, info) && S_ISREG(info.st_mode);
}

bool existsAt(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> files;
    for (std::string& name : FolderListing(folder).names())
        if (isFile(folder + "/" + name))
            files.push_back(std::move(name));
    return files;
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names = FolderListing(folder).names();
    std::sort(names.begin(), names.end());
    return names;
}

bool makeFoldersAbove(const std::string& filePath)
{
    const auto last = filePath.find_last_of('/');
    if (last == std::string::npos || last == 0)
        return true;
    for (auto slash = filePath.find('/', 1); slash != std::string::npos && slash <= last;
         slash = filePath.find('/', slash + 1))
        if (::mkdir(filePath.substr(0, slash).c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    return isFolder(filePath.substr(0, last));
}

std::string pathIgnoringCase(const std::string& folder, const std::string& relative)
{
    std::string path = folder;
    std::size_t start = 0;
    bool found = true;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = relative.size();
        std::string part = relative.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        struct stat info {};
        if (found && ::lstat(joinedPath(path, part).c_str(), &info) != 0 && part != "." && part != "..") {
            if (std::optional<std::string> same = entryIgnoringCase(namesIn(path.empty() ? "." : path), part))
                part = std::move(*same);
            else
                found = false;
        }
        path = joinedPath(path, part);
    }
    return path;
}

bool writeText(std::FILE* stream, std::string_view utf8)
{
    const bool whole = std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
    return std::fflush(stream) == 0 && whole;
}

std::optional<FileStart> readFileStart(const std::string& path, std::size_t limit)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    FileStart start;
    start.size = static_cast<std::uint64_t>(info.st_size);
    start.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(start.size, limit)));
    std::size_t done = 0;
    while (done < start.bytes.size()) {
        const ssize_t n = ::read(fd.get(), start.bytes.data() + done, start.bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    start.bytes.resize(done);
    return start;
}

std::optional<std::string> readWholeFile(const std::string& path, std::string* reason)
{
    const auto fail = [&](const char* why) -> std::optional<std::string> {
        if (reason)
            *reason = why ? why : std::strerror(errno);
        return std::nullopt;
    };
    // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come; the type
    // is checked before any read, and a regular file reads as always.
    FileDescriptor fd(shouldFail(Operation::Open) ? (errno = EACCES, -1)
                                                  : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid())
        return fail(nullptr);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return fail(nullptr);
    if (!S_ISREG(info.st_mode))
        return fail(S_ISDIR(info.st_mode) ? "it is a folder" : "not a regular file");
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = shouldFail(Operation::Read) ? (errno = EIO, -1)
                                                      : ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(nullptr);
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

bool canCreateFilesIn(const std::string& folder)
{
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool writeWholeFile(const std::string& path, std::string_view bytes)
{
    return writeWholeFile(path, std::vector<std::string_view>{bytes});
}

bool writeWholeFile(const std::string& path, const std::vector<std::string_view>& bytes)
{
    if (path.empty() || path.back() == '/')
        return false;
    const std::optional<std::string> resolved = followLinks(path);
    if (!resolved)
        return false;
    const std::string& target = *resolved;
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode))
        return false;
    // A file the user may not write stays as it is, whatever its folder allows.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return false;

    std::string temp;
    FileDescriptor fd = createTemporary(folderOf(target), temp);
    if (!fd.valid()) {
        if (exists && (errno == EACCES || errno == EPERM))
            return writeInPlace(target, bytes);
        return false;
    }
    if (exists) {
        // Owner and group first: a change of owner clears the set-id bits that the mode then puts
        // back. Who may not give the file away keeps at least the group where it is one of theirs.
        if (::fchown(fd.get(), info.st_uid, info.st_gid) != 0)
            static_cast<void>(::fchown(fd.get(), static_cast<uid_t>(-1), info.st_gid));
        keepAccessList(target, fd.get());
        static_cast<void>(::fchmod(fd.get(), info.st_mode & 07777));
    }
    const bool written =
        writeAll(fd.get(), bytes) && !shouldFail(Operation::Flush) && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written) {
        ::unlink(temp.c_str());
        return false;
    }
    if (shouldFail(Operation::Rename) ? (errno = EIO, true)
                                      : ::rename(temp.c_str(), target.c_str()) != 0) {
        const int why = errno;
        ::unlink(temp.c_str());
        // A folder with the sticky bit lets only a file's owner replace it; who may write the
        // file writes it in place, as a plain write would.
        return exists && why == EPERM && writeInPlace(target, bytes);
    }
    // The rename itself lasts once the folder is on the disk.
    FileDescriptor folder(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        static_cast<void>(::fsync(folder.get()));
    return true;
}

// The kernel names the running executable in /proc/self/exe.
std::string programFolderOfExecutable()
{
    // realpath with no buffer allocates one of the right size.
    if (char* executable = realpath("/proc/self/exe", nullptr)) {
        std::string folder(executable);
        std::free(executable);
        return folder.substr(0, std::max<std::size_t>(folder.rfind('/'), 1));
    }
    // Without /proc there is no reliable name; the current folder at least keeps the files local.
    if (char* current = getcwd(nullptr, 0)) {
        std::string folder(current);
        std::free(current);
        return folder;
    }
    return ".";
}

std::vector<std::string> programArguments(int argc, char* argv[])
{
    return {argv, argv + argc};
}

}  // namespace veltrin
