#pragma once

namespace engine {

/// Process-wide state that outlives an engine (platform settings, caches, the static values of managers
/// and tuning) is kept by its owner, which registers here once how to put it back to its start. Tests
/// reset it all between cases; a program never needs to.
///
///     const bool hapticsRegistered = engine::ProcessStateRegistry::Register("Haptics", &Haptics::Reset);
///
/// at namespace scope in the owner's source file registers it when the program starts.
class ProcessStateRegistry {
public:
    /// Registers a reset under a name; answers true so that a namespace-scope constant can call it.
    static bool Register(const char* name, void (*reset)());
    /// Runs every registered reset, in the order registered.
    static void ResetAll();
};

} // namespace engine
