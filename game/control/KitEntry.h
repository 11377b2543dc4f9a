#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace game {

/// The one place the game reaches the publisher kit: its remote-tuning store, start-up flag and
/// analytics calls. Until the kit's own entry points are in the build this holds the smallest working
/// copy of their contracts; swapping it for them touches only this class.
class KitEntry {
public:
    /// True once the remote-tuning store holds its values.
    static bool RemoteStoreInitialized();
    /// Adds a handler for the store's one initialisation. Added after it, the handler is not kept but
    /// called once at the next frame start.
    static engine::EventHandle AddRemoteStoreInitialized(std::function<void()> handler);
    /// Removes a handler; an unknown one does nothing.
    static void RemoveRemoteStoreInitialized(engine::EventHandle handle);
    /// The store's int for the key (its "I_"/"F_" prefix left out in the lookup), else the default.
    static int GetInt(const std::string& key, int defaultValue);
    /// The store's double for the key, else the default.
    static double GetDouble(const std::string& key, double defaultValue);

    /// True once the kit finished its start-up.
    static bool IsKitInitialized();

    /// The kit's design event without value.
    static void DesignEvent(const std::string& eventName);
    /// The kit's gameplay-started event.
    static void GameplayStarted();
    /// Makes the level current and tracks its start.
    static void LevelStarted(int levelId);
    /// Tracks the completion of the current level.
    static void LevelCompleted();
    /// The kit's main-menu-loaded event.
    static void MainMenuLoaded();
    /// The non-design calls so far ("GameplayStarted", "LevelStarted:3", ...), in order.
    static std::vector<std::string> TrackedCalls();

    /// What the kit does on its own: fills the store (keys with their prefix) and raises its event.
    static void InitializeRemoteStore(const std::map<std::string, double>& values);
    /// What the kit does on its own: completes its start-up.
    static void SetKitInitialized();
    /// Back to a process that has not started the kit.
    static void Reset();
};

} // namespace game
