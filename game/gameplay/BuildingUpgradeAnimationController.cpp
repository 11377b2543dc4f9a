/*
 * Subscribes in Start to the level changes of the upgrades that are set, and fires the animator's
 * trigger on each change, whatever the new level. Every handle is stored beside its upgrade
 * because it has to be removed from that upgrade's own event; OnDestroy skips upgrades that no
 * longer resolve.
 */
#include "game/gameplay/BuildingUpgradeAnimationController.h"

#include "engine/animation/Animator.h"
#include "game/vehicle/ScriptableUpgrade.h"

namespace game {

void BuildingUpgradeAnimationController::Start() {
    for (const engine::Ref<ScriptableUpgrade>& upgrade : allUpgrades) {
        if (upgrade) {
            subscriptions.emplace_back(upgrade,
                                       upgrade->OnLevelChanged.Add(this, [this](ScriptableUpgrade*, int) {
                                           if (anim) {
                                               anim->SetTrigger("Upgrade");
                                           }
                                       }));
        }
    }
}

void BuildingUpgradeAnimationController::OnDestroy() {
    for (auto& [upgrade, handle] : subscriptions) {
        if (upgrade) {
            upgrade->OnLevelChanged.Remove(handle);
        }
    }
    subscriptions.clear();
}

} // namespace game
