/*
 * Joins a particle system to an upgrade's level event for as long as the object lives.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/vehicle/ScriptableUpgrade.h"

namespace game {

/// A burst played whenever an upgrade's level rises.
class UpgradeParticleController : public engine::Behaviour {
public:
    /// The burst, on the same object.
    engine::Ref<engine::UIParticleSystem> purchaseParticles;
    // Read once, in Start, so it must be set before then; a later change does not move the
    // subscription.
    engine::Ref<ScriptableUpgrade> upgrade;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<UpgradeParticleController>& d) {
        d.Field("upgrade", &UpgradeParticleController::upgrade);
    }

private:
    engine::Ref<ScriptableUpgrade> subscribed;
    // Means something only together with subscribed, which stays null when Start found no upgrade.
    engine::EventHandle levelHandle = 0;
};

} // namespace game
