/*
 * Decides at start whether the button may be seen, and keeps following the offers so that a later
 * purchase hides it too. ForceOff records the decision in isForceDeactivated, which stops the end
 * of Start from switching the object on again.
 */
#include "game/ui/SimpleNoADsButton.h"

#include "engine/core/GameObject.h"
#include "game/control/ADManager.h"
#include "game/control/GameManager.h"

namespace game {

void SimpleNoADsButton::Declare(engine::Declaration<SimpleNoADsButton>& d) {
    d.Field("adIAPGroup", &SimpleNoADsButton::adIAPGroup);
    d.Field("adPopup", &SimpleNoADsButton::adPopup);
    d.Operation("OnButtonPressed", &SimpleNoADsButton::OnButtonPressed);
}

void SimpleNoADsButton::Start() {
    // Both conditions must hold: session 0 at level 2 hides the button, while session 0 at level 3
    // or session 1 at level 1 does not.
    if (ADManager::SessionNumber() <= 0 && GameManager::LevelOnCurrent() <= kFirstLaunchHiddenUpToLevel) {
        ForceOff();
    }
    bool owned = false;
    if (ScriptableIAPGroup* group = adIAPGroup.Get()) {
        for (const engine::Ref<ScriptableIAP>& offer : group->AllIAPs) {
            // One unlocked offer of the group is enough, so the first positive status ends the
            // following of them all.
            follower.Follow(this, offer.Get(), [this](ScriptableIAP*, bool status) {
                if (status) {
                    follower.StopAll();
                    ForceOff();
                }
            });
            owned = owned || (offer && offer->GetUnlockStatus());
        }
    }
    if (owned) {
        ForceOff();
    }
    if (!isForceDeactivated) {
        GetGameObject().SetActive(true);
    }
}

void SimpleNoADsButton::ForceOff() {
    isForceDeactivated = true;
    GetGameObject().SetActive(false);
}

void SimpleNoADsButton::OnButtonPressed() {
    if (adPopup) {
        adPopup->TryActivate();
    }
}

} // namespace game
