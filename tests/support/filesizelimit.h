// Lets no file grow beyond a size while it lives, so that a write fails part-way as on a full disk.
// Windows has no such limit: there the writer's next write fails instead, through the fault seam.
#pragma once

#ifdef _WIN32

#include "platform/filefaults.h"

namespace veltrin::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long) { filefaults::failNth(filefaults::Operation::Write, 1); }
    ~FileSizeLimit() { filefaults::reset(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};

}  // namespace veltrin::testing

#else

#include <csignal>
#include <sys/resource.h>

namespace veltrin::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace veltrin::testing

#endif
