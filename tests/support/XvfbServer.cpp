#include "tests/support/XvfbServer.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testing_support {

namespace {

// How long the server may take to say which display it took.
constexpr int kStartMilliseconds = 10000;

} // namespace

// The system's display and OpenGL libraries keep a little memory until the process ends, and the OpenGL
// driver is unloaded before the leak check could name it; kept loaded, it can be named and excused.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\n";
}

XvfbServer::XvfbServer() {
    for (const char* driver : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(driver, RTLD_LAZY | RTLD_NODELETE);
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        problem_ = "no pipe for Xvfb";
        return;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        problem_ = "cannot start Xvfb";
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return;
    }
    if (pid == 0) {
        // The server picks a free display itself and writes its number to the pipe.
        close(pipeEnds[0]);
        const std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string display;
    pollfd wait{pipeEnds[0], POLLIN, 0};
    while (poll(&wait, 1, kStartMilliseconds) > 0) {
        char c = 0;
        if (read(pipeEnds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        display += c;
    }
    close(pipeEnds[0]);
    if (display.empty()) {
        problem_ = "Xvfb is not installed or did not start (run scripts/install-deps)";
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return;
    }
    pid_ = pid;
    setenv("DISPLAY", (":" + display).c_str(), 1);
    // Mesa's software rasteriser draws the same picture on every machine.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

XvfbServer::~XvfbServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

} // namespace testing_support
