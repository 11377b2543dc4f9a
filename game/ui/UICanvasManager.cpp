/*
 * Registry through which game code opens, closes and feeds the screens. Open and Close maintain
 * currentCanvasStack, while HideAllCanvas and RevertCanvasHide close and reopen its screens
 * without changing its entries themselves. Most other calls find a screen by type and forward to
 * it, doing nothing when the scene lacks it. The pack popups are separate from the stack: they
 * rotate through allPackPopups, with the position and the last level tried kept in the
 * preferences.
 */
#include "game/ui/UICanvasManager.h"

#include <algorithm>
#include <array>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/control/GameManager.h"
#include "game/ui/BuyDropoffCanvas.h"
#include "game/ui/BuyTrailerCanvas.h"
#include "game/ui/BuyWreckingBallCanvas.h"
#include "game/ui/IdleIncomeCanvas.h"
#include "game/ui/LargeNotificationCanvas.h"
#include "game/ui/PreGameCanvas.h"
#include "game/ui/SelectTaskCanvas.h"
#include "game/ui/ThankYouCanvasController.h"
#include "game/ui/UIKeys.h"
#include "game/ui/UnlockBlueprintCanvas.h"
#include "game/ui/UnlockBuildingCanvas.h"
#include "game/ui/UnlockVehicleCanvas.h"
#include "game/ui/UpgradeRVCanvas.h"
#include "game/ui/UpgradeVehicleCanvas.h"
#include "game/ui/WorldTaskCanvas.h"

namespace game {

namespace {

// Levels (0-based) on which the pack offer schedule runs.
constexpr std::array<int, 29> kPackPopupLevels = {3,  5,  7,  9,  11, 13, 15, 17, 19, 21, 23, 24, 26, 28, 30,
                                                  32, 34, 36, 38, 40, 42, 44, 47, 50, 53, 56, 59, 62, 65};

} // namespace

// Awake registers the instance. Before that, or when the reference is empty, the scene is searched
// and the result kept, so callers need not wait for Awake. The result is null without a running
// engine or a matching object, so callers must check it.
UICanvasManager* UICanvasManager::Instance() {
    if (UICanvasManager* registered = instance.Get()) {
        return registered;
    }
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return nullptr;
    }
    instance = engine->FindObjectOfType<UICanvasManager>(true);
    return instance.Get();
}

void UICanvasManager::Declare(engine::Declaration<UICanvasManager>& d) {
    d.Field("tutorialCanvas", &UICanvasManager::tutorialCanvas);
    d.Field("currencyCanvas", &UICanvasManager::currencyCanvas);
    d.Field("constantCanvas", &UICanvasManager::constantCanvas);
    d.Field("allPackPopups", &UICanvasManager::allPackPopups);
    d.Field("forcedPackPopup", &UICanvasManager::forcedPackPopup);
    d.Field("singleStarterPackFullScreenPopupController",
            &UICanvasManager::singleStarterPackFullScreenPopupController);
    d.Field("allCanvases", &UICanvasManager::allCanvases);
}

void UICanvasManager::Awake() {
    instance = this;
    IGameScreens::SetCurrent(this);
    // Screens start closed whatever their state in the scene.
    for (const engine::Ref<UICanvasElement>& canvas : allCanvases) {
        if (canvas) {
            // Switches the object off directly, so the screen's own Deactivate does not run and
            // the stack is not involved.
            canvas->GetGameObject().SetActive(false);
        }
    }
}

// Gives null for a screen the scene does not have and for a value outside the cases; Open and
// Close both accept null. A new GameScreen value needs a case here, or requests for it do nothing.
UICanvasElement* UICanvasManager::CanvasOf(GameScreen screen) const {
    switch (screen) {
    case GameScreen::PreGame:
        return GetCanvasOfType<PreGameCanvas>();
    case GameScreen::WorldTask:
        return GetCanvasOfType<WorldTaskCanvas>();
    case GameScreen::UnlockBuilding:
        return GetCanvasOfType<UnlockBuildingCanvas>();
    case GameScreen::UpgradeRV:
        return GetCanvasOfType<UpgradeRVCanvas>();
    case GameScreen::UpgradeVehicle:
        return GetCanvasOfType<UpgradeVehicleCanvas>();
    case GameScreen::BuyDropoff:
        return GetCanvasOfType<BuyDropoffCanvas>();
    case GameScreen::BuyTrailer:
        return GetCanvasOfType<BuyTrailerCanvas>();
    case GameScreen::BuyWreckingBall:
        return GetCanvasOfType<BuyWreckingBallCanvas>();
    }
    return nullptr;
}

void UICanvasManager::ActivateCanvas(GameScreen screen) {
    Open(CanvasOf(screen));
}

void UICanvasManager::DeactivateCanvas(GameScreen screen) {
    Close(CanvasOf(screen));
}

void UICanvasManager::CheckIdleIncome() {
    if (IdleIncomeCanvas* idleIncome = GetCanvasOfType<IdleIncomeCanvas>()) {
        idleIncome->CheckActivate();
    }
}

void UICanvasManager::SwitchOnGarage() {
    if (UpgradeVehicleCanvas* garage = GetCanvasOfType<UpgradeVehicleCanvas>()) {
        // Bypasses Open: the garage's Activate is not called and it is not put on the stack, so
        // this call alone does not make it subject to HideAllCanvas or RevertCanvasHide.
        garage->GetGameObject().SetActive(true);
    }
}

IGarageScreen* UICanvasManager::GarageScreen() {
    return GetCanvasOfType<UpgradeVehicleCanvas>();
}

void UICanvasManager::AttachTruck(DropoffTruckController& truck) {
    if (BuyDropoffCanvas* screen = GetCanvasOfType<BuyDropoffCanvas>()) {
        screen->AttachTruck(truck);
    }
}

void UICanvasManager::AttachTrailer(WorldFollowTrailerTrigger& trailer) {
    if (BuyTrailerCanvas* screen = GetCanvasOfType<BuyTrailerCanvas>()) {
        screen->AttachTrailer(trailer);
    }
}

bool UICanvasManager::IsTrailerScreenLocked() {
    BuyTrailerCanvas* screen = GetCanvasOfType<BuyTrailerCanvas>();
    // A scene without a trailer screen counts as unlocked.
    return screen != nullptr && screen->IsLocked;
}

void UICanvasManager::TryThankYou() {
    if (ThankYouCanvasController* thankYou = GetCanvasOfType<ThankYouCanvasController>()) {
        thankYou->TryActivate();
    }
}

void UICanvasManager::SpawnMagnetPowerup() {
    if (UpgradeRVCanvas* offers = GetCanvasOfType<UpgradeRVCanvas>()) {
        offers->SpawnMagnetPowerup();
    }
}

void UICanvasManager::AddTask(GameplayTask& task) {
    if (WorldTaskCanvas* panel = GetCanvasOfType<WorldTaskCanvas>()) {
        panel->AddTask(task);
    }
}

void UICanvasManager::OfferBonusTasks(ConfigurableTask& freeTask, ConfigurableTask& premiumTask) {
    // The choice is opened first and then given its tasks, so its Activate cannot rely on them
    // being set.
    if (SelectTaskCanvas* choice = ActivateCanvas<SelectTaskCanvas>()) {
        choice->Initialize(freeTask, premiumTask);
    } else {
        engine::Log::Error("The scene has no bonus-task choice to offer its tasks");
    }
}

void UICanvasManager::InitializePreGame(std::shared_ptr<const engine::Sprite> dayOnSprite,
                                        std::shared_ptr<const engine::Sprite> dayNextSprite) {
    if (PreGameCanvas* screen = GetCanvasOfType<PreGameCanvas>()) {
        screen->Initialize(std::move(dayOnSprite), std::move(dayNextSprite));
    }
}

void UICanvasManager::ShowVehicleUnlock(ScriptableVehicle& vehicle) {
    if (UnlockVehicleCanvas* screen = ActivateCanvas<UnlockVehicleCanvas>()) {
        screen->Initialize(&vehicle);
    }
}

void UICanvasManager::OnWrenchIncrement() {
    if (currencyCanvas) {
        currencyCanvas->OnWrenchIncrement();
    }
}

void UICanvasManager::SpawnGem(const std::string& currencyString) {
    if (currencyCanvas) {
        // Gems from this call start at the centre of the screen, as the caller gives no position.
        currencyCanvas->SpawnGem(CurrencyCanvas::ScreenCenter(), currencyString);
    }
}

void UICanvasManager::ShowBlueprintUnlock(ScriptableBlueprint& blueprint) {
    if (UnlockBlueprintCanvas* screen = ActivateCanvas<UnlockBlueprintCanvas>()) {
        screen->Initialize(&blueprint);
    }
}

void UICanvasManager::PlayGoldExplode(bool withParticles) {
    if (WorldTaskCanvas* panel = GetCanvasOfType<WorldTaskCanvas>()) {
        panel->PlayGoldExplode(withParticles);
    }
}

void UICanvasManager::HideScreens() {
    // Turns off the registry's own object and leaves the stack as it is.
    GetGameObject().SetActive(false);
}

void UICanvasManager::TriggerDelayAD() {
    if (constantCanvas) {
        constantCanvas->TriggerDelayAD();
    }
}

void UICanvasManager::SetFullStatus(bool status) {
    // Goes through ActivateCanvas whatever the status is, whereas SetBombStatus only looks the
    // banners up and does not open them.
    if (LargeNotificationCanvas* banners = ActivateCanvas<LargeNotificationCanvas>()) {
        banners->SetFullStatus(status);
    }
}

void UICanvasManager::SetBombStatus(bool status) {
    if (LargeNotificationCanvas* banners = GetCanvasOfType<LargeNotificationCanvas>()) {
        banners->SetBombStatus(status);
    }
}

void UICanvasManager::BurstCash(float totalPayout, engine::Vector2 position, bool doIncrement,
                                const std::string& currencyString) {
    if (currencyCanvas) {
        currencyCanvas->BurstCash(totalPayout, position, doIncrement, currencyString);
    }
}

bool UICanvasManager::IsOnStack(const UICanvasElement* canvas) const {
    return std::any_of(currentCanvasStack.begin(), currentCanvasStack.end(),
                       [canvas](const engine::Ref<UICanvasElement>& open) { return open.Get() == canvas; });
}

void UICanvasManager::Open(UICanvasElement* canvas) {
    // A screen already on the stack is not activated again, even while HideAllCanvas has it
    // closed; RevertCanvasHide is what brings it back.
    if (canvas == nullptr || IsOnStack(canvas)) {
        return;
    }
    // Pushed before Activate, so a request for the same screen made from inside its Activate is
    // stopped by the check above.
    currentCanvasStack.emplace_back(canvas);
    canvas->Activate();
}

void UICanvasManager::Close(UICanvasElement* canvas) {
    if (canvas == nullptr) {
        return;
    }
    // Runs even for a screen that is not on the stack, so one switched on by other means can still
    // be closed.
    canvas->Deactivate();
    // Searched only after Deactivate, which may open or close other screens and so invalidate an
    // iterator taken earlier.
    auto open =
        std::find_if(currentCanvasStack.begin(), currentCanvasStack.end(),
                     [canvas](const engine::Ref<UICanvasElement>& entry) { return entry.Get() == canvas; });
    // Erasing one entry is enough, because Open refuses duplicates.
    if (open != currentCanvasStack.end()) {
        currentCanvasStack.erase(open);
    }
}

// Closes the open screens but keeps their entries, which is how RevertCanvasHide knows what to
// reopen. The excluded screen stays as it is; null excludes none.
void UICanvasManager::HideAllCanvas(UICanvasElement* exclude) {
    // A copy: a screen's Deactivate may open or close others through the registry.
    const std::vector<engine::Ref<UICanvasElement>> stack = currentCanvasStack;
    for (const engine::Ref<UICanvasElement>& canvas : stack) {
        if (canvas && canvas.Get() != exclude) {
            canvas->Deactivate();
        }
    }
}

// Reactivates the stacked screens from the oldest to the newest. It calls Activate directly
// because Open would skip them as already stacked. Screens closed through Close since the hide
// have left the stack and stay closed.
void UICanvasManager::RevertCanvasHide() {
    // Copied because an Activate that opens another screen would grow the vector during the loop.
    const std::vector<engine::Ref<UICanvasElement>> stack = currentCanvasStack;
    for (const engine::Ref<UICanvasElement>& canvas : stack) {
        if (canvas) {
            canvas->Activate();
        }
    }
}

void UICanvasManager::CheckPackPopup() {
    const int level = GameManager::LevelOnCurrent();
    const bool scheduled =
        std::find(kPackPopupLevels.begin(), kPackPopupLevels.end(), level) != kPackPopupLevels.end();
    // Level 3 is in the table and qualifies, level 4 is not; a forced popup lets any level
    // through.
    if (scheduled || forcedPackPopup) {
        TryActivateNextPackPopup();
    }
}

// Makes at most one attempt per level, remembered across sessions in the preferences. The
// construction zone check returns before the level is recorded, so a later call on the same level
// may still show an offer.
void UICanvasManager::TryActivateNextPackPopup() {
    const int level = GameManager::LevelOnCurrent();
    GameManager* gameManager = GameManager::Instance();
    if (engine::Prefs::GetInt(UIKeys::LastPackPopupLevel, -1) == level ||
        (gameManager != nullptr && gameManager->IsConstructionZone)) {
        return;
    }
    const int start = engine::Prefs::GetInt(UIKeys::LastPackPopup, 0);
    // A level on which no offer could be shown still counts as done.
    engine::Prefs::SetInt(UIKeys::LastPackPopupLevel, level);
    // The forced popup gets the first chance; if it is not in the list or does not open, the whole
    // rotation is tried from the same start.
    if (forcedPackPopup && ShowPackPopupFrom(start, forcedPackPopup.Get())) {
        return;
    }
    ShowPackPopupFrom(start, nullptr);
}

// Walks the list once as a ring from start until a popup opens. With 4 popups and start 3 the
// order is 3, 0, 1, 2. An empty list skips the loop, so the modulo is not reached with a count of
// zero. When only is set, other popups are passed over.
bool UICanvasManager::ShowPackPopupFrom(int start, const FullIAPPackPopup* only) {
    const int count = static_cast<int>(allPackPopups.size());
    for (int i = 0; i < count; ++i) {
        // The stored start may be negative in a damaged store; keep the index in range.
        const int index = ((start + i) % count + count) % count;
        FullIAPPackPopup* popup = allPackPopups[index].Get();
        if (popup == nullptr || (only != nullptr && popup != only)) {
            continue;
        }
        if (popup->TryActivate()) {
            // Stores the position after the shown popup so the next search begins there. It may
            // equal the count: after index 3 of 4 the stored 4 wraps to 0 on the next read.
            engine::Prefs::SetInt(UIKeys::LastPackPopup, index + 1);
            return true;
        }
    }
    return false;
}

void UICanvasManager::TryActivateSingleStarterPackPopup() {
    // This offer has its own reference and uses neither the pack rotation nor its once-per-level
    // record.
    if (singleStarterPackFullScreenPopupController) {
        singleStarterPackFullScreenPopupController->TryActivate();
    }
}

void UICanvasManager::SpawnCash(float payout, engine::Vector3 worldPosition, const std::string& source) {
    CurrencyCanvas* bar = currencyCanvas.Get();
    if (bar == nullptr) {
        return;
    }
    engine::Camera* camera = engine::Camera::Main();
    // Projects the world point onto the screen, where the bar works. Without a main camera the
    // cash still spawns, from the screen centre.
    const engine::Vector3 point = camera != nullptr ? camera->WorldToScreenPoint(worldPosition)
                                                    : engine::Vector3(CurrencyCanvas::ScreenCenter().x,
                                                                      CurrencyCanvas::ScreenCenter().y, 0.0f);
    bar->SpawnCash(payout, {point.x, point.y}, source);
}

} // namespace game
