#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ChangeSafeList.h"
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
        entries_.RemoveIf([handle](const Entry& entry) { return entry.handle == handle; });
    }
    /// Drops every subscription.
    void Clear() { entries_.Clear(); }
    /// Number of live subscriptions.
    std::size_t Count() const { return entries_.Count(); }
    /// Calls every live handler in subscription order. An exception from a handler propagates.
    void Invoke(Args... args) {
        entries_.ForEach([&](Entry& entry) {
            if (entry.owned && (entry.owner == nullptr || !entry.owner->alive)) {
                return false;
            }
            entry.handler(args...);
            return true;
        });
    }

private:
    struct Entry {
        EventHandle handle;
        Handler handler;
        std::shared_ptr<const ObjectLife> owner;
        bool owned;
    };

    EventHandle Insert(Handler handler, std::shared_ptr<const ObjectLife> owner) {
        const bool owned = owner != nullptr;
        entries_.Add({++lastHandle_, std::move(handler), std::move(owner), owned});
        return lastHandle_;
    }

    ChangeSafeList<Entry> entries_;
    EventHandle lastHandle_ = 0;
};

} // namespace engine
