/*
 * Follows the selected tile and drives two bars for it: one fills while the tile's renting timer
 * runs, the other cycles once that timer has elapsed. OnEnable listens for selection changes and
 * passes the current tile to ApplySelection, which hooks up the upgrade count and hands the
 * renting timer to AdoptTimer. Timer events switch the bars and the income label, while Update
 * moves the sliders and triggers the payout animation. OnDisable sends a null tile down the same
 * path.
 */
#include "game/ui/canvas/PostConstructionCanvas.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/construction/BuildingUpgradeController.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/control/IndividualTimer.h"
#include "game/ui/canvas/CanvasSwitches.h"
#include "game/utility/MoneyConverter.h"

namespace game {

namespace {

// The renting bar starts a fifth full; the payout bar wraps every 5 s, sooner per bought upgrade.
constexpr float kRentStart = 0.2f;
constexpr float kPayoutSeconds = 5.0f;

// Gives null when there is no tile, no building on it, or no upgrade component on the building, so
// callers need only one check.
BuildingUpgradeController* UpgradesOf(ConstructionTileLocation* tile) {
    ConstructionBuildingController* building =
        tile != nullptr ? tile->GetConstructionBuildingController() : nullptr;
    return building != nullptr ? building->GetGameObject().GetComponent<BuildingUpgradeController>()
                               : nullptr;
}

} // namespace

void PostConstructionCanvas::Declare(engine::Declaration<PostConstructionCanvas>& d) {
    d.Inherit<TileCanvasElement>();
    d.Field("rentingSlider", &PostConstructionCanvas::rentingSlider);
    d.Field("payoutSlider", &PostConstructionCanvas::payoutSlider);
    d.Field("rentingParent", &PostConstructionCanvas::rentingParent);
    d.Field("payoutBarParent", &PostConstructionCanvas::payoutBarParent);
    d.Field("payoutTextDisplay", &PostConstructionCanvas::payoutTextDisplay);
}

void PostConstructionCanvas::OnEnable() {
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // A handle of 0 means not subscribed; the check keeps a repeated enable from adding a second
    // callback.
    if (selectionHandle == 0) {
        selectionHandle = manager->OnSelectedTileLocationChanged.Add(
            this, [this](ConstructionTileLocation* tile) { ApplySelection(tile); });
    }
    // The tile selected before this screen opened is applied directly, as its change came before
    // the subscription.
    ApplySelection(manager->CurrentSelectedTileLocation());
}

void PostConstructionCanvas::OnDisable() {
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    if (manager != nullptr && selectionHandle != 0) {
        manager->OnSelectedTileLocationChanged.Remove(selectionHandle);
    }
    // Cleared even when the manager is already gone, so that the next OnEnable subscribes again.
    selectionHandle = 0;
    ApplySelection(nullptr);
}

void PostConstructionCanvas::ApplySelection(ConstructionTileLocation* tile) {
    // Must run before tileLocation is overwritten below, because the handle belongs to the old
    // tile's event.
    if (tileLocation && rentHandle != 0) {
        tileLocation->OnRentingTimerChanged.Remove(rentHandle);
    }
    rentHandle = 0;
    // The controller is remembered rather than looked up again through the tile, since the handle
    // is valid only on the object that issued it. A zero handle marks countOwner as unused, even
    // if it still points to an earlier controller.
    if (countOwner && countHandle != 0) {
        countOwner->OnPowerUpLevelNumberChanged.Remove(countHandle);
    }
    countHandle = 0;
    tileLocation = tile;
    // A tile without an upgrade controller keeps 0, which gives the slowest payout cycle.
    numberStars = 0;
    if (BuildingUpgradeController* upgrades = UpgradesOf(tile)) {
        countOwner = upgrades;
        countHandle =
            upgrades->OnPowerUpLevelNumberChanged.Add(this, [this](int count) { numberStars = count; });
        numberStars = upgrades->PowerUpLevelNumber();
    }
    if (tile != nullptr) {
        rentHandle =
            tile->OnRentingTimerChanged.Add(this, [this](IndividualTimer* timer) { AdoptTimer(timer); });
    }
    AdoptTimer(tile != nullptr ? tile->RentingTimer() : nullptr);
    OnTileChanged();
}

void PostConstructionCanvas::DropTimer() {
    // A tile's renting timer lives as long as the tile.
    if (rentingTimer != nullptr && tileLocation && tileLocation->RentingTimer() == rentingTimer) {
        rentingTimer->OnTimerElapsed.Remove(elapsedHandle);
        rentingTimer->OnIdleIncomeAmountChanged.Remove(incomeHandle);
    }
    elapsedHandle = 0;
    incomeHandle = 0;
    rentingTimer = nullptr;
}

void PostConstructionCanvas::AdoptTimer(IndividualTimer* timer) {
    DropTimer();
    rentingTimer = timer;
    if (timer == nullptr) {
        return;
    }
    // Only the switch to the payout bar comes from an event; the renting bar is chosen below, from
    // the timer's state at the moment it is adopted.
    elapsedHandle = timer->OnTimerElapsed.Add(this, [this](IndividualTimer*) { ShowPayoutBar(true); });
    incomeHandle = timer->OnIdleIncomeAmountChanged.Add(
        this, [this](float income, IndividualTimer*) { IncomeChanged(income); });
    IncomeChanged(timer->GetCurrentIdleIncomeValue());
    ShowPayoutBar(timer->HasTimeElapsed());
}

void PostConstructionCanvas::ShowPayoutBar(bool payout) {
    SetObjectActive(payoutBarParent, payout);
    SetObjectActive(rentingParent, !payout);
}

void PostConstructionCanvas::IncomeChanged(float income) {
    SetLabel(payoutTextDisplay, MoneyConverter::ReturnIdleMoneyString(income, 0, "$", false) + "/HR");
}

void PostConstructionCanvas::Update() {
    if (rentingTimer == nullptr) {
        return;
    }
    if (!rentingTimer->HasTimeElapsed()) {
        if (rentingSlider) {
            // GetCurrentPercent is taken as the share still to run. A value of 1 gives 0.2, 0.25
            // gives 0.75 * 0.8 + 0.2 = 0.8, and 0 gives a full bar.
            float done = static_cast<float>(1.0 - rentingTimer->GetCurrentPercent());
            rentingSlider->SetValue(done * (1.0f - kRentStart) + kRentStart);
        }
        return;
    }
    // With 0 upgrades a cycle lasts 5 s, with 1 it lasts 2.5 s and with 4 it lasts 1 s. The phase
    // comes from the game clock, so the bar need not start empty when the screen opens.
    float fill =
        std::fmod(engine::Time::ScaledTime() * static_cast<float>(numberStars + 1) / kPayoutSeconds, 1.0f);
    if (payoutSlider) {
        payoutSlider->SetValue(fill);
    }
    // A fill below the previous frame's, such as 0.01 after 0.98, is read as the bar having
    // wrapped, which is when the payout animation plays.
    if (fill < lastRentFill && anim) {
        anim->SetTrigger("CashPayout");
    }
    lastRentFill = fill;
}

} // namespace game
