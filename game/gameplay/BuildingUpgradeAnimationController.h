#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Animator;
}

namespace game {

class ScriptableUpgrade;

/// A building that plays its "Upgrade" animation whenever one of its upgrades changes level.
class BuildingUpgradeAnimationController : public engine::Behaviour {
public:
    /// Editor-set: the upgrades followed.
    std::vector<engine::Ref<ScriptableUpgrade>> allUpgrades;
    /// Editor-set: fires the trigger "Upgrade".
    engine::Ref<engine::Animator> anim;

    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<BuildingUpgradeAnimationController>& d) {
        d.Field("allUpgrades", &BuildingUpgradeAnimationController::allUpgrades);
        d.Field("anim", &BuildingUpgradeAnimationController::anim);
    }

private:
    std::vector<std::pair<engine::Ref<ScriptableUpgrade>, engine::EventHandle>> subscriptions;
};

} // namespace game
