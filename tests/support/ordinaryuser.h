// Runs a piece of a test as an ordinary user in a child process of its own: as root, the child
// first takes a uid and gid that no account uses, so that file permissions bind it as they bind a
// user. The child's umask and identity never reach the test program.
#pragma once

#include <cerrno>
#include <cstring>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace veltrin::testing {

struct ChildReport {
    bool ran = false;      // false: the child could not become an ordinary user; text says why
    std::string text;      // what the body found wrong, empty when nothing
};

// The body runs in the child and returns what it found wrong (empty: nothing). It must not use
// the test framework's assertions, which would be counted in the child only.
inline ChildReport runAsOrdinaryUser(const std::function<std::string()>& body)
{
    uid_t spare = 0;
    if (geteuid() == 0) {
        for (spare = 61000; spare < 65000 && (getpwuid(spare) || getgrgid(spare)); ++spare) {
        }
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {false, std::string("no pipe: ") + std::strerror(errno)};
    const pid_t pid = fork();
    if (pid < 0)
        return {false, std::string("no child process: ") + std::strerror(errno)};
    if (pid == 0) {
        close(pipeFds[0]);
        std::string text;
        int code = 0;
        if (spare != 0 && (setgroups(0, nullptr) != 0 || setgid(spare) != 0 || setuid(spare) != 0)) {
            text = std::string("cannot take an ordinary user's identity: ") + std::strerror(errno);
            code = 2;
        } else if (access(P_tmpdir, W_OK | X_OK) != 0 && access("/tmp", W_OK | X_OK) != 0) {
            text = "no temporary folder that an ordinary user may write to";
            code = 2;
        } else {
            text = body();
            code = text.empty() ? 0 : 1;
        }
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = write(pipeFds[1], text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        _exit(code);
    }
    close(pipeFds[1]);
    ChildReport report;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        report.text.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    report.ran = !(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    if (!WIFEXITED(status))
        report.text += " (the child ended by a signal)";
    return report;
}

}  // namespace veltrin::testing

// The test's verdict on a child's report: skipped with the reason, or failed with what was found.
#define EXPECT_CHILD_CLEAN(report)                                               \
    do {                                                                         \
        const ::veltrin::testing::ChildReport r_ = (report);                     \
        if (!r_.ran)                                                             \
            GTEST_SKIP() << r_.text;                                             \
        EXPECT_EQ(r_.text, "");                                                  \
    } while (false)
