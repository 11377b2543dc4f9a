/*
 * Forks a child, gives it a mount namespace of its own, makes the mounts and runs the body there.
 * A pipe carries the text of a setup failure, and the exit status tells the parent whether to
 * return that text, fail the calling test or report nothing. The body works on the child's copy of
 * memory, so variables it changes keep their old values in the caller.
 */
#include "tests/support/PrivateMounts.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

namespace testing_support {

namespace {

// The child's exit statuses: its body passed, failed, or never ran.
constexpr int kPassed = 0;
constexpr int kFailed = 1;
constexpr int kNoNamespace = 77;

bool Mount(const PrivateMount& mount, int pipeFd) {
    const char* path = mount.path.c_str();
    bool done = false;
    if (mount.kind == PrivateMount::Kind::ReadOnly) {
        // A bind mount takes its read-only flag only from a remount.
        done = ::mount(path, path, nullptr, MS_BIND, nullptr) == 0 &&
               ::mount(nullptr, path, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    } else {
        const std::string options = "size=" + std::to_string(mount.bytes);
        done = ::mount("tmpfs", path, "tmpfs", 0, options.c_str()) == 0;
    }
    if (!done) {
        const std::string reason = "cannot mount over " + mount.path.string() + ": " + std::strerror(errno);
        [[maybe_unused]] const ssize_t written = ::write(pipeFd, reason.data(), reason.size());
    }
    return done;
}

} // namespace

std::string RunWithPrivateMounts(const std::vector<PrivateMount>& mounts, const std::function<void()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::string("no pipe: ") + std::strerror(errno);
    }
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::string("cannot fork: ") + std::strerror(errno);
    }
    if (child == 0) {
        ::close(fds[0]);
        // Private propagation keeps the mounts from reaching the namespace the child came from.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            const std::string reason = std::string("no private mount namespace: ") + std::strerror(errno);
            [[maybe_unused]] const ssize_t written = ::write(fds[1], reason.data(), reason.size());
            ::_exit(kNoNamespace);
        }
        for (const PrivateMount& mount : mounts) {
            if (!Mount(mount, fds[1])) {
                ::_exit(kNoNamespace);
            }
        }
        ::close(fds[1]);
        body();
        // _exit does not flush stdio, so the body's failure messages could be lost without this.
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? kFailed : kPassed);
    }
    ::close(fds[1]);
    std::string reason;
    char buffer[256];
    // The read returns 0 only once each write end is closed, which is why the parent closes its
    // own first. The child closes its end before the body, or by exiting.
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        reason.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        return std::string("lost the child: ") + std::strerror(errno);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespace) {
        return reason;
    }
    // A child killed by a signal fails here too, since WIFEXITED is then false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kPassed)
        << "the child with the private mounts failed (its failures are above), status " << status;
    return "";
}

} // namespace testing_support
