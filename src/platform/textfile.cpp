// File access of the core, on POSIX calls so that every step can fail on its own and be handled.
#include "platform/textfile.h"

#include "platform/filefaults.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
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
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Forgets the descriptor even when the system's close fails, so the destructor cannot close a
    // number that may already belong to another file. Closing again does nothing and returns true.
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

bool writeAll(int fd, std::string_view bytes)
{
    // A write may take only part of the bytes, so each round drops what was taken and offers the
    // rest. Empty input succeeds without a call.
    while (!bytes.empty()) {
        // The simulated failure sets errno too, since a leftover EINTR would make the next test
        // retry it.
        const ssize_t n = shouldFail(Operation::Write) ? (errno = ENOSPC, -1)
                                                       : ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure, or the loop could spin without progress.
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    // "a/b.txt" gives "a", "/b.txt" gives "/", and "b.txt" gives ".".
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path)
{
    FileDescriptor fd(shouldFail(Operation::Open) ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::string bytes;
    // The size is only a hint for the buffer; the loop reads until read returns 0, whatever the
    // size said.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = shouldFail(Operation::Read) ? (errno = EIO, -1)
                                                      : ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

bool writeWholeFile(const std::string& path, std::string_view bytes)
{
    if (path.empty() || path.back() == '/')
        return false;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return false;

    // The temporary file shares the target's folder because rename cannot cross file systems.
    // mkostemp overwrites the X's in place, so temp then holds the real name.
    std::string temp = folderOf(path) + "/.veltrin-XXXXXX";
    FileDescriptor fd(shouldFail(Operation::Open) ? -1 : ::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid())
        return false;
    // An existing file keeps its permissions; a new one gets those a plain create would give.
    if (::stat(path.c_str(), &info) == 0) {
        ::fchmod(fd.get(), info.st_mode & 07777);
    } else {
        // umask can be read only by setting it, hence the second call to restore it. A mask of 022
        // gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd.get(), 0666 & ~mask);
    }
    // The bytes are flushed before the rename, so the target's name does not move to data still
    // unwritten.
    const bool written =
        writeAll(fd.get(), bytes) && !shouldFail(Operation::Flush) && ::fsync(fd.get()) == 0;
    // close comes first so that it runs even after a failed write, and its own failure also stops
    // the rename.
    if (!fd.close() || !written || shouldFail(Operation::Rename) ||
        ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace veltrin
