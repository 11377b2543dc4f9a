#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Template;
}

namespace game {

/// A spot where a dove may take off when an authored event asks; the spots share one pause, so at most
/// one dove per 3 s flies up in the whole scene.
class DoveSpawner : public engine::Behaviour {
public:
    /// Seconds of game time between two doves, and the chance that an ask sends one off.
    static constexpr float kFlapPauseSeconds = 3.0f;
    static constexpr float kFlapChance = 0.05f;

    /// Editor-set: the dove.
    engine::Ref<engine::Template> dovePrefab;

    /// Game time of the last take-off (shared by every spot).
    static float LastFlapTime() { return lastFlapTime; }
    /// Sends a dove off from here, turned at random, when the pause is over and the draw allows it.
    void TrySpawn();
    /// Forgets the last take-off (between tests).
    static void ResetProcessState() { lastFlapTime = 0.0f; }

    static void Declare(engine::Declaration<DoveSpawner>& d);

private:
    static inline float lastFlapTime = 0.0f;
};

} // namespace game
