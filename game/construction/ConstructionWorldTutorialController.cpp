/*
 * Runs the construction scene's tutorial as a coroutine that walks a fixed table of steps, each
 * with a check, a start and a complete function. The checks poll the game's own state and alone
 * decide when a step ends; the starts set prompts, arrows and event handlers that lead the player
 * there. A step whose check already holds skips its start but still runs its complete function, so
 * a resumed save catches up on what those release. Each kind of subscription has one slot of
 * source and handle, so a new one replaces the old. Blocks on two tiles and on interstitials are
 * set before the first step and lifted by later complete functions.
 */
#include "game/construction/ConstructionWorldTutorialController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "game/construction/BuildingUpgradeController.h"
#include "game/construction/ConstructionKeys.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/construction/FlyingNavigationController.h"
#include "game/construction/ScriptableBlueprint.h"
#include "game/construction/ScriptableBuildingUpgrade.h"
#include "game/construction/ScriptableLockCondition.h"
#include "game/construction/TileSectionActivationIndicator.h"
#include "game/control/ADManager.h"
#include "game/control/CurrencyManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/ui/LoadScreenControl.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"
#include "game/ui/canvas/BankCanvas.h"
#include "game/ui/canvas/BuildingBlueprintButton.h"
#include "game/ui/canvas/BuildingPostConstructionCanvas.h"
#include "game/ui/canvas/BuildingUpgradeButton.h"
#include "game/ui/canvas/ConstructionActiveCanvas.h"
#include "game/ui/canvas/ConstructionModeTutorialDisplayCanvas.h"
#include "game/ui/canvas/GoldprintActivationCanvas.h"
#include "game/ui/canvas/MapFlyButtonController.h"
#include "game/ui/canvas/SelectBlueprintConstructionCanvas.h"
#include "game/ui/canvas/SelectBuildingLayoutGroupOrganizationController.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {

using State = ConstructionTileGroupManager::TileGroupState;
using Controller = ConstructionWorldTutorialController;

/// Item ids of the gems the tutorial gives.
constexpr const char* kMissingGemsItem = "MissingGems";
constexpr const char* kEndGemsItem = "EndTutGems";

// The prompts, as the player reads them.
constexpr const char* kWelcome = "Welcome to the team! We're excited to have you.";
constexpr const char* kFirstTile = "Lets get our first <color=#B252FF>tile</color>.";
constexpr const char* kFirstBuilding = "Time to build our first building!";
constexpr const char* kStartConstruction = "Tap to start construction!";
constexpr const char* kFinishNow = "Tap to finish construction now.";
constexpr const char* kBuildHouse = "Lets go build a <color=#B252FF>house</color> to earn some money!";
constexpr const char* kPickHome = "Pick the <color=#B252FF>Tiny Home</color> for our fist home!";
constexpr const char* kUpgrade =
    "Lets upgrade this house! Tap each of the <color=#B252FF>upgrade</color> buttons.";
constexpr const char* kShops =
    "Our residents will need something to do! Lets build them some <color=#B252FF>shops</color> to visit.";
constexpr const char* kCleanUp = "Oh no, what a mess! Lets clean up all this trash so we can build";
constexpr const char* kCleaned =
    "Great job! Travel to any <color=#B252FF>purple</color> tile to build our first shop building.";

// The constant exists for its initialiser, which makes the registration while the program's
// statics are set up, with no call needed from elsewhere.
const bool constructionWorldTutorialControllerRegistered = engine::ProcessStateRegistry::Register(
    "ConstructionWorldTutorialController", &Controller::ResetProcessState);

// Folds a missing canvas manager into a null result, so callers need one null test before they use
// the screen.
template <typename T>
T* Screen() {
    UICanvasManager* screens = UICanvasManager::Instance();
    return screens != nullptr ? screens->GetCanvasOfType<T>() : nullptr;
}

// A zone that is unset or has no lock condition counts as locked, so the intro and the second zone
// step keep waiting for it instead of passing.
bool Unlocked(const ConstructionTileGroupManager* zone) {
    return zone != nullptr && zone->LockCondition() != nullptr && zone->LockCondition()->IsUnlocked();
}

// False for a null tile whatever the status asked. A caller that negates the result must therefore
// test the tile itself first, or a missing tile would read as one that has moved on.
bool StatusIs(const ConstructionTileLocation* tile, ConstructionTileLocation::TileStatus status) {
    return tile != nullptr && tile->CurrentTileStatus() == status;
}

/// The page of the blueprint screen that carries the blueprint's card: the page lives inside the screen's
/// template, where the scene cannot point.
SelectBuildingLayoutGroupOrganizationController*
FindFirstBlueprintPage(const ScriptableBlueprint* blueprint) {
    auto* choice = Screen<SelectBlueprintConstructionCanvas>();
    if (choice == nullptr || blueprint == nullptr) {
        return nullptr;
    }
    for (auto* page :
         choice->GetComponentsInChildren<SelectBuildingLayoutGroupOrganizationController>(true)) {
        // Cards are matched by the identity of the blueprint object, and the first page with a
        // match wins.
        for (const engine::Ref<BuildingBlueprintButton>& card : page->allBlueprints) {
            if (card && card->Blueprint.Get() == blueprint) {
                return page;
            }
        }
    }
    return nullptr;
}

/// Takes back a subscription to the source's event and forgets both.
template <typename Source, typename Event>
void Drop(engine::Ref<Source>& source, Event Source::*event, engine::EventHandle& handle) {
    // The source may have been destroyed since the subscription; the reference then tests false
    // and only the slot is cleared. An emptied slot has a null source, so a second call touches no
    // event.
    if (source) {
        ((*source).*event).Remove(handle);
    }
    source = nullptr;
    handle = 0;
}

// Lets a step that starts while the player is already at the tile act at once, since the selection
// event of that visit has already been raised.
bool HasCamera(const ConstructionTileLocation* tile) {
    return tile != nullptr && tile->CameraStatus();
}

} // namespace

// The row index is the step number and the rows run in this order. GrantStepGems is called with
// the literals 3, 4 and 5 for the first build, its finish and its upgrades, so moving a row means
// changing those too, and changed numbers no longer match the marks in existing saves.
const std::array<Controller::Step, Controller::kStepCount> Controller::kSteps = {{
    {&Controller::IsIntroCompleted, &Controller::IntroStart, &Controller::IntroComplete},
    {&Controller::IsBankBuildCompleted, &Controller::BankBuildStart, &Controller::BankBuildComplete},
    {&Controller::IsBankFinishCompleted, &Controller::BankFinishStart, &Controller::BankFinishComplete},
    {&Controller::IsFirstBuildCompleted, &Controller::FirstBuildStart, &Controller::FirstBuildComplete},
    {&Controller::IsFirstBuildingFinishNowCompleted, &Controller::FirstBuildingFinishNowStart,
     &Controller::FirstBuildingFinishNowComplete},
    {&Controller::IsFirstBuildingUpgradeCompleted, &Controller::FirstBuildingUpgradeStart,
     &Controller::FirstBuildingUpgradeComplete},
    {&Controller::IsSecondTileCompleted, &Controller::SecondTileStart, &Controller::SecondTileComplete},
    {&Controller::IsCleanUpCompleted, &Controller::CleanUpStart, &Controller::CleanUpComplete},
}};

void ConstructionWorldTutorialController::Declare(
    engine::Declaration<ConstructionWorldTutorialController>& d) {
    d.Field("firstTileGroup", &Controller::firstTileGroup);
    d.Field("secondTileGroup", &Controller::secondTileGroup);
    d.Field("bankTileLocation", &Controller::bankTileLocation);
    d.Field("otherTileOnFirstZone", &Controller::otherTileOnFirstZone);
    d.Field("firstBuildTileLocation", &Controller::firstBuildTileLocation);
    // May be left empty in the scene: BeginRun then looks for the page that carries the first
    // blueprint's card.
    d.Field("selectBuildingLayout", &Controller::selectBuildingLayout);
    d.Field("uiHandObjectZoomOut", &Controller::uiHandObjectZoomOut);
    d.Field("firstBuildingBlueprint", &Controller::firstBuildingBlueprint);
    d.Field("magnifyingButton", &Controller::magnifyingButton);
    d.Field("cameraLookat", &Controller::cameraLookat);
}

// ---- checks ----

bool ConstructionWorldTutorialController::IsIntroCompleted() {
    return Unlocked(firstTileGroup.Get());
}

// Every status but PreBuild passes, so a bank that is already Completed skips this step's start as
// well. The tile is tested first because StatusIs also answers false for null.
bool ConstructionWorldTutorialController::IsBankBuildCompleted() {
    return bankTileLocation && !StatusIs(bankTileLocation.Get(), TileStatus::PreBuild);
}

bool ConstructionWorldTutorialController::IsBankFinishCompleted() {
    return StatusIs(bankTileLocation.Get(), TileStatus::Completed);
}

bool ConstructionWorldTutorialController::IsFirstBuildCompleted() {
    return firstBuildTileLocation && !StatusIs(firstBuildTileLocation.Get(), TileStatus::PreBuild);
}

bool ConstructionWorldTutorialController::IsFirstBuildingFinishNowCompleted() {
    return StatusIs(firstBuildTileLocation.Get(), TileStatus::Completed);
}

// One listed upgrade still locked for the house keeps the step open. An empty list, as
// ReadUpgrades leaves it after its error, gives true, so the tutorial moves on rather than waiting
// for purchases that cannot be made.
bool ConstructionWorldTutorialController::IsFirstBuildingUpgradeCompleted() {
    if (!firstBuildTileLocation) {
        return false;
    }
    for (const engine::Ref<ScriptableBuildingUpgrade>& upgrade : allUpgrades) {
        if (upgrade && !upgrade->IsUnlocked(*firstBuildTileLocation)) {
            return false;
        }
    }
    return true;
}

bool ConstructionWorldTutorialController::IsSecondTileCompleted() {
    return Unlocked(secondTileGroup.Get());
}

bool ConstructionWorldTutorialController::IsCleanUpCompleted() {
    return secondTileGroup && secondTileGroup->CurrentState() == State::CleanedConstruction;
}

// ---- the run ----

void ConstructionWorldTutorialController::OnEnable() {
    // An enable that comes before the game is loaded starts no run; the steps need the managers
    // and screens of a loaded game.
    if (!LoadScreenControl::GameLoaded()) {
        return;
    }
    StartRoutine(Run());
}

// The flag is set in BeginRun together with the blocker and cleared in CleanUpComplete, so a
// finished run has nothing left to remove here.
void ConstructionWorldTutorialController::OnDestroy() {
    // The advertising manager outlives the scene: a run cut short must not block interstitials for good.
    if (blockingInterstitials) {
        if (ADManager* ads = ADManager::Instance()) {
            ads->RemoveISBlocker(this);
        }
    }
}

engine::Routine ConstructionWorldTutorialController::Run() {
    // Turns null when the controller is destroyed during a wait. Each wait below is followed by a
    // test of it before any member is touched; a new wait needs the same test.
    const engine::Ref<ConstructionWorldTutorialController> self(this);
    // BeginRun reads other objects' instances and fields, so it is held back a few frames to let
    // them set themselves up.
    for (int i = 0; i < kStartFrames; ++i) {
        co_await engine::WaitForEndOfFrame();
        if (!self) {
            co_return;
        }
    }
    BeginRun();
    for (currentStep = 0; currentStep < kStepCount; ++currentStep) {
        const Step& step = kSteps[currentStep];
        // With a saved bank that is Completed and a house not yet begun, steps 0 to 2 run only
        // their complete functions, the last of which frees the house, and step 3 is the first to
        // run its start.
        if (!(this->*step.check)()) {
            (this->*step.start)();
            while (!(this->*step.check)()) {
                // Real time keeps the check going while game time is slowed or stopped. The end of
                // a step is noticed up to one period late, so event handlers often run before its
                // complete function.
                co_await engine::WaitForSecondsRealtime(kCheckPeriod);
                if (!self) {
                    co_return;
                }
            }
        }
        (this->*step.complete)();
    }
}

void ConstructionWorldTutorialController::BeginRun() {
    TutorialActive = true;
    // Written when the run begins, not when it ends: a tutorial left halfway has this mark too.
    engine::Prefs::SetInt(ConstructionKeys::BuildModeTutorial, 1);
    if (ADManager* ads = ADManager::Instance()) {
        ads->AddISBlocker(this);
        // Set only when a blocker was really added, as OnDestroy relies on it.
        blockingInterstitials = true;
    }
    if (!magnifyingButton) {
        engine::Log::Warning("The construction tutorial has no map button to hold hidden");
    }
    // Despite the method's name, true puts the button under the tutorial's hold; the end of the
    // upgrade step passes false to let it go.
    ReleaseMapButton(true);
    // A warning is enough, because each later use of the map view tests for null.
    if (FlyingNavigationController::Instance() == nullptr) {
        engine::Log::Warning("The construction tutorial finds no map view");
    }
    // Has to come before the steps: the upgrade step's check passes on an empty list and would
    // skip the purchases.
    ReadUpgrades();
    if (!selectBuildingLayout) {
        selectBuildingLayout = FindFirstBlueprintPage(firstBuildingBlueprint.Get());
    }
    // The house is freed by the end of the bank's step and the other tile by the end of the
    // house's finish step. Both happen in complete functions, which also run for skipped steps, so
    // a resumed save does not leave the tiles blocked.
    for (Tile* tile : {firstBuildTileLocation.Get(), otherTileOnFirstZone.Get()}) {
        if (tile != nullptr) {
            tile->AddSelectableBlocker(this, true);
        }
    }
}

void ConstructionWorldTutorialController::ReadUpgrades() {
    allUpgrades.clear();
    ScriptableBlueprint* blueprint = firstBuildingBlueprint.Get();
    if (blueprint == nullptr || !blueprint->BuildingPrefab) {
        engine::Log::Error("The construction tutorial has no first blueprint with a building");
        return;
    }
    // The template is only data: a copy under an inactive holder gives the controller to read.
    engine::GameObject* holder =
        engine::GameObject::Create("Tutorial Upgrade Reader", GetGameObject().GetScene());
    // Must precede the copy: objects created under an inactive parent do not wake up, so the
    // building's components do not start acting in the scene.
    holder->SetActive(false);
    engine::GameObject* copy = engine::Instantiate(*blueprint->BuildingPrefab, &holder->GetTransform());
    // Everything under the holder is inactive, so the search is asked to include inactive objects.
    if (auto* controller =
            copy != nullptr ? copy->GetComponentInChildren<BuildingUpgradeController>(true) : nullptr) {
        for (const BuildingUpgradeController::BuildingUpgradeDetails& details :
             controller->AllBuildingUpgrades) {
            allUpgrades.push_back(details.BuildingUpgrade);
        }
    }
    // The copy is the holder's child and goes with it. Doing it at once leaves no second upgrade
    // controller for later searches to find.
    engine::Object::DestroyImmediate(holder);
}

// ---- step 0: the intro ----

void ConstructionWorldTutorialController::IntroStart() {
    FlyingNavigationController* map = FlyingNavigationController::Instance();
    ConstructionWorldManager* world = ConstructionWorldManager::Instance();
    ConstructionModeTutorialDisplayCanvas* prompts =
        world != nullptr ? world->TutorialDisplayCanvas.Get() : nullptr;
    if (prompts == nullptr) {
        return;
    }
    // The task is kept because the map's lock waits for it. Neither prompt asks to kill the last
    // task, so the tile prompt does not cut the welcome short.
    engine::Task<bool> welcome = prompts->EnqueueTextPrompt(kWelcome, false, true, false);
    prompts->EnqueueTextPrompt(kFirstTile, true, true, false);
    if (map == nullptr) {
        return;
    }
    map->SetArrowTempActiveStatus(false);
    map->IsMovementLocked = true;
    // The map stays still until the welcome is read; the map view, not this run, owns the lock.
    [](engine::Task<bool> shown) -> engine::Task<> {
        // The task is a parameter and so lives in the coroutine's own frame; a capture would die
        // with the temporary lambda at the end of the statement. The map is looked up again
        // because the one locked above may be gone after the wait.
        co_await shown;
        if (FlyingNavigationController* after = FlyingNavigationController::Instance()) {
            after->IsMovementLocked = false;
            after->SetArrowTempActiveStatus(true);
        }
    }(std::move(welcome));
}

// Runs as well when the zone was unlocked in an earlier session, so the panel gets its exit button
// in both cases.
void ConstructionWorldTutorialController::IntroComplete() {
    if (WorldTaskCanvas* panel = Screen<WorldTaskCanvas>()) {
        panel->ActivateExitButton();
    }
}

// ---- step 1: start the bank ----

void ConstructionWorldTutorialController::BankBuildStart() {
    FlyTo(firstTileGroup.Get());
    Prompt(kFirstBuilding, true, true, true);
    Tile* bank = bankTileLocation.Get();
    ArrowTo(bank);
    // This handler stays in place while the player comes and goes: leaving the bank brings the
    // arrow back, returning swaps it for the start prompt. The first status change removes it.
    SubscribeSelection(bank, [this](bool selected) {
        if (selected) {
            ArrowOff(bankTileLocation.Get());
            ClearPrompts();
            Prompt(kStartConstruction, true, true, true);
        } else {
            ArrowTo(bankTileLocation.Get());
        }
    });
    // Whatever the new status, the first change ends this wiring. The step itself ends at the next
    // poll, once the check sees that the bank has left PreBuild.
    SubscribeStatus(bank, [this](TileStatus) {
        RemoveSelection();
        RemoveStatus();
        if (auto* gold = Screen<GoldprintActivationCanvas>()) {
            gold->SetTutorialStatus(false);
        }
    });
    if (auto* gold = Screen<GoldprintActivationCanvas>()) {
        gold->SetTutorialStatus(true);
    }
}

// ---- step 2: finish the bank now ----

void ConstructionWorldTutorialController::BankFinishStart() {
    FlyTo(firstTileGroup.Get());
    // With the camera already at the bank no new selection event is due, so its handler is called
    // directly; otherwise the arrow leads the player there first.
    if (HasCamera(bankTileLocation.Get())) {
        BankFinishSelection();
    } else {
        SubscribeSelection(bankTileLocation.Get(), [this](bool) { BankFinishSelection(); });
        ArrowTo(bankTileLocation.Get());
    }
    SubscribeStatus(bankTileLocation.Get(), [this](TileStatus status) { BankFinishStatus(status); });
    SetProgressScreenTutorial(true);
}

void ConstructionWorldTutorialController::BankFinishSelection() {
    RemoveSelection();
    ArrowOff(bankTileLocation.Get());
    // The prompt needs both the visit and the Building status, which can come in either order. If
    // the bank is not Building yet, BankFinishStatus shows the prompt when that status arrives.
    if (StatusIs(bankTileLocation.Get(), TileStatus::Building)) {
        Prompt(kFinishNow, true, false, true);
    }
}

void ConstructionWorldTutorialController::BankFinishStatus(TileStatus status) {
    if (status == TileStatus::Building) {
        // Once only: the bank enters Building once per save.
        GrantGems(FinishNowPrice(*bankTileLocation), kMissingGemsItem);
        // Away from the bank the prompt is left to BankFinishSelection, which shows it on arrival.
        if (HasCamera(bankTileLocation.Get())) {
            Prompt(kFinishNow, true, false, true);
        }
    } else if (status == TileStatus::Completed) {
        RemoveSelection();
        RemoveStatus();
        SetProgressScreenTutorial(false);
    }
}

void ConstructionWorldTutorialController::BankFinishComplete() {
    // Lifts the block from BeginRun, since the next step asks the player to select this very tile.
    if (firstBuildTileLocation) {
        firstBuildTileLocation->RemoveSelectableBlocker(this);
    }
}

// ---- step 3: start the first house ----

void ConstructionWorldTutorialController::FirstBuildStart() {
    FlyTo(firstTileGroup.Get());
    // Stays on through the finish and upgrade steps; FirstBuildingUpgradeComplete turns it off.
    if (selectBuildingLayout) {
        selectBuildingLayout->SetTutorialStatus(true);
    }
    Tile* house = firstBuildTileLocation.Get();
    ArrowTo(house);
    ClearPrompts();
    BankCanvas* bank = Screen<BankCanvas>();
    // While the bank's screen is open the prompt is queued with hideCanvas false, so that the open
    // screen is not hidden; with it closed, hideCanvas is true.
    const bool bankShown = bank != nullptr && bank->GetGameObject().ActiveSelf();
    Prompt(kBuildHouse, true, !bankShown, true);
    SetBlueprintScreenTutorial(true);
    SetBankScreenTutorial(true);
    SubscribeSelection(house, [this](bool selected) {
        if (!selected) {
            ArrowTo(firstBuildTileLocation.Get());
            return;
        }
        // Dropped at the first real selection, so the gift and the prompt below come once for each
        // start of the step.
        RemoveSelection();
        if (firstBuildingBlueprint) {
            GrantStepGems(3, static_cast<float>(firstBuildingBlueprint->NewBlueprintCost));
        }
        ClearPrompts();
        Prompt(kPickHome, true, false, true);
        ArrowOff(firstBuildTileLocation.Get());
    });
}

void ConstructionWorldTutorialController::FirstBuildComplete() {
    ArrowOff(firstBuildTileLocation.Get());
    SetBlueprintScreenTutorial(false);
    SetBankScreenTutorial(false);
}

// ---- step 4: finish the first house now ----

void ConstructionWorldTutorialController::FirstBuildingFinishNowStart() {
    FlyTo(firstTileGroup.Get());
    // Reset at each start, because both handlers use it to show the prompt only once.
    finishPromptShown = false;
    Tile* house = firstBuildTileLocation.Get();
    if (house == nullptr) {
        return;
    }
    // Subscribe first, then call the handler by hand with the present state. When the house is
    // already selected, the handler drops this subscription again; in the reverse order it would
    // be left behind.
    SubscribeSelection(house, [this](bool selected) { HouseFinishSelection(selected); });
    HouseFinishSelection(house->CameraStatus());
    // For a selected house that is Building, the call above has already shown the prompt and no
    // status handler is needed. Otherwise one is added, and called at once in case the status is
    // already right.
    if (!finishPromptShown) {
        SubscribeStatus(house, [this](TileStatus status) { HouseFinishStatus(status); });
        HouseFinishStatus(house->CurrentTileStatus());
    }
    SetProgressScreenTutorial(true);
}

void ConstructionWorldTutorialController::HouseFinishSelection(bool selected) {
    if (!selected) {
        ArrowTo(firstBuildTileLocation.Get());
        return;
    }
    RemoveSelection();
    ArrowOff(firstBuildTileLocation.Get());
    // The status may have turned to Building before the player arrived, so it is read afresh here
    // instead of waiting for an event that has already passed.
    if (!finishPromptShown) {
        HouseFinishStatus(firstBuildTileLocation->CurrentTileStatus());
    }
}

void ConstructionWorldTutorialController::HouseFinishStatus(TileStatus status) {
    // Shown once a start: the selection and the status can both lead here.
    if (finishPromptShown || status != TileStatus::Building || !HasCamera(firstBuildTileLocation.Get())) {
        return;
    }
    // The gems come before the prompt, so the player can pay when asked to finish.
    GrantStepGems(4, FinishNowPrice(*firstBuildTileLocation));
    finishPromptShown = true;
    ClearPrompts();
    Prompt(kFinishNow, true, false, true);
    RemoveStatus();
}

void ConstructionWorldTutorialController::FirstBuildingFinishNowComplete() {
    SetProgressScreenTutorial(false);
    if (otherTileOnFirstZone) {
        otherTileOnFirstZone->RemoveSelectableBlocker(this);
    }
    // Covers a house that was completed without being selected, where the selection handler never
    // took the arrow away.
    ArrowOff(firstBuildTileLocation.Get());
}

// ---- step 5: buy the house's upgrades ----

void ConstructionWorldTutorialController::FirstBuildingUpgradeStart() {
    FlyTo(firstTileGroup.Get());
    Tile* house = firstBuildTileLocation.Get();
    if (house == nullptr) {
        return;
    }
    // Same order as in the finish step: the direct call may remove the subscription just made.
    SubscribeSelection(house, [this](bool selected) { HouseUpgradeSelection(selected); });
    HouseUpgradeSelection(house->CameraStatus());
    SubscribeStatus(house, [this](TileStatus status) { HouseUpgradeStatus(status); });
    HouseUpgradeStatus(house->CurrentTileStatus());
    // Withholds the exit button while the upgrades are being bought; the step's complete function
    // gives it back.
    SetPostConstructionTutorial(false, false);
    if (auto* post = Screen<BuildingPostConstructionCanvas>()) {
        for (const engine::Ref<BuildingUpgradeButton>& button : post->allBuildingUpgradeButtons) {
            if (button) {
                button->ActivateTutorial();
            }
        }
    }
    // Adds up the cost of each listed upgrade at the blueprint's idle income, so costs of 10, 20
    // and 30 make one gift of 60. Empty entries are passed over.
    float price = 0.0f;
    const float income = firstBuildingBlueprint ? firstBuildingBlueprint->IdleIncomeValue : 0.0f;
    for (const engine::Ref<ScriptableBuildingUpgrade>& upgrade : allUpgrades) {
        if (upgrade) {
            price += upgrade->GetCost(income);
        }
    }
    GrantStepGems(5, price);
}

void ConstructionWorldTutorialController::HouseUpgradeSelection(bool selected) {
    // Once the player is at the house the handler removes itself, so leaving again does not bring
    // the arrow back.
    if (selected) {
        RemoveSelection();
        ArrowOff(firstBuildTileLocation.Get());
    } else {
        ArrowTo(firstBuildTileLocation.Get());
    }
}

void ConstructionWorldTutorialController::HouseUpgradeStatus(TileStatus status) {
    if (status != TileStatus::Completed || !HasCamera(firstBuildTileLocation.Get())) {
        return;
    }
    ClearPrompts();
    Prompt(kUpgrade, true, false, true);
    // Ends the status handler after one showing; until then it waits for a Completed house with
    // the camera on it.
    RemoveStatus();
}

void ConstructionWorldTutorialController::FirstBuildingUpgradeComplete() {
    ArrowOff(firstBuildTileLocation.Get());
    SetPostConstructionTutorial(true, false);
    if (selectBuildingLayout) {
        selectBuildingLayout->SetTutorialStatus(false);
    }
    // The next step sends the player to another zone, for which the map button is needed again.
    ReleaseMapButton(false);
}

// ---- step 6: unlock the second zone ----

void ConstructionWorldTutorialController::SecondTileStart() {
    ClearPrompts();
    Prompt(kShops, true, false, true);
    ScriptableLockCondition* condition = secondTileGroup ? secondTileGroup->LockCondition() : nullptr;
    if (condition != nullptr) {
        RemoveUnlock();
        unlockCondition = condition;
        // The unlock is what this step waits for, so it also ends the watch on the
        // post-construction screen.
        unlockHandle = condition->OnUnlocked.Add(this, [this](ScriptableLockCondition*) {
            RemoveUnlock();
            RemoveScreen();
        });
    }
    auto* post = Screen<BuildingPostConstructionCanvas>();
    if (post != nullptr) {
        RemoveScreen();
        screen = post;
        screenHandle =
            post->OnActivationStatusChanged.Add(this, [this](bool open) { SecondZoneScreen(open); });
    }
    if (FlyingNavigationController* map = FlyingNavigationController::Instance()) {
        map->CameraTutorial = cameraLookat;
    }
    // The event reports only changes, so the present state is passed by hand. Without the screen
    // it counts as closed and the zoom-out hand shows.
    SecondZoneScreen(post != nullptr && post->IsActive());
}

void ConstructionWorldTutorialController::SecondZoneScreen(bool open) {
    // Also stops a late screen event after SecondTileComplete has destroyed the hand.
    if (!uiHandObjectZoomOut) {
        return;
    }
    // One of two hands points the way: with the screen open the one at its exit button, with it
    // closed the zoom-out one.
    SetPostConstructionTutorial(true, open);
    uiHandObjectZoomOut->SetActive(!open);
}

void ConstructionWorldTutorialController::SecondTileComplete() {
    SetPostConstructionTutorial(true, false);
    if (uiHandObjectZoomOut) {
        // Switched off first so that it disappears at once, even if Destroy removes it only later
        // in the frame.
        uiHandObjectZoomOut->SetActive(false);
        engine::Object::Destroy(uiHandObjectZoomOut.Get());
    }
    SetBlueprintScreenTutorial(false);
}

// ---- step 7: clean the second zone ----

void ConstructionWorldTutorialController::CleanUpStart() {
    FlyingNavigationController* map = FlyingNavigationController::Instance();
    // Unlike FlyTo, this also requires the zone to be unlocked. Unlocked is false for null, so the
    // zone can be used inside without another test.
    if (map != nullptr && map->Active && Unlocked(secondTileGroup.Get())) {
        map->SetCurrentSelection(secondTileGroup->Pin());
        map->JumpToCurrentPositionAndActivate();
    }
    ClearPrompts();
    Prompt(kCleanUp, true, true, true);
    if (secondTileGroup) {
        RemoveCleanUp();
        cleanUpZone = secondTileGroup;
        cleanUpHandle = secondTileGroup->OnCleanUpProgressChanged.Add(
            this, [this](float progress) { CleanUpProgress(progress); });
    }
}

void ConstructionWorldTutorialController::CleanUpProgress(float progress) {
    // Progress is a share of the whole: 0.99 still returns here, and 1.0 goes on to the reward.
    if (progress < 1.0f) {
        return;
    }
    // Removed before the reward, so a repeated report of full progress cannot pay twice. GrantGems
    // keeps no record of its own.
    RemoveCleanUp();
    ClearPrompts();
    Prompt(kCleaned, false, true, true);
    if (ConstructionWorldManager* world = ConstructionWorldManager::Instance()) {
        // False leaves out the interstitial request that DeselectTile can make on leaving a tile.
        world->DeselectTile(false);
    }
    GrantGems(kEndGems, kEndGemsItem);
}

void ConstructionWorldTutorialController::CleanUpComplete() {
    TutorialActive = false;
    if (ADManager* ads = ADManager::Instance()) {
        ads->RemoveISBlocker(this);
    }
    // Cleared even without an advertising manager, so OnDestroy has nothing more to do after a
    // full run.
    blockingInterstitials = false;
}

// ---- common moves ----

void ConstructionWorldTutorialController::FlyTo(ConstructionTileGroupManager* zone) {
    FlyingNavigationController* map = FlyingNavigationController::Instance();
    // Moves the view only while the map view is active; a player who is at a tile is not pulled
    // away from it.
    if (map == nullptr || !map->Active || zone == nullptr) {
        return;
    }
    map->SetCurrentSelection(zone->Pin());
    map->JumpToCurrentPositionAndActivate();
}

void ConstructionWorldTutorialController::Prompt(const char* text, bool isHigh, bool hideCanvas,
                                                 bool killLastTask) {
    ConstructionWorldManager* world = ConstructionWorldManager::Instance();
    if (world != nullptr && world->TutorialDisplayCanvas) {
        world->TutorialDisplayCanvas->EnqueueTextPrompt(text, isHigh, hideCanvas, killLastTask);
    }
}

void ConstructionWorldTutorialController::ClearPrompts() {
    ConstructionWorldManager* world = ConstructionWorldManager::Instance();
    if (world != nullptr && world->TutorialDisplayCanvas) {
        world->TutorialDisplayCanvas->ClearAll();
    }
}

void ConstructionWorldTutorialController::ArrowTo(Tile* tile) {
    PlayerTutorialController* player = PlayerController::CurrentTutorial();
    if (player != nullptr && tile != nullptr) {
        player->EnqueueArrowTarget(tile, GameplayArrow::ArrowType::Yellow, kArrowPriority);
    }
}

// Takes out only the given tile's target, so the same tile that was passed to ArrowTo must be
// named here.
void ConstructionWorldTutorialController::ArrowOff(Tile* tile) {
    PlayerTutorialController* player = PlayerController::CurrentTutorial();
    if (player != nullptr && tile != nullptr) {
        player->DequeueArrowTarget(tile);
    }
}

// Pays on every call. Callers that can run again for the same step go through GrantStepGems, which
// remembers the gift.
void ConstructionWorldTutorialController::GrantGems(float amount, const char* itemId) {
    CurrencyManager* currencies = CurrencyManager::Instance();
    if (currencies == nullptr || !currencies->Gems) {
        engine::Log::Error("The construction tutorial finds no gems to give");
        return;
    }
    currencies->Gems->IncrementValue(amount, std::string(itemId), true);
}

void ConstructionWorldTutorialController::GrantStepGems(int step, float amount) {
    // Each step has its own saved mark. The first call for step 3 finds 0, stores 1 and pays; when
    // that step starts again in a later session, the call finds 1 and returns.
    const std::string key = fmt::format(ConstructionKeys::TutorialGemsGiven, step);
    if (engine::Prefs::GetInt(key, 0) == 1) {
        return;
    }
    engine::Prefs::SetInt(key, 1);
    GrantGems(amount, kMissingGemsItem);
}

// Read at the moment of the gift, so the amount matches the price then in force; without a
// construction site it is 0.
float ConstructionWorldTutorialController::FinishNowPrice(const Tile& tile) {
    ConstructionAnimationZone* site = tile.CurrentConstructionZone();
    return site != nullptr ? site->GetCurrentCostForFinishNow() : 0.0f;
}

void ConstructionWorldTutorialController::SetProgressScreenTutorial(bool status) {
    if (auto* progress = Screen<ConstructionActiveCanvas>()) {
        progress->SetTutorialStatus(status);
    }
}

void ConstructionWorldTutorialController::SetPostConstructionTutorial(bool exitButtonStatus,
                                                                      bool exitHandStatus) {
    if (auto* post = Screen<BuildingPostConstructionCanvas>()) {
        post->SetTutorialStatus(exitButtonStatus, exitHandStatus);
    }
}

void ConstructionWorldTutorialController::SetBlueprintScreenTutorial(bool status) {
    if (auto* choice = Screen<SelectBlueprintConstructionCanvas>()) {
        choice->SetTutorialStatus(status, false);
    }
}

void ConstructionWorldTutorialController::SetBankScreenTutorial(bool status) {
    if (auto* bank = Screen<BankCanvas>()) {
        bank->SetTutorialStatus(status);
    }
}

void ConstructionWorldTutorialController::ReleaseMapButton(bool tutorial) {
    if (magnifyingButton) {
        magnifyingButton->SetTutorial(tutorial);
    }
}

// ---- subscriptions ----

void ConstructionWorldTutorialController::SubscribeSelection(Tile* tile, std::function<void(bool)> handler) {
    // Empties the slot even when the new tile is null, so a handler of an earlier step cannot fire
    // during this one.
    RemoveSelection();
    if (tile == nullptr) {
        return;
    }
    // The tile is stored with the handle because the handle can only be given back to the event
    // that issued it.
    selectionTile = tile;
    selectionHandle = tile->OnSelectionStatusChanged.Add(
        this, [handler = std::move(handler)](Tile*, bool selected) { handler(selected); });
}

void ConstructionWorldTutorialController::SubscribeStatus(Tile* tile,
                                                          std::function<void(TileStatus)> handler) {
    RemoveStatus();
    if (tile == nullptr) {
        return;
    }
    statusTile = tile;
    statusHandle = tile->OnTileStatusChanged.Add(
        this, [handler = std::move(handler)](TileStatus status, Tile*) { handler(status); });
}

// Called by handlers that are done and before each new subscription, so it has to accept an empty
// slot; Drop then only clears it.
void ConstructionWorldTutorialController::RemoveSelection() {
    Drop(selectionTile, &Tile::OnSelectionStatusChanged, selectionHandle);
}

void ConstructionWorldTutorialController::RemoveStatus() {
    Drop(statusTile, &Tile::OnTileStatusChanged, statusHandle);
}

void ConstructionWorldTutorialController::RemoveUnlock() {
    Drop(unlockCondition, &ScriptableLockCondition::OnUnlocked, unlockHandle);
}

void ConstructionWorldTutorialController::RemoveScreen() {
    Drop(screen, &BuildingPostConstructionCanvas::OnActivationStatusChanged, screenHandle);
}

void ConstructionWorldTutorialController::RemoveCleanUp() {
    Drop(cleanUpZone, &ConstructionTileGroupManager::OnCleanUpProgressChanged, cleanUpHandle);
}

} // namespace game
