#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/CollectablePiece.h"
#include "game/gameplay/StructurePlayer.h"

namespace game_fixtures {

/// The player as structures see it, until the real vehicle is in: a box body on the player's layer
/// driven at a set velocity, with a collection sphere, and a cargo that only counts.
class StandInVehicle : public engine::Behaviour, public game::StructurePlayer {
public:
    static constexpr int kPlayerLayer = 8;

    /// Builds the vehicle at a position, registered as the current player.
    static StandInVehicle* Create(engine::Vector3 position);

    int powerLevel = 0;
    bool maxPower = false;
    bool forceSolid = false;
    float damage = 1.0f;
    float currentSpeed = 1.0f;
    float movementSpeed = 10.0f;
    int cargoCapacity = 100;
    /// Velocity set every physics step.
    engine::Vector3 drive;

    std::vector<float> slowdowns;
    std::vector<float> bounces;
    std::vector<engine::Ref<game::CollectablePiece>> cargo;

    int PowerLevel() const override { return powerLevel; }
    bool IsMaxPowerActive() const override { return maxPower; }
    bool ForceCubesSolid() const override { return forceSolid; }
    float CurrentDamage() const override { return damage; }
    float CurrentMovementSpeed() const override { return currentSpeed; }
    float MovementSpeed() const override { return movementSpeed; }
    void TryAddSlowdown(float factor, bool /*heavy*/) override { slowdowns.push_back(factor); }
    void OnHitPost(float impulse) override { bounces.push_back(impulse); }
    bool CanCollectAnotherPiece() const override { return static_cast<int>(cargo.size()) < cargoCapacity; }
    void CollectPiece(game::CollectablePiece& piece) override { cargo.emplace_back(&piece); }
    engine::Vector3 Position() const override;

    void FixedUpdate() override;
};

} // namespace game_fixtures
