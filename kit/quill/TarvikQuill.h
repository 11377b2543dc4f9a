#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "kit/quill/IAdverts.h"

namespace TarvikGames {

/// The kit's start-up state as the game and the kit's modules see it.
class ITarvikQuillInitialization {
public:
    virtual ~ITarvikQuillInitialization() = default;
    /// True once the kit has completed its start-up.
    virtual bool IsInitialized() const = 0;
    /// Raised once at that moment.
    virtual engine::Event<>& Initialized() = 0;
    /// True once the first phase (configuration store, manifest, identifiers) is done.
    virtual bool IsPreInitializationCompleted() const = 0;
    /// Raised once at that moment.
    virtual engine::Event<>& PreInitializationCompleted() = 0;
};

/// The kit core's entry point. Start it once from the load hook, before the first scene.
class TarvikQuill {
public:
    /// Makes the advertising facade at once and starts the kit in the background: the configuration
    /// store, then the remote-tuning store with its first fetch. Main thread, with an engine.
    static void Start();
    /// Cancels requests in flight and lets go of the kit (quitting, tests); Start may follow again.
    static void Shutdown();

    /// The start-up state.
    static ITarvikQuillInitialization& Bridge();
    /// The advertising facade; null until Start.
    static Tarvik::Sdk::Ads::IAdverts* Ads();
};

} // namespace TarvikGames
