/*
 * Fans the engine's pause, focus and quit callbacks out to registered handlers through one shared
 * list, in which each entry carries its kind. Adding and removing build a new list under the mutex
 * and swap the pointer; a raise takes the current pointer under the mutex and calls the matching
 * handlers after releasing it. A handler may therefore add or remove handlers, itself included,
 * without a deadlock, but one removed during a raise can still be called by that raise.
 */
#include "kit/ads/max/ApplicationEvents.h"

#include <memory>
#include <mutex>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/ProcessStateRegistry.h"

namespace Tarvik::Sdk::MediationMax {

namespace {

enum class Kind { Paused, Focused, Quit };

struct Entry {
    ApplicationEvents::Handle handle;
    Kind kind;
    std::function<void(bool)> call;
};

// Raises work on a copy of the list, so handlers may be added or removed on any thread meanwhile.
struct Handlers {
    std::mutex mutex;
    std::shared_ptr<const std::vector<Entry>> entries = std::make_shared<const std::vector<Entry>>();
    ApplicationEvents::Handle last = 0;
};

Handlers& SharedHandlers() {
    static Handlers handlers;
    return handlers;
}

void EnsureBroadcaster() {
    std::shared_ptr<engine::MainThreadQueue> queue = engine::MainThreadQueue::Current();
    // Without a queue the handler stays registered but no object is made here; the next addition
    // tries again.
    if (queue == nullptr) {
        return;
    }
    if (queue->IsMainThread()) {
        ApplicationEvents::ApplicationEventBroadcaster::Instance();
    } else {
        queue->Post([] { ApplicationEvents::ApplicationEventBroadcaster::Instance(); });
    }
}

ApplicationEvents::Handle Add(Kind kind, std::function<void(bool)> call) {
    ApplicationEvents::Handle handle = 0;
    {
        Handlers& state = SharedHandlers();
        std::lock_guard lock(state.mutex);
        auto entries = std::make_shared<std::vector<Entry>>(*state.entries);
        // The first handle is 1, which keeps 0 free to mean none.
        handle = ++state.last;
        entries->push_back({handle, kind, std::move(call)});
        state.entries = std::move(entries);
    }
    // Runs after the lock is released and the handler is in the list, so a broadcaster made here
    // finds it on its first event.
    EnsureBroadcaster();
    return handle;
}

void Raise(Kind kind, bool value) {
    std::shared_ptr<const std::vector<Entry>> entries;
    {
        std::lock_guard lock(SharedHandlers().mutex);
        entries = SharedHandlers().entries;
    }
    for (const Entry& entry : *entries) {
        if (entry.kind == kind) {
            entry.call(value);
        }
    }
}

} // namespace

ApplicationEvents::Handle ApplicationEvents::AddApplicationPaused(std::function<void(bool)> handler) {
    return Add(Kind::Paused, std::move(handler));
}

ApplicationEvents::Handle ApplicationEvents::AddApplicationFocused(std::function<void(bool)> handler) {
    return Add(Kind::Focused, std::move(handler));
}

ApplicationEvents::Handle ApplicationEvents::AddApplicationQuit(std::function<void()> handler) {
    // The wrapper fits a handler without arguments into the shared bool signature; the value
    // raised at quit is ignored.
    return Add(Kind::Quit, [handler = std::move(handler)](bool) { handler(); });
}

void ApplicationEvents::Remove(Handle handle) {
    Handlers& state = SharedHandlers();
    std::lock_guard lock(state.mutex);
    auto entries = std::make_shared<std::vector<Entry>>(*state.entries);
    std::erase_if(*entries, [handle](const Entry& entry) { return entry.handle == handle; });
    state.entries = std::move(entries);
}

void ApplicationEvents::Reset() {
    Handlers& state = SharedHandlers();
    std::lock_guard lock(state.mutex);
    // The handle counter is not reset, so a handle from before cannot match a handler added later.
    state.entries = std::make_shared<const std::vector<Entry>>();
}

void ApplicationEvents::ApplicationEventBroadcaster::OnApplicationPause(bool paused) {
    Raise(Kind::Paused, paused);
}

void ApplicationEvents::ApplicationEventBroadcaster::OnApplicationFocus(bool focused) {
    Raise(Kind::Focused, focused);
}

void ApplicationEvents::ApplicationEventBroadcaster::OnApplicationQuit() {
    OneGameObject::OnApplicationQuit();
    Raise(Kind::Quit, false);
}

namespace {
const bool applicationEventsRegistered =
    engine::ProcessStateRegistry::Register("ApplicationEvents", &ApplicationEvents::Reset);
} // namespace

} // namespace Tarvik::Sdk::MediationMax
