#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"

namespace game {

class DestructableStructureController;

/// Switches the level's structures between their low-detail form and their full breakable form by the
/// player's distance, looking ahead by the largest distance its owners supply; wakes every structure
/// near an explosion.
class PlayerFadeController : public engine::Behaviour {
public:
    /// Registers a structure (each does at its start).
    void AddStructure(DestructableStructureController* structure);
    /// Adds an owner's look-ahead distance; an owner keeps its first one.
    void AddFadeChecker(const engine::Object* owner, float distance);
    /// Drops an owner's look-ahead distance.
    void RemoveFadeChecker(const engine::Object* owner);
    /// The look-ahead distance in use: the largest of the owners', 0 without any.
    float AdditionalPlayerMovement() const { return additionalPlayerMovement; }
    /// Wakes, for 1.5 s, every structure whose switch-on box lies within the radius (horizontally).
    void OnExplosionActivated(float radius, engine::Vector3 position);

    void FixedUpdate() override;

    static void Declare(engine::Declaration<PlayerFadeController>&) {}

private:
    struct AllFadeCheckers {
        engine::Ref<engine::Object> AssociatedObject;
        float MovementValue = 0.0f;
    };

    void Refresh();

    std::vector<engine::Ref<DestructableStructureController>> allStructures;
    std::vector<AllFadeCheckers> allFadeCheckers;
    float additionalPlayerMovement = 0.0f;
};

} // namespace game
