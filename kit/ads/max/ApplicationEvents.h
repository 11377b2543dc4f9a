#pragma once

#include <cstdint>
#include <functional>

#include "kit/ads/max/OneGameObject.h"

namespace Tarvik::Sdk::MediationMax {

/// The application's pause, focus and quit as events that plain code can hear, raised on the main thread
/// by one hidden object that lives for the whole process. Handlers may be added and removed from any
/// thread; the first addition on the main thread makes the object (from another thread it is made in the
/// next frame).
class ApplicationEvents {
public:
    /// Identifies one handler; 0 is none.
    using Handle = std::uint64_t;

    /// Hears pauses: true when the application goes to the background, false when it comes back.
    static Handle AddApplicationPaused(std::function<void(bool)> handler);
    /// Hears focus changes with the new focus state.
    static Handle AddApplicationFocused(std::function<void(bool)> handler);
    /// Hears the quit.
    static Handle AddApplicationQuit(std::function<void()> handler);
    /// Removes a handler of any of the three; an unknown handle does nothing.
    static void Remove(Handle handle);
    /// Drops every handler (tests).
    static void Reset();

    /// The component that turns the engine's callbacks into the events.
    class ApplicationEventBroadcaster : public OneGameObjectOf<ApplicationEventBroadcaster> {
    public:
        static constexpr const char* kFullName =
            "Tarvik.Sdk.MediationMax.ApplicationEvents.ApplicationEventBroadcaster";
        static constexpr const char* kObjectName = "ApplicationEventBroadcaster";

        void OnApplicationPause(bool paused) override;
        void OnApplicationFocus(bool focused) override;
        /// Sets the quitting flag first, then raises ApplicationQuit.
        void OnApplicationQuit() override;
    };
};

} // namespace Tarvik::Sdk::MediationMax
