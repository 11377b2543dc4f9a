/*
 * Collects the tiles of all zones and turns their events into a count of finished tiles, a stored
 * count of empty ones, the total idle income and the screen for the selected tile. Awake must run
 * first: it fills the tile list and subscribes to zones and tiles, after which status changes
 * drive the counts. Selecting a tile adds a second subscription on that tile alone, which switches
 * the screens. Power plant upgrades act on the timers held by WorldMetaController, while tree
 * purchases go through CurrencyManager and are stored in the preferences.
 */
#include "game/construction/ConstructionWorldManager.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "game/construction/ConstructionKeys.h"
#include "game/control/CurrencyManager.h"
#include "game/control/WorldMetaController.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/canvas/BankCanvas.h"
#include "game/ui/canvas/BuildingPostConstructionCanvas.h"
#include "game/ui/canvas/CityHallCanvas.h"
#include "game/ui/canvas/ConstructionActiveCanvas.h"
#include "game/ui/canvas/ConstructionModeTutorialDisplayCanvas.h"
#include "game/ui/canvas/ConstructionTimerCanvas.h"
#include "game/ui/canvas/GoldprintActivationCanvas.h"
#include "game/ui/canvas/PostConstructionCanvas.h"
#include "game/ui/canvas/PowerplantUpgradeCanvas.h"
#include "game/ui/canvas/SelectBlueprintConstructionCanvas.h"

namespace game {

namespace {

using TileStatus = ConstructionTileLocation::TileStatus;
using Override = ConstructionTileLocation::PostConstructionCanvasOverride;

// Each power plant level takes 5 % off the running build and cooldown timers, and adds 0.05 to the rents'
// income multiplier.
constexpr double kTimerShare = 0.05;
// Follows the class constant, so changing kPowerplantStep changes the rents' step but not
// kTimerShare, which is a separate literal.
constexpr float kIncomeMultiplierStep = ConstructionWorldManager::kPowerplantStep;
// The tiles restore their records once the loading scene is gone, a few frames after the start.
constexpr int kFramesBeforeRecount = 3;

} // namespace

// The strings are independent of the member names: the three power plant fields are declared with
// a capital P though their members start in lower case. Renaming a member therefore needs no
// change to its string.
void ConstructionWorldManager::Declare(engine::Declaration<ConstructionWorldManager>& d) {
    d.Field("AllTiles", &ConstructionWorldManager::AllTiles);
    d.Field("CostCurve", &ConstructionWorldManager::CostCurve);
    d.Field("PowerplantBuildSpeed", &ConstructionWorldManager::powerplantBuildSpeed);
    d.Field("PowerplantCooldown", &ConstructionWorldManager::powerplantCooldown);
    d.Field("PowerplantTotalIncome", &ConstructionWorldManager::powerplantTotalIncome);
    d.Field("TutorialDisplayCanvas", &ConstructionWorldManager::TutorialDisplayCanvas);
    d.Field("AllTrees", &ConstructionWorldManager::AllTrees);
    d.Field("AllPeople", &ConstructionWorldManager::AllPeople);
    d.Field("OffMaterial", &ConstructionWorldManager::OffMaterial);
    d.Field("UpgradeEffectPrefab", &ConstructionWorldManager::UpgradeEffectPrefab);
}

// When CreateSingleton fails, the object leaves before it touches the trees or subscribes to
// anything, so a tile is not counted by two managers.
void ConstructionWorldManager::Awake() {
    if (!CreateSingleton()) {
        return;
    }
    // The first tree is the default and stays active when no stored ID matches a tree in the list.
    if (!AllTrees.empty()) {
        ActiveTree = AllTrees.front();
    }
    std::string stored = engine::Prefs::GetString(ConstructionKeys::SelectedTree);
    for (const engine::Ref<ScriptableCustomTree>& tree : AllTrees) {
        if (tree && !stored.empty() && tree->ID == stored) {
            ActiveTree = tree;
            break;
        }
    }
    AllTileLocations.clear();
    for (const engine::Ref<ConstructionTileGroupManager>& zone : AllTiles) {
        if (!zone) {
            continue;
        }
        for (const engine::Ref<ConstructionTileLocation>& tile : zone->AllTiles) {
            if (tile) {
                AllTileLocations.push_back(tile);
            }
        }
        // A zone that unlocks or is cleaned changes which empty tiles count.
        zone->OnStateChanged.Add(this, [this](ConstructionTileGroupManager::TileGroupState,
                                              ConstructionTileGroupManager*) { RecheckTiles(); });
    }
    // Subscribing comes before the direct call, which takes in tiles that are already Completed at
    // this point. As hasInitialized is still false, these calls add to the finished count but skip
    // the recount of empty tiles; RecountAfterLoad does that once the tiles are restored.
    for (const engine::Ref<ConstructionTileLocation>& tile : AllTileLocations) {
        tile->OnTileStatusChanged.Add(this, [this](TileStatus status, ConstructionTileLocation* changed) {
            TileStatusChanged(status, changed);
        });
        TileStatusChanged(tile->CurrentTileStatus(), tile.Get());
    }
    hasInitialized = true;
}

void ConstructionWorldManager::Start() {
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->ActivateCanvas<ConstructionTimerCanvas>();
    }
    // Adds one handle per upgrade, in the order build speed, total income, cooldown. OnDestroy
    // pairs handles with upgrades by position, so its array must keep the same order.
    auto attach = [this](const engine::Ref<ScriptableUpgrade>& upgrade, auto handler) {
        if (upgrade) {
            upgradeHandles.push_back(upgrade->OnLevelChanged.Add(this, handler));
        } else {
            // The 0 keeps a missing upgrade's place. Without it, a missing build speed would shift
            // the other handles by one and OnDestroy would remove them from the wrong upgrades.
            upgradeHandles.push_back(0);
        }
    };
    // The handlers ignore the level they are given: each event counts as one step, even if the
    // level rose by more than one.
    attach(powerplantBuildSpeed,
           [this](ScriptableUpgrade*, int) { ShortenTimers(IndividualTimer::TimerType::Construction); });
    attach(powerplantTotalIncome, [this](ScriptableUpgrade*, int) { RaiseIncomeMultipliers(); });
    attach(powerplantCooldown, [this](ScriptableUpgrade*, int) {
        ShortenTimers(IndividualTimer::TimerType::ConstructionCooldown);
    });
    if (TutorialDisplayCanvas) {
        TutorialDisplayCanvas->Activate();
    }
    StartRoutine(RecountAfterLoad());
}

engine::Routine ConstructionWorldManager::RecountAfterLoad() {
    // The manager can be destroyed while the routine waits, so this reference is tested after each
    // frame before any member is used.
    engine::Ref<ConstructionWorldManager> self(this);
    for (int i = 0; i < kFramesBeforeRecount; ++i) {
        co_await engine::WaitForEndOfFrame();
        if (!self) {
            co_return;
        }
    }
    RecheckTiles();
}

void ConstructionWorldManager::OnDestroy() {
    const engine::Ref<ScriptableUpgrade>* upgrades[] = {&powerplantBuildSpeed, &powerplantTotalIncome,
                                                        &powerplantCooldown};
    for (std::size_t i = 0; i < upgradeHandles.size() && i < std::size(upgrades); ++i) {
        if (*upgrades[i] && upgradeHandles[i] != 0) {
            (*upgrades[i])->OnLevelChanged.Remove(upgradeHandles[i]);
        }
    }
    upgradeHandles.clear();
}

// Takes a pointer to one of the upgrade getters, so one function serves all power plant upgrades.
// Level 0 is returned when there is no manager or the upgrade is not set, which callers can't tell
// from an upgrade not yet bought.
int ConstructionWorldManager::PowerplantLevel(ScriptableUpgrade* (ConstructionWorldManager::*upgrade)()
                                                  const) {
    ConstructionWorldManager* manager = Instance();
    ScriptableUpgrade* asset = manager != nullptr ? (manager->*upgrade)() : nullptr;
    return asset != nullptr ? asset->GetUpgradeLevel() : 0;
}

// Moves the selection to the tile, or clears it on null. The old tile loses its screen
// subscription before DoDeactivate, so a status change raised there can't switch screens. The new
// tile is stored before CurrentTileStatusChanged, which reads the selection from the field rather
// than from a parameter.
void ConstructionWorldManager::SetSelectedTileLocation(ConstructionTileLocation* tile) {
    ConstructionTileLocation* old = currentSelectedTileLocation.Get();
    if (old != nullptr && old != tile) {
        old->OnTileStatusChanged.Remove(selectedStatusHandle);
        // A handle belongs to the event that issued it. Zeroing it keeps the Remove on the new
        // tile from being passed the old tile's handle.
        selectedStatusHandle = 0;
        old->DoDeactivate();
    }
    currentSelectedTileLocation = tile;
    OnSelectedTileLocationChanged.Invoke(tile);
    if (tile == nullptr) {
        // With no tile selected, the call just closes every tile screen; the PreBuild passed here
        // has no effect.
        CurrentTileStatusChanged(TileStatus::PreBuild);
        return;
    }
    // Selecting the same tile again skips the block above, so its earlier subscription is dropped
    // here. Otherwise each status change would rebuild the screens twice.
    tile->OnTileStatusChanged.Remove(selectedStatusHandle);
    selectedStatusHandle = tile->OnTileStatusChanged.Add(
        this, [this](TileStatus status, ConstructionTileLocation*) { CurrentTileStatusChanged(status); });
    CurrentTileStatusChanged(tile->CurrentTileStatus());
}

// A tile that is no longer selected can't clear the selection of another one.
void ConstructionWorldManager::TryDeselectTile(ConstructionTileLocation* tile) {
    if (IsActiveTile(tile)) {
        SetSelectedTileLocation(nullptr);
    }
}

bool ConstructionWorldManager::IsActiveTile(const ConstructionTileLocation* tile) const {
    // Null is never active, even while nothing is selected and the two pointers would be equal.
    return tile != nullptr && currentSelectedTileLocation.Get() == tile;
}

// Passes the request to the tile instead of clearing the selection here. The interstitial event
// depends on triggerAd alone and is raised even when no tile was selected.
void ConstructionWorldManager::DeselectTile(bool triggerAd) {
    if (ConstructionTileLocation* tile = currentSelectedTileLocation.Get()) {
        tile->ActivationStatusChanged(false);
    }
    if (triggerAd) {
        OnInterstitialTrigger.Invoke(false);
    }
}

void ConstructionWorldManager::CurrentTileStatusChanged(TileStatus status) {
    UICanvasManager* screens = UICanvasManager::Instance();
    if (screens == nullptr) {
        return;
    }
    // All tile screens close first, since the open one may belong to another tile or an earlier
    // status. This stands before the null check so that deselecting closes them too. A new tile
    // screen must be added to this list as well as to the switch below.
    screens->DeactivateCanvas<SelectBlueprintConstructionCanvas>();
    screens->DeactivateCanvas<GoldprintActivationCanvas>();
    screens->DeactivateCanvas<ConstructionActiveCanvas>();
    screens->DeactivateCanvas<PostConstructionCanvas>();
    screens->DeactivateCanvas<PowerplantUpgradeCanvas>();
    screens->DeactivateCanvas<BuildingPostConstructionCanvas>();
    screens->DeactivateCanvas<CityHallCanvas>();
    screens->DeactivateCanvas<BankCanvas>();
    ConstructionTileLocation* tile = currentSelectedTileLocation.Get();
    if (tile == nullptr) {
        return;
    }
    switch (status) {
    case TileStatus::PreBuild:
        if (tile->ThisBlueprintType == ScriptableBlueprint::BlueprintType::Gold) {
            screens->ActivateCanvas<GoldprintActivationCanvas>();
        } else {
            screens->ActivateCanvas<SelectBlueprintConstructionCanvas>();
        }
        break;
    // No screen is shown while the ruin is smashed; the next status change opens the construction
    // one.
    case TileStatus::Wrecking:
        break;
    case TileStatus::Building:
        screens->ActivateCanvas<ConstructionActiveCanvas>();
        break;
    case TileStatus::Completed:
        switch (tile->ThisPostConstructionCanvasOverride()) {
        case Override::Basic:
        case Override::Commercial:
            screens->ActivateCanvas<BuildingPostConstructionCanvas>();
            break;
        case Override::Powerplant:
            screens->ActivateCanvas<PowerplantUpgradeCanvas>();
            break;
        case Override::CityHall:
            screens->ActivateCanvas<CityHallCanvas>();
            break;
        case Override::Bank:
            screens->ActivateCanvas<BankCanvas>();
            break;
        }
        break;
    }
}

void ConstructionWorldManager::SetTilePinStatus(bool status) {
    for (const engine::Ref<ConstructionTileGroupManager>& zone : AllTiles) {
        if (zone) {
            zone->SetPinStatus(status);
        }
    }
}

// Recounts from scratch rather than adjusting the old number, so it can be called at any time and
// repeated calls do no harm. Empty tiles in locked zones are left out: with 4 in a locked zone and
// 2 in an open one, the stored count is 2.
void ConstructionWorldManager::RecheckTiles() {
    numTilesPreBuild = 0;
    for (const engine::Ref<ConstructionTileGroupManager>& zone : AllTiles) {
        if (!zone || zone->CurrentState() == ConstructionTileGroupManager::TileGroupState::Locked) {
            continue;
        }
        for (const engine::Ref<ConstructionTileLocation>& tile : zone->AllTiles) {
            if (tile && tile->CurrentTileStatus() == TileStatus::PreBuild) {
                ++numTilesPreBuild;
            }
        }
    }
    engine::Prefs::SetInt(ConstructionKeys::NumTilesPreBuild, numTilesPreBuild);
}

void ConstructionWorldManager::TileStatusChanged(TileStatus status, ConstructionTileLocation* tile) {
    if (status == TileStatus::Completed) {
        SetNumTilesFinished(numTilesFinished + 1);
        if (IndividualTimer* timer = tile->RentingTimer()) {
            RentingTimerChanged(timer);
        } else {
            // A tile can be Completed before it has a renting timer, in which case its income is
            // picked up when the timer arrives.
            tile->OnRentingTimerChanged.Add(
                this, [this](IndividualTimer* changed) { RentingTimerChanged(changed); });
        }
    }
    // Every change after creation recounts, restored tiles included, so the day panel never offers a
    // blueprint for an empty tile that is no longer there.
    if (hasInitialized) {
        RecheckTiles();
    }
}

void ConstructionWorldManager::RentingTimerChanged(IndividualTimer* timer) {
    if (timer == nullptr) {
        return;
    }
    // This must be looked up before IdleIncomeChanged runs, as that call adds the timer to the
    // list and would make every timer look known.
    bool known = std::any_of(allTimerReferences.begin(), allTimerReferences.end(),
                             [timer](const TimerReference& reference) { return reference.Timer == timer; });
    // A rent reported again is already listened to; a second subscription would count it twice per change.
    if (!known) {
        timer->OnIdleIncomeAmountChanged.Add(
            this, [this](float amount, IndividualTimer* changed) { IdleIncomeChanged(amount, changed); });
    }
    IdleIncomeChanged(timer->GetCurrentIdleIncomeValue(), timer);
}

// Keeps the total by exchanging a timer's last amount for its new one instead of summing all
// rents. With a total of 30 and a rent going from 10 to 4, the total goes to 20 and then 24, and
// listeners hear both values. A timer seen for the first time is added to the list with its full
// amount.
void ConstructionWorldManager::IdleIncomeChanged(float amount, IndividualTimer* timer) {
    for (TimerReference& reference : allTimerReferences) {
        if (reference.Timer == timer) {
            SetTotalIdleIncome(totalIdleIncome - reference.LastCheckedValue);
            SetTotalIdleIncome(totalIdleIncome + amount);
            reference.LastCheckedValue = amount;
            return;
        }
    }
    allTimerReferences.push_back({timer, amount});
    SetTotalIdleIncome(totalIdleIncome + amount);
}

void ConstructionWorldManager::SetNumTilesFinished(int value) {
    numTilesFinished = value;
    OnNumFinishedTilesChanged.Invoke(value);
}

void ConstructionWorldManager::SetTotalIdleIncome(float value) {
    totalIdleIncome = value;
    OnTotalIdleIncomeChanged.Invoke(value);
}

void ConstructionWorldManager::ShortenTimers(IndividualTimer::TimerType type) {
    WorldMetaController* timers = WorldMetaController::Instance();
    if (timers == nullptr) {
        return;
    }
    for (const std::shared_ptr<IndividualTimer>& timer : timers->GetTimersOfType(type)) {
        // The share is taken from the timer's total length, not from the time left. Rounding up
        // makes short timers lose at least a second: 90 seconds give 4.5, so 5 are taken, and 10
        // seconds give 0.5, so 1 is taken.
        timer->SubtractSeconds(static_cast<int>(std::ceil(kTimerShare * timer->TotalTimeInSeconds)));
    }
}

// Reaches just the payout timers that exist when the upgrade is bought; a rent that starts later
// is not raised here. The step is added, not compounded: a multiplier of 1 becomes 1.05, then
// 1.10.
void ConstructionWorldManager::RaiseIncomeMultipliers() {
    WorldMetaController* timers = WorldMetaController::Instance();
    if (timers == nullptr) {
        return;
    }
    for (const std::shared_ptr<IndividualTimer>& timer :
         timers->GetTimersOfType(IndividualTimer::TimerType::ConstructionCompletedPayout)) {
        timer->IncrementIncomeMultiplier(kIncomeMultiplierStep);
    }
}

// Does nothing, and reports nothing, when the tree is already unlocked or the gems fall short; a
// balance equal to the cost is enough. The cost is taken before the tree is unlocked and selected.
void ConstructionWorldManager::TryBuyTree(ScriptableCustomTree* tree) {
    CurrencyManager* currencies = CurrencyManager::Instance();
    ScriptableCurrency* gems = currencies != nullptr ? currencies->Gems.Get() : nullptr;
    if (tree == nullptr || tree->IsUnlocked() || gems == nullptr ||
        gems->Value() < static_cast<float>(tree->Cost)) {
        return;
    }
    gems->IncrementValue(-static_cast<float>(tree->Cost), tree->DisplayName, true);
    tree->UnlockThis();
    SetSelectedTree(tree);
}

// Stores the ID that Awake looks up at the next start. ActiveTree is set before the event, so
// listeners that read it already see the new tree. Null leaves the current choice in place.
void ConstructionWorldManager::SetSelectedTree(ScriptableCustomTree* tree) {
    if (tree == nullptr) {
        return;
    }
    engine::Prefs::SetString(ConstructionKeys::SelectedTree, tree->ID);
    ActiveTree = tree;
    OnCustomTreeChanged.Invoke(tree);
}

} // namespace game
