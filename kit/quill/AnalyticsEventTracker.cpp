/*
 * Passes events to the engine's analytics service and then to the kit's listeners. TrackEvent
 * sends directly on the main thread and posts from others; until Initialize has stored a queue, it
 * sends on whichever thread calls.
 */
#include "kit/quill/AnalyticsEventTracker.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "kit/core/ExceptionText.h"

namespace TarvikGames {

namespace {

struct TrackerState {
    std::mutex mutex; // guards queue
    std::shared_ptr<engine::MainThreadQueue> queue;
    engine::Event<const AnalyticsEvent&> eventTracked;
};

TrackerState& SharedTracker() {
    static TrackerState state;
    return state;
}

void Send(const AnalyticsEvent& event) {
    // The two level events become progression events: level_id 7 gives "level_7", a missing one
    // "level_0". Others pass on their name alone.
    if (event.EventName == "level_started" || event.EventName == "level_completed") {
        engine::AnalyticsService::SendProgressionEvent(
            event.EventName == "level_started" ? engine::ProgressionStatus::Start
                                               : engine::ProgressionStatus::Complete,
            "level_" + event.Parameters.value("level_id", Tarvik::Sdk::Configuration::Json(0)).dump());
    } else {
        engine::AnalyticsService::SendDesignEvent(event.EventName);
    }
    // The service already has the event here, and a listener's standard exception is logged
    // instead of reaching the game's call.
    try {
        SharedTracker().eventTracked.Invoke(event);
    } catch (const std::exception& error) {
        engine::Log::Error("Error while invoking EventTracked: " +
                           Tarvik::Sdk::Foundation::ExceptionText(error));
    }
}

} // namespace

void AnalyticsEventTracker::Initialize() {
    std::lock_guard lock(SharedTracker().mutex);
    SharedTracker().queue = engine::MainThreadQueue::Current();
}

std::string AnalyticsEventTracker::TrackEvent(AnalyticsEvent event) {
    // Copied first, because the event may be moved into the posted work.
    std::string id = event.EventId;
    std::shared_ptr<engine::MainThreadQueue> queue;
    {
        // The lock covers only the pointer copy, so a listener can call TrackEvent again without
        // deadlock.
        std::lock_guard lock(SharedTracker().mutex);
        queue = SharedTracker().queue;
    }
    if (queue != nullptr && !queue->IsMainThread()) {
        queue->Post([event = std::move(event)] { Send(event); });
    } else {
        Send(event);
    }
    return id;
}

engine::Event<const AnalyticsEvent&>& AnalyticsEventTracker::EventTracked() {
    return SharedTracker().eventTracked;
}

void AnalyticsEventTracker::Reset() {
    std::lock_guard lock(SharedTracker().mutex);
    SharedTracker().queue = nullptr;
    SharedTracker().eventTracked.Clear();
}

} // namespace TarvikGames
