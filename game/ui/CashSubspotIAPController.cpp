/*
 * Swaps a shop spot for the button of a cash offer. Start follows the spot's own offer and the
 * offers of a group; a granted group offer switches the button on and the spot off, while news of
 * the main offer ends all following and leaves the spot as it is.
 */
#include "game/ui/CashSubspotIAPController.h"

#include "engine/core/GameObject.h"

namespace game {

void CashSubspotIAPController::Declare(engine::Declaration<CashSubspotIAPController>& d) {
    d.Field("attachedButton", &CashSubspotIAPController::attachedButton);
    d.Field("mainIAP", &CashSubspotIAPController::mainIAP);
    d.Field("changeActivationIAPs", &CashSubspotIAPController::changeActivationIAPs);
}

void CashSubspotIAPController::Start() {
    if (!mainIAP || mainIAP->GetUnlockStatus()) {
        return;
    }
    mainFollower.Follow(this, mainIAP.Get(), [this](ScriptableIAP*, bool) {
        mainFollower.StopAll();
        groupFollower.StopAll();
    });
    bool anyOwned = false;
    if (ScriptableIAPGroup* group = changeActivationIAPs.Get()) {
        for (const engine::Ref<ScriptableIAP>& offer : group->AllIAPs) {
            groupFollower.Follow(this, offer.Get(), [this](ScriptableIAP*, bool status) { Reveal(status); });
            anyOwned = anyOwned || (offer && offer->GetUnlockStatus());
        }
    }
    // Offers already owned are handled after the loop, because Reveal stops the follower the loop
    // is still filling.
    if (anyOwned) {
        Reveal(true);
    }
}

void CashSubspotIAPController::Reveal(bool status) {
    if (!status || (mainIAP && mainIAP->GetUnlockStatus())) {
        return;
    }
    groupFollower.StopAll();
    if (attachedButton) {
        attachedButton->GetGameObject().SetActive(true);
    }
    GetGameObject().SetActive(false);
}

} // namespace game
