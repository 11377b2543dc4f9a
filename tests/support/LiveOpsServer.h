#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_support {

/// A live-operations server on 127.0.0.1 for tests: answers every POST to "/api/v2/config" with the
/// answer set last and keeps the request bodies.
class LiveOpsServer {
public:
    LiveOpsServer();
    ~LiveOpsServer();

    /// "http://127.0.0.1:<port>".
    std::string Host() const;
    /// The next answers: status, body, a delay before answering and the value of an "X-Extra" header
    /// line (none when empty).
    void Answer(int status, std::string body, double delaySeconds = 0, std::string extraHeader = "");
    /// Every request body received so far.
    std::vector<std::string> Bodies() const;

    /// A host on 127.0.0.1 whose port nothing listens on.
    static std::string ClosedPortHost();

private:
    struct Reply {
        int status = 200;
        std::string body;
        double delay = 0;
        std::string extraHeader;
    };
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    Reply reply_;
    std::vector<std::string> bodies_;
};

} // namespace testing_support
