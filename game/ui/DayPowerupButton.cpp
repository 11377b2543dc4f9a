/*
 * Grants one day powerup when chosen and then tells its listeners. Activate reads the canActivate
 * gate but does not close it; only SetCanActivate moves it, so the owner of the screen has to shut
 * it after a choice and open it again for the next.
 */
#include "game/ui/DayPowerupButton.h"

#include "engine/core/Log.h"
#include "game/control/GameAnalyticsEventManager.h"
#include "game/control/ScriptablePowerup.h"
#include "game/ui/RewardedADButton.h"

namespace game {

namespace {

// A day powerup lasts until the level ends whatever duration it is given.
constexpr float kUntilTheDayEnds = -1.0f;

} // namespace

void DayPowerupButton::Declare(engine::Declaration<DayPowerupButton>& d) {
    d.Required("attachedPowerup", &DayPowerupButton::attachedPowerup);
    d.Field("adButton", &DayPowerupButton::adButton);
    d.Field("freeParent", &DayPowerupButton::freeParent);
    d.Field("rvParent", &DayPowerupButton::rvParent);
    d.Operation("Activate", &DayPowerupButton::Activate);
}

void DayPowerupButton::Awake() {
    // A wrong type is only logged; the powerup stays attached and Activate would still grant it.
    if (attachedPowerup && attachedPowerup->ThisType != ScriptablePowerup::PowerupType::Day) {
        engine::Log::Error("Attached powerup " + attachedPowerup->DisplayID + " on " +
                           GetGameObject().Name() + " is not a day powerup!");
    }
}

void DayPowerupButton::Activate() {
    // A second choice while the screen closes would grant twice.
    if (!canActivate || !attachedPowerup) {
        return;
    }
    attachedPowerup->ActivateThisUpgrade(kUntilTheDayEnds);
    // Raised after the grant, so listeners find the powerup already activated.
    OnActivated.Invoke();
}

void DayPowerupButton::SetFreeStatus(bool isFree) {
    if (freeParent) {
        freeParent->SetActive(isFree);
    }
    if (rvParent) {
        rvParent->SetActive(!isFree);
    }
}

void DayPowerupButton::TriggerIsRV() {
    // With no ad button set, the opportunity is still reported, with an empty location.
    GameAnalyticsEventManager::OnRVOpportunitySuggested(adButton ? adButton->ADLocation() : std::string());
}

} // namespace game
