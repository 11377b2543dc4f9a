/*
 * Serves canned answers over real HTTP on the loopback address and records what was posted. The
 * constructor returns once the listening thread is running, so a test can send at once. The
 * handler runs on the server's threads while the test calls Answer and Bodies, so one mutex guards
 * the reply and the recorded bodies.
 */
#include "tests/support/LiveOpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <httplib.h>

namespace testing_support {

LiveOpsServer::LiveOpsServer() : server_(std::make_unique<httplib::Server>()) {
    server_->Post("/api/v2/config", [this](const httplib::Request& request, httplib::Response& response) {
        Reply reply;
        {
            // The body is recorded before the delay, so a request that times out counts too. The
            // reply is copied and the lock released before sleeping, which keeps Answer and Bodies
            // from blocking.
            std::lock_guard lock(mutex_);
            bodies_.push_back(request.body);
            reply = reply_;
        }
        if (reply.delay > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(reply.delay));
        }
        response.status = reply.status;
        if (!reply.extraHeader.empty()) {
            response.set_header("X-Extra", reply.extraHeader);
        }
        response.set_content(reply.body, "application/json");
    });
    // Binding before the thread starts means port_ is set by the time Host can be called.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LiveOpsServer::~LiveOpsServer() {
    // Stopping makes the listening call return, so the join can finish.
    server_->stop();
    thread_.join();
}

std::string LiveOpsServer::Host() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LiveOpsServer::Answer(int status, std::string body, double delaySeconds, std::string extraHeader) {
    std::lock_guard lock(mutex_);
    reply_ = Reply{status, std::move(body), delaySeconds, std::move(extraHeader)};
}

std::vector<std::string> LiveOpsServer::Bodies() const {
    std::lock_guard lock(mutex_);
    return bodies_;
}

std::string LiveOpsServer::ClosedPortHost() {
    // A port the system just handed out and took back again: nothing listens there.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system to choose one; getsockname then reads back the choice, in
    // network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

} // namespace testing_support
