#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "game/vehicle/VechicleGraphicsController.h"

namespace game {

/// A vehicle model whose magnet upgrade enlarges the player's collection sphere.
class HotRodVehicle : public VechicleGraphicsController {
public:
    /// The sphere's size term at magnet level 0 and at the upgrade's usable maximum.
    static constexpr float RadiScaler = 1.0f;
    static constexpr float RadiScalerMax = 2.5f;

    /// Editor-set: the upgrade that sizes the sphere.
    engine::Ref<ScriptableUpgrade> magnetUpgrade;

    /// Replaces the size term this model added by the one of the magnet level.
    void OnSizeChanged(ScriptableUpgrade* upgrade, int level);

    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<HotRodVehicle>& d) {
        d.Inherit<VechicleGraphicsController>();
        d.Field("magnetUpgrade", &HotRodVehicle::magnetUpgrade);
    }

private:
    float lastSize = 0.0f;
    engine::EventHandle sizeHandle = 0;
};

} // namespace game
