#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sim {

/// A callback list of a simulated SDK: added to and removed from on any thread, called on the SDK's own
/// thread with the lock released, in the order added.
template <typename... Args>
class SdkCallback {
public:
    /// Adds a handler; keep the id to remove it.
    std::uint64_t Add(std::function<void(Args...)> handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++last_, std::move(handler));
        return last_;
    }
    /// Removes a handler; an unknown id does nothing.
    void Remove(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    /// Number of handlers.
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    /// Calls every handler present when the call began.
    void Invoke(Args... args) const {
        std::vector<std::pair<std::uint64_t, std::function<void(Args...)>>> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (const auto& [id, handler] : handlers) {
            handler(args...);
        }
    }
    /// Drops every handler.
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::uint64_t, std::function<void(Args...)>>> handlers_;
    std::uint64_t last_ = 0;
};

} // namespace sim
