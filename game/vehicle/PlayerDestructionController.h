#pragma once

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The damage value that structures read: the vehicle's power times a global multiplier.
class PlayerDestructionController : public engine::Behaviour {
public:
    /// The current vehicle's power share times 2.
    float CurrentVehicleDamage = 1.0f;
    /// Nothing in the game changes it.
    float GlobalDamageMultiplier = 1.0f;

    /// CurrentVehicleDamage times GlobalDamageMultiplier.
    float Damage() const { return CurrentVehicleDamage * GlobalDamageMultiplier; }
    /// Takes the damage of a vehicle of this power share (0..1).
    void SetVehiclePower(float powerValue01) { CurrentVehicleDamage = powerValue01 * 2.0f; }

    static void Declare(engine::Declaration<PlayerDestructionController>&) {}
};

} // namespace game
