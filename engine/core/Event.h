#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// Identifies one subscription of an event; 0 is none.
using EventHandle = std::uint64_t;

/// A multicast event. Subscribing and unsubscribing during a raise is safe: a handler added during a
/// raise is first called by the next raise, a handler removed during a raise is not called again.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Subscribes a handler; keep the handle to unsubscribe.
    EventHandle Add(Handler handler) { return Insert(std::move(handler), nullptr); }
    /// Subscribes a handler owned by an engine object; it is skipped and dropped once the owner is gone.
    EventHandle Add(const Object* owner, Handler handler) {
        return Insert(std::move(handler), owner != nullptr ? owner->Life() : nullptr);
    }
    /// Unsubscribes; an unknown or zero handle does nothing.
    void Remove(EventHandle handle) {
        for (Entry& entry : entries_) {
            if (entry.handle == handle) {
                entry.removed = true;
            }
        }
        Compact();
    }
    /// Drops every subscription.
    void Clear() {
        for (Entry& entry : entries_) {
            entry.removed = true;
        }
        Compact();
    }
    /// Number of live subscriptions.
    std::size_t Count() const {
        std::size_t count = 0;
        for (const Entry& entry : entries_) {
            count += entry.removed ? 0 : 1;
        }
        return count;
    }
    /// Calls every live handler in subscription order. An exception from a handler propagates.
    void Invoke(Args... args) {
        ++depth_;
        struct DepthGuard {
            Event* event;
            ~DepthGuard() {
                --event->depth_;
                event->Compact();
            }
        } guard{this};
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].removed) {
                continue;
            }
            if (entries_[i].owned && (entries_[i].owner == nullptr || !entries_[i].owner->alive)) {
                entries_[i].removed = true;
                continue;
            }
            // Held by a shared pointer: a handler may subscribe more and move the entries.
            std::shared_ptr<Handler> handler = entries_[i].handler;
            (*handler)(args...);
        }
    }

private:
    struct Entry {
        EventHandle handle;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<const ObjectLife> owner;
        bool owned;
        bool removed;
    };

    EventHandle Insert(Handler handler, std::shared_ptr<const ObjectLife> owner) {
        const bool owned = owner != nullptr;
        entries_.push_back(
            {++lastHandle_, std::make_shared<Handler>(std::move(handler)), std::move(owner), owned, false});
        return lastHandle_;
    }

    void Compact() {
        if (depth_ == 0) {
            std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
        }
    }

    std::vector<Entry> entries_;
    EventHandle lastHandle_ = 0;
    int depth_ = 0;
};

} // namespace engine
