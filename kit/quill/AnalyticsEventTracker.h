#pragma once

#include <memory>
#include <string>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Event.h"
#include "kit/quill/AnalyticsEvent.h"

namespace TarvikGames {

/// Hands the kit's analytics events to the analytics back end and tells the kit's listeners.
class AnalyticsEventTracker {
public:
    /// Remembers the main thread's queue; call on the main thread at kit start-up.
    static void Initialize();
    /// Tracks the event and answers its id. On the main thread it is sent at once and EventTracked is
    /// raised; from another thread the same is posted to the main thread.
    static std::string TrackEvent(AnalyticsEvent event);
    /// Raised on the main thread for every tracked event.
    static engine::Event<const AnalyticsEvent&>& EventTracked();
    /// Forgets the queue and the listeners (tests).
    static void Reset();
};

} // namespace TarvikGames
