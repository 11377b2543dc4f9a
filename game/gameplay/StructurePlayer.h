#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game {

class CollectablePiece;

/// What structures, hit cubes and chunks ask of the player's vehicle: its power level, its damage and
/// speed, the slowdowns and bounces of hits, and its cargo. The player's root component implements it
/// and registers itself; structures read it through Current.
class StructurePlayer {
public:
    virtual ~StructurePlayer() = default;

    /// Raised after the power level changes and when the max-power powerup starts or ends.
    engine::Event<> OnPowerLevelChanged;
    /// Raised after every change of the vehicle model.
    engine::Event<> OnVehicleGraphicChanged;

    /// The power upgrade's level.
    virtual int PowerLevel() const = 0;
    /// True while the max-power powerup unlocks every structure.
    virtual bool IsMaxPowerActive() const = 0;
    /// True when the current vehicle model makes every cube solid.
    virtual bool ForceCubesSolid() const = 0;
    /// The vehicle's damage with the global multiplier applied.
    virtual float CurrentDamage() const = 0;
    /// The speed the vehicle moves at now.
    virtual float CurrentMovementSpeed() const = 0;
    /// The vehicle's full movement speed.
    virtual float MovementSpeed() const = 0;
    /// Reports a slowdown factor for this physics step (heavy: against a locked cube).
    virtual void TryAddSlowdown(float factor, bool heavy) = 0;
    /// Bounces the vehicle off a locked cube with the contact's impulse magnitude.
    virtual void OnHitPost(float impulse) = 0;
    /// Whether the cargo takes another piece.
    virtual bool CanCollectAnotherPiece() const = 0;
    /// Loads a piece onto the cargo.
    virtual void CollectPiece(CollectablePiece& piece) = 0;
    /// The vehicle's position in the world.
    virtual engine::Vector3 Position() const = 0;

    /// The registered player, or null once its component is gone.
    static StructurePlayer* Current() {
        return current_.Get() != nullptr ? dynamic_cast<StructurePlayer*>(current_.Get()) : nullptr;
    }
    /// Registers the component that implements this interface.
    static void SetCurrent(engine::Component* player) { current_ = player; }

private:
    static inline engine::Ref<engine::Component> current_;
};

} // namespace game
