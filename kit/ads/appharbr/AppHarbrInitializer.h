#pragma once

#include "engine/async/Task.h"
#include "engine/core/Event.h"

namespace Tarvik::Sdk::AppHarbrMax {

/// Starts the ad-quality SDK once from "appharbr-sdk-config". Main thread.
class AppHarbrInitializer {
public:
    /// One start attempt; it ends with Initialized set whatever happened, and OnAppHarbrInitialized.
    /// A caller while an attempt runs waits for that attempt.
    static engine::Task<> Initialize();
    /// True when the SDK reported a successful start.
    static bool InitializedSuccessfully();
    /// True once a start attempt has finished.
    static bool Initialized();
    /// Raised once per finished attempt with InitializedSuccessfully.
    static engine::Event<bool>& OnAppHarbrInitialized();
    /// Forgets the attempt (tests).
    static void Reset();
};

} // namespace Tarvik::Sdk::AppHarbrMax
