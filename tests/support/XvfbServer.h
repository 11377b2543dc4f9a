#pragma once

#include <string>
#include <sys/types.h>

namespace testing_support {

/// A virtual X server (Xvfb) of this test program's own, with software OpenGL, for window tests. When
/// Xvfb is missing or does not start, Running is false and Problem says why, so the test can skip.
class XvfbServer {
public:
    /// Starts the server and points DISPLAY at it.
    XvfbServer();
    /// Stops the server.
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /// True while the server runs.
    bool Running() const { return pid_ > 0; }
    /// Why it does not run.
    const std::string& Problem() const { return problem_; }

private:
    pid_t pid_ = -1;
    std::string problem_;
};

} // namespace testing_support
