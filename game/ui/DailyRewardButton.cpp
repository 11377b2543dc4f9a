/*
 * Runs one day of the reward chain by comparing its index, numberOn, with the number the rewards
 * manager is on. RefreshState turns that comparison into one of three looks, and
 * RefreshDisplayState fills in the reward's picture by kind. A press first claims through the
 * manager and only then calls Grant, which pays by kind and falls back from a vehicle part to
 * cash. The manager's state event, subscribed in Start, runs RefreshState again whenever the chain
 * changes.
 */
#include "game/ui/DailyRewardButton.h"

#include "engine/prefs/Prefs.h"
#include "game/control/CurrencyManager.h"
#include "game/control/DailyRewardsManager.h"
#include "game/control/GameManager.h"
#include "game/control/HapticManager.h"
#include "game/control/IGameScreens.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/UIAccess.h"

namespace game {

namespace {

constexpr const char* kCashPayoutId = "Daily";
constexpr const char* kGemPayoutId = "RVGems";
// The powerup of a daily reward keeps its own length.
constexpr float kPowerupOwnLength = -1.0f;

} // namespace

void DailyRewardButton::Declare(engine::Declaration<DailyRewardButton>& d) {
    d.Field("futureButtonParent", &DailyRewardButton::futureButtonParent);
    d.Field("currentButtonParent", &DailyRewardButton::currentButtonParent);
    d.Field("unlockedButtonParent", &DailyRewardButton::unlockedButtonParent);
    d.Field("numberOn", &DailyRewardButton::numberOn);
    d.Field("thisRewardType", &DailyRewardButton::thisRewardType);
    d.Field("powerUpgradeController", &DailyRewardButton::powerUpgradeController);
    d.Field("powerUpgradeDoubleController", &DailyRewardButton::powerUpgradeDoubleController);
    d.Field("skinDisplayParent", &DailyRewardButton::skinDisplayParent);
    d.Field("powerUpDisplayParent", &DailyRewardButton::powerUpDisplayParent);
    d.Field("powerUpDoubleDisplayParent", &DailyRewardButton::powerUpDoubleDisplayParent);
    d.Field("cashDisplayParent", &DailyRewardButton::cashDisplayParent);
    d.Field("skinDisplayImage", &DailyRewardButton::skinDisplayImage);
    d.Field("cashDisplayValue", &DailyRewardButton::cashDisplayValue);
    d.Field("dayDisplay", &DailyRewardButton::dayDisplay);
    d.Field("handObject", &DailyRewardButton::handObject);
    d.Field("anim", &DailyRewardButton::anim);
    d.Field("unlockWrapper", &DailyRewardButton::unlockWrapper);
    d.Field("levelAmountMultiplierForCash", &DailyRewardButton::levelAmountMultiplierForCash);
    d.Field("gemNumber", &DailyRewardButton::gemNumber);
    d.Field("thisDoublePowerup", &DailyRewardButton::thisDoublePowerup);
    d.Field("thisPowerup", &DailyRewardButton::thisPowerup);
    d.Field("thisSkin", &DailyRewardButton::thisSkin);
    d.Field("thisVehicle", &DailyRewardButton::thisVehicle);
    d.Operation("OnButtonPressed", &DailyRewardButton::OnButtonPressed);
}

void DailyRewardButton::Start() {
    if (DailyRewardsManager* rewards = DailyRewardsManager::Instance()) {
        // The manager outlives the screen: the owner drops the handler with the button.
        rewards->OnRewardStateChanged.Add(this, [this] { RefreshState(); });
    }
}

void DailyRewardButton::OnEnable() {
    RefreshState();
    RefreshDisplayState();
}

// Unset references are skipped, so a button whose scene data lacks some of the parts still works
// with the others.
void DailyRewardButton::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void DailyRewardButton::RefreshState() {
    DailyRewardsManager* rewards = DailyRewardsManager::Instance();
    if (rewards == nullptr) {
        return;
    }
    const int claimed = rewards->GetDailyRewardNumberOn();
    // All looks and the hand go off first, so whichever branch follows leaves a single look on,
    // whatever was shown before.
    Show(futureButtonParent, false);
    Show(currentButtonParent, false);
    Show(unlockedButtonParent, false);
    Show(handObject, false);
    bool clickable = false;
    // The manager's number is also the index of the next day to claim. With 2, the buttons 0 and 1
    // show as claimed, button 2 is claimable if the reward is ready and otherwise still to come,
    // and button 3 and later are still to come.
    if (claimed == numberOn && rewards->IsRewardReady) {
        Show(currentButtonParent, true);
        Show(handObject, true);
        clickable = true;
    } else if (claimed <= numberOn) {
        Show(futureButtonParent, true);
    } else {
        Show(unlockedButtonParent, true);
    }
    // Set on both outcomes, so the animator also leaves the clickable state once the day is no
    // longer claimable.
    if (anim) {
        anim->SetBool("Clickable", clickable);
    }
}

void DailyRewardButton::RefreshDisplayState() {
    // Every picture is hidden before the switch turns one on; the Vehicle case relies on this,
    // since it shows none.
    Show(skinDisplayParent, false);
    Show(powerUpDisplayParent, false);
    Show(powerUpDoubleDisplayParent, false);
    Show(cashDisplayParent, false);
    if (dayDisplay) {
        // The index starts at 0, so numberOn 0 reads "Day 1" and 6 reads "Day 7".
        dayDisplay->SetText("Day " + std::to_string(numberOn + 1));
    }
    switch (thisRewardType) {
    case RewardType::Cash:
        Show(cashDisplayParent, true);
        if (cashDisplayValue) {
            // The label is a fixed word; the amount is worked out only in Grant, from the level
            // value at that moment.
            cashDisplayValue->SetText("CASH");
        }
        break;
    case RewardType::Powerup:
        Show(powerUpDisplayParent, true);
        if (powerUpgradeController) {
            powerUpgradeController->SetPowerupDisplay(thisPowerup.Get());
        }
        break;
    case RewardType::Double:
        Show(powerUpDoubleDisplayParent, true);
        if (powerUpgradeDoubleController) {
            powerUpgradeDoubleController->SetPowerupDisplay(thisDoublePowerup.Get());
        }
        break;
    case RewardType::Skin:
        Show(skinDisplayParent, true);
        if (skinDisplayImage && thisSkin) {
            skinDisplayImage->SetSprite(thisSkin->DisplaySprite);
        }
        break;
    case RewardType::Vehicle:
        break;
    }
}

void DailyRewardButton::OnButtonPressed() {
    DailyRewardsManager* rewards = DailyRewardsManager::Instance();
    // The operands run left to right, so the claim is attempted only after the day and readiness
    // checks pass. If it is refused, the press ends here with no change of look, no payment and no
    // event.
    if (rewards == nullptr || rewards->GetDailyRewardNumberOn() != numberOn || !rewards->IsRewardReady ||
        !rewards->TryClaimNextReward()) {
        return;
    }
    Show(futureButtonParent, false);
    Show(unlockedButtonParent, true);
    Show(currentButtonParent, false);
    if (anim) {
        anim->SetTrigger("Click");
    }
    // Paid only after the manager accepted the claim, so a refused press cannot pay.
    Grant();
    if (unlockWrapper) {
        unlockWrapper->Play();
    }
    // Listeners run last, when the look has changed and the reward has been granted.
    OnClaimed.Invoke();
}

ScriptableVehicle* DailyRewardButton::VehicleToGrant() const {
    // A vehicle takes a part when it is not tied to a purchase and is below its top level: with
    // MaxLevel 5, 4 unlocked parts pass and 5 do not. The null test comes first, so unset
    // references can be passed in.
    const auto takesAPart = [](ScriptableVehicle* vehicle) {
        return vehicle != nullptr && vehicle->AssociatedIAP.Get() == nullptr &&
               vehicle->GetNumUnlocked() < vehicle->MaxLevel();
    };
    // The day's own vehicle has priority; if it is unset, complete or tied to a purchase, the
    // search moves on to the roster.
    if (ScriptableVehicle* own = thisVehicle.Get(); takesAPart(own)) {
        return own;
    }
    if (const VehicleUnlockManager* roster = VehicleUnlockManager::Instance()) {
        // The first match wins, so the roster's order decides which vehicle gets the part.
        for (const engine::Ref<ScriptableVehicle>& entry : roster->AllVehicles()) {
            if (takesAPart(entry.Get())) {
                return entry.Get();
            }
        }
    }
    return nullptr;
}

void DailyRewardButton::Grant() {
    CurrencyCanvas* bar = UIAccess::CurrencyBar();
    const engine::Vector2 from = UIAccess::ScreenPositionOf(*this);
    // A local copy lets a vehicle day be paid as cash while the scene's thisRewardType stays
    // unchanged.
    RewardType paid = thisRewardType;
    ScriptableVehicle* vehicle = nullptr;
    if (paid == RewardType::Vehicle) {
        // The day gives the next part of its vehicle, else of the first roster vehicle still short of
        // parts; with every vehicle complete it pays as a cash day, never nothing.
        vehicle = VehicleToGrant();
        paid = vehicle != nullptr ? RewardType::Vehicle : RewardType::Cash;
    }
    switch (paid) {
    case RewardType::Cash: {
        GameManager* game = GameManager::Instance();
        // A level value of 500 with a multiplier of 2 gives 1000. Without a game manager the value
        // is 0.
        const float value = (game != nullptr ? game->GetLevelValue(-1) : 0.0f) * levelAmountMultiplierForCash;
        // The cash goes either to the bar or straight to the currency, never both, so it is passed
        // on once.
        if (bar != nullptr) {
            bar->SpawnCash(value, from, kCashPayoutId);
        } else if (CurrencyManager* currencies = CurrencyManager::Instance();
                   currencies && currencies->Cash) {
            // Without a bar the reward is still paid.
            currencies->Cash->IncrementValue(value, kCashPayoutId, true);
        }
        break;
    }
    case RewardType::Powerup:
        if (thisPowerup) {
            thisPowerup->ActivateThisUpgrade(kPowerupOwnLength);
        }
        break;
    case RewardType::Double: {
        if (thisDoublePowerup) {
            thisDoublePowerup->ActivateThisUpgrade(kPowerupOwnLength);
        }
        CurrencyManager* currencies = CurrencyManager::Instance();
        // The gems are added directly to the currency whether or not there is a bar, unlike the
        // cash case, where an existing bar is handed the payment.
        if (currencies != nullptr && currencies->Gems) {
            currencies->Gems->IncrementValue(static_cast<float>(gemNumber), kGemPayoutId, true);
        }
        HapticManager::PlayHaptic(engine::HapticPreset::Selection);
        if (bar != nullptr) {
            bar->BurstGems(static_cast<float>(gemNumber), from);
        }
        break;
    }
    case RewardType::Skin:
        if (thisSkin) {
            thisSkin->UnlockThis();
        }
        break;
    case RewardType::Vehicle:
        // The pointer cannot be null here: paid stays Vehicle only when VehicleToGrant returned
        // one.
        vehicle->TryIncrementUpgradeLevel();
        // Preferences are saved before the unlock screen is shown.
        engine::Prefs::Save();
        if (IGameScreens* screens = IGameScreens::Current()) {
            screens->ShowVehicleUnlock(*vehicle);
        }
        break;
    }
}

} // namespace game
