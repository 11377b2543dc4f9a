#pragma once

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

/// Places the cash drone, from level 1 on, at the nearest spot ahead of the player (a larger z, not too
/// close and not too far to the side) once its wait has run out; the wait runs only while no drone lives.
class CashDroneSpawnController : public engine::Behaviour {
public:
    /// First wait of a level, the wait after a drone was placed and the retry after a failed attempt.
    static constexpr float Delay = 30.0f;
    static constexpr float DelayLong = 120.0f;
    static constexpr float DelayRetry = 2.0f;
    /// A spot must be farther than this from the player, and nearer than this to the side.
    static constexpr float kMinDistance = 5.0f;
    static constexpr float kMaxSideOffset = 10.0f;

    /// The drone.
    engine::Ref<engine::Template> droneObject;
    /// Candidate spots, kept at height 0.
    std::vector<engine::Ref<engine::Transform>> moneyDroneSpawnPositions;

    /// The live drone, if any.
    engine::GameObject* CurrentDrone() const { return currentDrone.Get(); }
    /// Seconds to the next attempt.
    float DroneSpawnDelay() const { return droneSpawnDelay; }
    /// The spot a drone would take for a player position, or null when none qualifies.
    engine::Transform* PickSpot(engine::Vector3 player) const;
    /// Moves every spot to height 0 (run when the level data changes).
    void GroundSpawnPositions();

    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<CashDroneSpawnController>& d);

private:
    void TrySpawn();

    engine::Ref<engine::GameObject> currentDrone;
    float droneSpawnDelay = Delay;
    bool isActive = false;
};

} // namespace game
