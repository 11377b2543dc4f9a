#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace Tarvik::Sdk::Configuration {

/// An event without arguments. Adding and removing are thread-safe; raising calls the subscribers in the
/// order added, on a snapshot, and lets an exception end the call, so later subscribers are not called.
class ConfigEvent {
public:
    /// Adds a subscriber; returns the id that removes it.
    int Add(std::function<void()> callback);
    /// Removes the subscriber with that id; unknown ids are ignored.
    void Remove(int id);
    /// Calls every subscriber.
    void Invoke() const;

private:
    struct Subscriber {
        int id;
        std::function<void()> callback;
    };
    mutable std::mutex mutex_;
    std::vector<Subscriber> subscribers_;
    int nextId_ = 1;
};

} // namespace Tarvik::Sdk::Configuration
