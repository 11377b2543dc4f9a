/*
 * Binds one button to an upgrade of a building and keeps its price, income gain and look current
 * through events. Initialize is the centre: it drops the old subscriptions, writes the labels,
 * then subscribes to the building's tile, the renting timer, the unlock and the gems. A change of
 * tile, or a renting timer that arrives late, simply runs Initialize again with the same pair.
 * SetState, SetPurchaseable and GemsChanged share state and canAfford to decide which objects
 * show, and OnButtonPressed makes the purchase.
 */
#include "game/ui/canvas/BuildingUpgradeButton.h"

#include <fmt/format.h>

#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/control/CurrencyManager.h"
#include "game/control/IndividualTimer.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/canvas/CanvasSwitches.h"

namespace game {

namespace {

// Stands in for a price of zero or less, and for the income gain while the building has no tile.
constexpr const char* kNoValue = "--";

} // namespace

void BuildingUpgradeButton::Declare(engine::Declaration<BuildingUpgradeButton>& d) {
    d.Field("selectedButtonParent", &BuildingUpgradeButton::selectedButtonParent);
    d.Field("cantAffordParent", &BuildingUpgradeButton::cantAffordParent);
    d.Field("purchaseButton", &BuildingUpgradeButton::purchaseButton);
    d.Field("checkParent", &BuildingUpgradeButton::checkParent);
    d.Field("displayImage", &BuildingUpgradeButton::displayImage);
    d.Field("displayName", &BuildingUpgradeButton::displayName);
    d.Field("displayValueAddedPerHour", &BuildingUpgradeButton::displayValueAddedPerHour);
    d.Field("displayCost", &BuildingUpgradeButton::displayCost);
    d.Field("anim", &BuildingUpgradeButton::anim);
    d.Field("tutorialHand", &BuildingUpgradeButton::tutorialHand);
    d.Operation("OnButtonPressed", &BuildingUpgradeButton::OnButtonPressed);
}

void BuildingUpgradeButton::Start() {
    TakeGems();
}

// Called from both Start and Initialize, so the button has its currency whichever comes first. A
// currency already taken is kept, and without a manager the next call tries again.
void BuildingUpgradeButton::TakeGems() {
    if (!gems) {
        if (CurrencyManager* currencies = CurrencyManager::Instance()) {
            gems = currencies->Gems;
        }
    }
}

// Each handle is removed only if its source still exists, then all are zeroed, so a repeated call
// does nothing more. The upgrade and the building stay set, which lets the handlers pass them to
// Initialize again.
void BuildingUpgradeButton::Unbind() {
    if (boundTile && rentHandle != 0) {
        boundTile->OnRentingTimerChanged.Remove(rentHandle);
    }
    // The timer is held as a raw pointer, so it is used only while the tile still reports that
    // same timer. Otherwise the pointer is dropped without being dereferenced.
    if (boundTile && boundTimer != nullptr && boundTile->RentingTimer() == boundTimer && incomeHandle != 0) {
        boundTimer->OnIdleIncomeAmountChanged.Remove(incomeHandle);
    }
    if (commercialBuilding && commercialBuilding->BuildingController() && tileHandle != 0) {
        commercialBuilding->BuildingController()->OnTileLocationChanged.Remove(tileHandle);
    }
    if (buildingUpgrade && unlockHandle != 0) {
        buildingUpgrade->OnUnlocked.Remove(unlockHandle);
    }
    if (gems && gemsHandle != 0) {
        gems->ValueChanged.Remove(gemsHandle);
    }
    rentHandle = incomeHandle = tileHandle = unlockHandle = gemsHandle = 0;
    boundTile = nullptr;
    boundTimer = nullptr;
}

void BuildingUpgradeButton::Initialize(ScriptableBuildingUpgrade* upgrade,
                                       BuildingUpgradeController* building) {
    // Comes before the new upgrade and building are stored, because the old handles must be
    // removed from the old objects.
    Unbind();
    buildingUpgrade = upgrade;
    commercialBuilding = building;
    TakeGems();
    if (upgrade == nullptr || building == nullptr) {
        state = ButtonState::NotPurchased;
        return;
    }
    price = upgrade->GetCost(*building);
    ConstructionBuildingController* controller = building->BuildingController();
    if (controller != nullptr) {
        // A new tile means another renting timer and another income, so the whole binding is made
        // afresh.
        tileHandle = controller->OnTileLocationChanged.Add(this, [this](ConstructionTileLocation*) {
            Initialize(buildingUpgrade.Get(), commercialBuilding.Get());
        });
    }
    // The fraction is cut off for display: 250.0 reads "250", while 0 reads "--". The comparison
    // with the gems uses the uncut price.
    SetLabel(displayCost, price > 0.0f ? fmt::format("{}", static_cast<int>(price)) : kNoValue);
    if (displayImage) {
        displayImage->SetSprite(upgrade->DisplaySprite);
    }
    SetLabel(displayName, upgrade->DisplayName);
    boundTile = controller != nullptr ? controller->CurrentTile() : nullptr;
    if (boundTile) {
        // Either the income or the timer's arrival is watched, not both. Once the timer exists,
        // the repeated Initialize takes this first branch.
        if (IndividualTimer* timer = boundTile->RentingTimer()) {
            boundTimer = timer;
            incomeHandle = timer->OnIdleIncomeAmountChanged.Add(
                this, [this](float, IndividualTimer* changed) { WriteGain(changed); });
            WriteGain(timer);
        } else {
            rentHandle = boundTile->OnRentingTimerChanged.Add(this, [this](IndividualTimer*) {
                Initialize(buildingUpgrade.Get(), commercialBuilding.Get());
            });
        }
    } else {
        SetLabel(displayValueAddedPerHour, kNoValue);
    }
    unlockHandle = upgrade->OnUnlocked.Add(
        this, [this](ScriptableBuildingUpgrade* bought, BuildingUpgradeController* owner) {
            // Both are compared, since the event also names the owner and the same upgrade may be
            // bought for another building.
            if (bought == buildingUpgrade.Get() && owner == commercialBuilding.Get()) {
                SetState(ButtonState::Owned);
            }
        });
    // The state is set before the gems are read, because GemsChanged switches the purchase button
    // only in NotPurchased. SetState may still use the previous canAfford here; GemsChanged then
    // corrects it for the new price.
    SetState(upgrade->IsUnlocked(*building) ? ButtonState::Owned : ButtonState::NotPurchased);
    if (gems) {
        gemsHandle = gems->ValueChanged.Add(this, [this](float value) { GemsChanged(value); });
        GemsChanged(gems->Value());
    }
}

void BuildingUpgradeButton::WriteGain(IndividualTimer* timer) {
    if (buildingUpgrade && timer != nullptr) {
        // The gain is a share of the timer's income: a multiplier of 0.25 on an income of 200
        // gives 50 per hour.
        SetLabel(displayValueAddedPerHour, fmt::format("+${}/HR", buildingUpgrade->AdditionalMultiplier *
                                                                      timer->IdleIncomeOnCompleted));
    }
}

void BuildingUpgradeButton::SetState(ButtonState newState) {
    state = newState;
    // All four objects go off first, so nothing from the former state stays visible beside the new
    // one.
    for (const engine::Ref<engine::GameObject>* object :
         {&purchaseButton, &cantAffordParent, &checkParent, &selectedButtonParent}) {
        SetObjectActive(*object, false);
    }
    if (state == ButtonState::Owned) {
        SetObjectActive(selectedButtonParent, true);
        SetObjectActive(checkParent, true);
        isPurchaseable = false;
    } else {
        SetPurchaseable(canAfford);
    }
}

void BuildingUpgradeButton::SetPurchaseable(bool purchaseable) {
    isPurchaseable = purchaseable;
    SetObjectActive(purchaseButton, purchaseable);
    SetObjectActive(cantAffordParent, !purchaseable);
}

void BuildingUpgradeButton::GemsChanged(float value) {
    if (!buildingUpgrade) {
        return;
    }
    // Exactly enough gems count as affordable. The flag is kept up to date for an owned upgrade
    // too, but the buttons are then left alone.
    canAfford = value >= price;
    if (state == ButtonState::NotPurchased) {
        SetPurchaseable(canAfford);
    }
}

void BuildingUpgradeButton::ActivateTutorial() {
    tutorialActive = true;
    SetObjectActive(tutorialHand, true);
}

void BuildingUpgradeButton::OnButtonPressed() {
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    ConstructionTileLocation* tile = manager != nullptr ? manager->CurrentSelectedTileLocation() : nullptr;
    IndividualTimer* rent = tile != nullptr ? tile->RentingTimer() : nullptr;
    // TryBuyThis stands last because it makes the purchase: a missing renting timer or any other
    // failed check ends the test before it runs. The Owned look is not set here but by the
    // OnUnlocked handler.
    if (state != ButtonState::NotPurchased || !isPurchaseable || !buildingUpgrade || !commercialBuilding ||
        rent == nullptr || !buildingUpgrade->TryBuyThis(*commercialBuilding)) {
        return;
    }
    // Adds the same product that WriteGain shows, so a label of 50 means 50 more on the selected
    // tile's timer.
    rent->IncrementIncomeValue(buildingUpgrade->AdditionalMultiplier * rent->IdleIncomeOnCompleted);
    if (anim) {
        anim->SetTrigger("Buy");
    }
    if (tutorialActive) {
        // Cleared before the event, so listeners already find TutorialActive false.
        tutorialActive = false;
        SetObjectActive(tutorialHand, false);
        OnTutorialFinished.Invoke(this);
    }
}

void BuildingUpgradeButton::OnDisable() {
    // Clears the upgrade and the building as well as the subscriptions, so the button stays
    // unbound after being enabled again until someone calls Initialize.
    Initialize(nullptr, nullptr);
}

void BuildingUpgradeButton::OnDestroy() {
    Unbind();
}

} // namespace game
