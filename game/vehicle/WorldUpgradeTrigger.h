#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "game/control/IGarageScreen.h"
#include "game/gameplay/WorldGroundPlayerTrigger.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"
#include "game/vehicle/ScriptableUpgrade.h"

namespace game {

class PlayerController;

/// The upgrade station: while the player stands on its pad the garage screen is open. It is the target
/// of the tutorial's power step, done with the first power level bought.
class WorldUpgradeTrigger : public engine::Behaviour, public ITutorialReceiver {
public:
    /// Height of tutorial texts over the station.
    static constexpr float kTextHeight = 2.75f;

    /// Where the arrow and the texts aim.
    engine::Ref<engine::Transform> targtetTransform;

    engine::Transform* TargtetTransform() override { return targtetTransform.Get(); }
    float YOffsetUsed() const override { return kTextHeight; }

    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<WorldUpgradeTrigger>& d) {
        d.Field("TargtetTransform", &WorldUpgradeTrigger::targtetTransform);
    }

private:
    void ActivationStatusChanged(bool status);
    void LockedStatusChanged(bool locked);
    void ClearColliders();
    void Upgraded(ScriptableUpgrade* upgrade, int level);
    void RefreshWrenches();

    engine::Ref<WorldGroundPlayerTrigger> attachedTrigger;
    engine::Ref<PlayerController> player;
    engine::Ref<ScriptableUpgrade> powerUpgrade;
    engine::EventHandle upgradedHandle = 0;
    engine::Ref<IGarageScreen> garage;
};

} // namespace game
