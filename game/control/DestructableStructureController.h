#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// A destructible structure. Stand-in until structures are built: whether it has collapsed, its
/// bounds, and the switch between its low-detail and full forms (a forced hold suspends switching).
class DestructableStructureController : public engine::Behaviour {
public:
    /// True once the structure has lost its last hit cube.
    bool IsBuildingDestroyed = false;
    /// The building's box (only its centre height is read by the activation).
    engine::Bounds BuildingBounds;
    /// The box the player enters to switch the structure to its full form.
    engine::Bounds BuildingBoundsExpanded;
    /// The larger box the player leaves to switch it back to its low-detail form.
    engine::Bounds BuildingBoundsExpandedSoftZone;

    /// Switches to the full form (true) or the low-detail one; a hold of seconds keeps the full form.
    void SetEnabledStatus(bool status, bool instant, float forceHoldTime);
    /// True while the full form is in place.
    bool IsFullDetail() const { return fullDetail; }
    /// Times the form changed.
    int SwitchCount() const { return switches; }

    void Start() override;

    static void Declare(engine::Declaration<DestructableStructureController>& d) {
        d.Field("BuildingBounds", &DestructableStructureController::BuildingBounds);
        d.Field("BuildingBoundsExpanded", &DestructableStructureController::BuildingBoundsExpanded);
        d.Field("BuildingBoundsExpandedSoftZone",
                &DestructableStructureController::BuildingBoundsExpandedSoftZone);
    }

private:
    bool fullDetail = false;
    int switches = 0;
    float holdUntil = 0.0f;
};

} // namespace game
