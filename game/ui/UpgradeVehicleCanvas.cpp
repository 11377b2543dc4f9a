/*
 * Runs the garage screen from opening to closing. Activate picks a tutorial, switches the objects
 * on and opens the upgrade tab; Update watches for a closing tap and for the vehicle to stop;
 * Deactivate releases the movement blockers, lock, selection and camera. Every tab change goes
 * through OnBaseTabStatusChanged, which keeps the lock, the roster's blocker and the selected
 * vehicle in step. A change of the roster's current vehicle rebuilds that vehicle's upgrade
 * buttons and can finish the vehicle tutorial.
 */
#include "game/ui/UpgradeVehicleCanvas.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "game/control/ADManager.h"
#include "game/control/CameraControl.h"
#include "game/control/GameManager.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UpgradeParticleController.h"
#include "game/utility/MiscUtility.h"
#include "game/vehicle/GameplayGarageController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "game/vehicle/ScriptableVehicle.h"

namespace game {

namespace {

/// The layer of the opening state, played at its end so the screen shows at once.
constexpr int kOpeningLayer = 2;
/// Below this speed the vehicle counts as standing, and the garage camera takes over.
constexpr float kStandingSpeed = 0.05f;
constexpr float kGarageCameraBlend = 1.0f;
constexpr float kPlayCameraBlend = 0.5f;
/// The vehicle tutorial points at the roster's second vehicle.
constexpr std::size_t kTutorialVehicle = 1;

// Null when there is no canvas registry, so callers check the result.
CurrencyCanvas* CurrencyBar() {
    UICanvasManager* registry = UICanvasManager::Instance();
    return registry != nullptr ? registry->GetCurrencyCanvas() : nullptr;
}

void SwitchCamera(const char* tag, float blend) {
    if (CameraControl* cameras = CameraControl::Instance()) {
        cameras->SetActiveCamera(tag, false, blend);
    }
}

} // namespace

void UpgradeVehicleCanvas::Declare(engine::Declaration<UpgradeVehicleCanvas>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("anim", &UpgradeVehicleCanvas::anim);
    d.Field("powerUpgrade", &UpgradeVehicleCanvas::powerUpgrade);
    d.Field("baseVehicleButton", &UpgradeVehicleCanvas::baseVehicleButton);
    d.Field("layoutGroup", &UpgradeVehicleCanvas::layoutGroup);
    d.Field("baseToggle", &UpgradeVehicleCanvas::baseToggle);
    d.Field("vehicleToggle", &UpgradeVehicleCanvas::vehicleToggle);
    d.Field("statBar", &UpgradeVehicleCanvas::statBar);
    d.Field("selectVehicleCanvasParent", &UpgradeVehicleCanvas::selectVehicleCanvasParent);
    d.Field("baseCanvasParent", &UpgradeVehicleCanvas::baseCanvasParent);
    d.Operation("OnBaseTabStatusChanged", &UpgradeVehicleCanvas::OnBaseTabStatusChanged);
    d.Operation("OnExitButtonPressed", &UpgradeVehicleCanvas::OnExitButtonPressed);
    d.Operation("OnBlueprintButtonPressed", &UpgradeVehicleCanvas::OnBlueprintButtonPressed);
}

// The roster's address serves only as a key for the vehicle tab's movement blocker, keeping it
// apart from the power tutorial's, which is keyed by this. It is null without a roster, so that
// blocker is added only when one exists.
const void* UpgradeVehicleCanvas::RosterBlocker() const {
    return VehicleUnlockManager::Instance();
}

void UpgradeVehicleCanvas::Awake() {
    for (VehicleUnlockButtonController* button :
         GetComponentsInChildren<VehicleUnlockButtonController>(true)) {
        allVehicleButtons.emplace_back(button);
    }
    // The fixed button goes in first and stays; CurrentVehicleChanged adds and removes only the
    // buttons behind it.
    if (VehicleUpgradeButton* fixed = baseVehicleButton.Get()) {
        allUpgradeButtons.emplace_back(fixed);
    }
}

void UpgradeVehicleCanvas::Start() {
    if (VehicleUnlockManager* roster = VehicleUnlockManager::Instance()) {
        // The event reports only later changes, so the buttons of the vehicle already in use are
        // built by this direct call.
        CurrentVehicleChanged(roster->GetCurrentVehicle());
        roster->OnVehicleChanged.Add(this,
                                     [this](ScriptableVehicle* vehicle) { CurrentVehicleChanged(vehicle); });
    }
    // The game switches the screen on at start only so that it builds its buttons; it opens on the pad.
    if (!isActive) {
        SwitchOff();
    }
}

void UpgradeVehicleCanvas::OnDestroy() {
    // The handle is non-zero only while the power tutorial waits for its purchase; otherwise there
    // is nothing to remove.
    if (ScriptableUpgrade* power = powerUpgrade.Get(); power != nullptr && powerHandle != 0) {
        power->OnLevelChanged.Remove(powerHandle);
    }
    powerHandle = 0;
}

void UpgradeVehicleCanvas::Activate() {
    VehicleUnlockManager* roster = VehicleUnlockManager::Instance();
    // Short rosters are logged by the roster itself; the tutorial only reads what is there.
    ScriptableVehicle* second = roster != nullptr && roster->AllVehicles().size() > kTutorialVehicle
                                    ? roster->AllVehicles()[kTutorialVehicle].Get()
                                    : nullptr;
    ScriptableUpgrade* power = powerUpgrade.Get();
    const bool vehicleTutorial =
        second != nullptr && second->IsUnlocked() && engine::Prefs::GetInt(VehicleTutKey, 0) == 0;
    // The vehicle tutorial goes first when both apply. With the second vehicle unlocked, the key
    // at 0 and an affordable power level still at 0, only the vehicle tutorial runs; the power
    // tutorial can follow at a later opening, once the key is 1.
    const bool powerTutorial =
        !vehicleTutorial && power != nullptr && power->GetUpgradeLevel() == 0 && power->CanPurchaseUpgrade();
    if (!vehicleTutorial) {
        isTutorial = powerTutorial;
        for (const engine::Ref<VehicleUpgradeButton>& button : allUpgradeButtons) {
            if (button) {
                button->IsInTutorialMode = isTutorial;
            }
        }
    }
    // On before the animator is written (an inactive one ignores writes), after the buttons' mode is
    // set (they refresh when enabled).
    SwitchOn();
    if (engine::Toggle* toggle = baseToggle.Get()) {
        toggle->SetIsOnWithoutNotify(true);
    }
    // Called directly because the toggle was set without notifying. It also clears the lock, so
    // the power tutorial must set its own lock after this call.
    OnBaseTabStatusChanged(true);
    engine::Animator* animator = anim.Get();
    if (animator != nullptr) {
        animator->Play("Upgrade On", kOpeningLayer, engine::Animator::kStateEnd);
        animator->SetBool("Active", true);
    }
    // The step goes to 1 below, to 2 when the vehicle tab opens, and back to 0 when the current
    // vehicle changes or the screen closes.
    tutOn = 0;
    if (vehicleTutorial) {
        if (animator != nullptr) {
            animator->SetInteger("TutorialVehicle", 1);
        }
        tutOn = 1;
    } else if (powerTutorial) {
        if (animator != nullptr) {
            animator->SetBool("TutorialActive", true);
        }
        if (PlayerVehicleMovementController* movement = PlayerController::CurrentMovement()) {
            // Keyed by this, so leaving the vehicle tab does not lift it; Deactivate and the exit
            // button do.
            movement->AddMovementBlocker(this, false);
        }
        SetLocked(true);
        // Closing the screen mid-tutorial keeps the subscription, so a second opening must not add
        // another.
        if (powerHandle == 0) {
            powerHandle =
                power->OnLevelChanged.Add(this, [this](ScriptableUpgrade*, int) { PowerTutorialEnded(); });
        }
        if (engine::Toggle* toggle = vehicleToggle.Get()) {
            toggle->SetInteractable(false);
        }
    }
    isActive = true;
}

// Runs on the first level change of the power upgrade and then unsubscribes, so it ends a tutorial
// once. The zeroed handle lets a later Activate subscribe again and tells OnDestroy that nothing
// is left to remove.
void UpgradeVehicleCanvas::PowerTutorialEnded() {
    if (engine::Animator* animator = anim.Get()) {
        animator->SetBool("TutorialActive", false);
    }
    if (ScriptableUpgrade* power = powerUpgrade.Get()) {
        power->OnLevelChanged.Remove(powerHandle);
    }
    powerHandle = 0;
    if (engine::Toggle* toggle = vehicleToggle.Get()) {
        toggle->SetInteractable(true);
    }
    // Unlocking lets a tap outside the UI close the screen again.
    SetLocked(false);
}

// Listeners are told on every call, even when the value stays the same. Opening with the power
// tutorial raises false from the tab handler and then true from Activate.
void UpgradeVehicleCanvas::SetLocked(bool locked) {
    isLocked = locked;
    onLockedStatusChanged.Invoke(locked);
}

// Hides the currency bar, not this screen. The hider is keyed by this, so the removal has to come
// from the same screen.
void UpgradeVehicleCanvas::SetHidden(bool hidden) {
    if (CurrencyCanvas* bar = CurrencyBar()) {
        if (hidden) {
            bar->AddHider(this);
        } else {
            bar->RemoveHider(this);
        }
    }
}

// One flag drives everything that differs between the tabs. True shows the upgrade tab, switches
// the nearest garage off, unlocks the screen and clears the selection. False shows the roster,
// switches the garage on, hides the currency bar, stops the vehicle and locks the screen, so that
// a tap outside the UI does not close it.
void UpgradeVehicleCanvas::OnBaseTabStatusChanged(bool status) {
    if (engine::Animator* animator = anim.Get()) {
        animator->SetBool("Upgrade Active", status);
    }
    if (engine::GameObject* tab = baseCanvasParent.Get()) {
        tab->SetActive(status);
    }
    if (engine::GameObject* tab = selectVehicleCanvasParent.Get()) {
        tab->SetActive(!status);
    }
    if (GameplayGarageController* garage = GameplayGarageController::GetNearestGarageToPlayer()) {
        garage->SetActivationStatus(!status);
    }
    PlayerVehicleMovementController* movement = PlayerController::CurrentMovement();
    VehicleUnlockManager* roster = VehicleUnlockManager::Instance();
    if (status) {
        SetHidden(false);
        SetLocked(false);
        SetSelectedVehicle(nullptr);
        if (movement != nullptr) {
            movement->RemoveMovementBlocker(RosterBlocker());
        }
        return;
    }
    SetHidden(true);
    SetLocked(true);
    if (movement != nullptr && roster != nullptr) {
        movement->AddMovementBlocker(RosterBlocker(), false);
    }
    // The vehicle tab opens on the vehicle in use, or on none without a roster.
    SetSelectedVehicle(roster != nullptr ? roster->GetCurrentVehicle() : nullptr);
    // Only step 1 advances, so opening the tab outside the tutorial, or a second time within it,
    // leaves the animator's tutorial state alone.
    if (tutOn == 1) {
        if (engine::Animator* animator = anim.Get()) {
            animator->SetInteger("TutorialVehicle", 2);
        }
        tutOn = 2;
    }
    // Initialize puts the outline on the current vehicle, which agrees with the selection made
    // just above.
    for (const engine::Ref<VehicleUnlockButtonController>& button : allVehicleButtons) {
        if (button) {
            button->Initialize();
        }
    }
}

// Null clears the selection. When no garage is found, only the stored vehicle changes: no event is
// raised and the stat bars stay as they are.
void UpgradeVehicleCanvas::SetSelectedVehicle(ScriptableVehicle* vehicle) {
    selectedVehicle = vehicle;
    GameplayGarageController* garage = GameplayGarageController::GetNearestGarageToPlayer();
    if (garage == nullptr) {
        return;
    }
    // The garage takes the vehicle before its IsUnlocked decides below whether the stat bars show.
    garage->SetSelectedVehicle(vehicle);
    OnSelectedVehicleChanged.Invoke(vehicle);
    if (VehicleStatBarController* bars = statBar.Get()) {
        bars->vehicle = vehicle;
        bars->GetGameObject().SetActive(garage->IsUnlocked());
    }
}

// Replaces the old vehicle's buttons with the new one's and leaves the fixed button in place.
// Going from three upgrades to two takes allUpgradeButtons from four entries to one and then to
// three. A null vehicle or a missing layout group leaves just the fixed button.
void UpgradeVehicleCanvas::CurrentVehicleChanged(ScriptableVehicle* vehicle) {
    for (const engine::Ref<VehicleUpgradeButton>& button : allVehicleUpgradeButtons) {
        // Taken out of the shared list before the object is destroyed, so AllUpgradeButtons does
        // not keep a reference to it.
        std::erase(allUpgradeButtons, button);
        if (button) {
            engine::Object::Destroy(&button->GetGameObject());
        }
    }
    allVehicleUpgradeButtons.clear();
    engine::Transform* parent = layoutGroup.Get();
    if (vehicle != nullptr && parent != nullptr) {
        for (const engine::Ref<ScriptableUpgrade>& entry : vehicle->VehicleUpgrades) {
            ScriptableUpgrade* upgrade = entry.Get();
            const engine::Template* look = upgrade != nullptr ? upgrade->UpgradeUIPrefab.Get() : nullptr;
            // An entry that cannot be shown is logged and skipped, so the vehicle's other upgrades
            // still get their buttons.
            if (look == nullptr) {
                engine::Log::Error("Upgrade '" +
                                   (upgrade != nullptr ? upgrade->UpgradeString : std::string("?")) +
                                   "' of vehicle '" + vehicle->VehicleString + "' has no button to show");
                continue;
            }
            engine::GameObject* made = engine::Instantiate(*look, parent);
            VehicleUpgradeButton* button = made->GetComponent<VehicleUpgradeButton>();
            if (button == nullptr) {
                engine::Log::Error("The button of upgrade '" + upgrade->UpgradeString +
                                   "' has no VehicleUpgradeButton");
                continue;
            }
            // One button look serves every upgrade: it takes the upgrade it is made for.
            if (!button->attachedUpgrade) {
                button->attachedUpgrade = upgrade;
            }
            // The burst reads its upgrade once, in its own Start, so the upgrade has to be in
            // place by then. One already set in the template is kept.
            if (auto* burst = made->GetComponent<UpgradeParticleController>();
                burst != nullptr && !burst->upgrade) {
                burst->upgrade = upgrade;
            }
            // Activate sets the mode only on buttons that exist at that moment; those built later
            // take it here.
            if (isTutorial) {
                button->IsInTutorialMode = true;
            }
            allUpgradeButtons.emplace_back(button);
            allVehicleUpgradeButtons.emplace_back(button);
        }
    }
    // Changing vehicles while on the vehicle tab is what completes the tutorial, and the stored 1
    // keeps Activate from starting it again. At step 0 or 1 a change records nothing, so the first
    // call from Start does not count.
    if (tutOn == 2) {
        if (engine::Animator* animator = anim.Get()) {
            animator->SetInteger("TutorialVehicle", 0);
        }
        engine::Prefs::SetInt(VehicleTutKey, 1);
        tutOn = 0;
    }
}

void UpgradeVehicleCanvas::Update() {
    // Only an open screen closes on a tap: a closed one would request an interstitial on every tap.
    if (isActive && !isLocked && MiscUtility::PointerWentDown() && !MiscUtility::IsPointerOverUIObject()) {
        if (UICanvasManager* registry = UICanvasManager::Instance()) {
            registry->DeactivateCanvas<UpgradeVehicleCanvas>();
        }
        return;
    }
    PlayerVehicleMovementController* movement = PlayerController::CurrentMovement();
    // The garage camera waits for the vehicle to come to rest: at a speed of 0.2 it holds off, at
    // 0.03 it switches. cameraState limits this to one switch per opening and tells Deactivate
    // whether there is a camera to switch back.
    if (isActive && !cameraState && movement != nullptr &&
        movement->ActualWorldMovementSpeed < kStandingSpeed) {
        SwitchCamera("Upgrade", kGarageCameraBlend);
        cameraState = true;
    }
}

// Does not ask which tab was open or whether a tutorial was running: it releases both blockers and
// the lock in each case.
void UpgradeVehicleCanvas::Deactivate() {
    if (engine::Animator* animator = anim.Get()) {
        animator->SetBool("Active", false);
        // Leaves the animator on the upgrade tab, the one Activate opens with.
        animator->SetBool("Upgrade Active", true);
    }
    SetHidden(false);
    SetLocked(false);
    SetSelectedVehicle(nullptr);
    PlayerVehicleMovementController* movement = PlayerController::CurrentMovement();
    if (movement != nullptr) {
        movement->RemoveMovementBlocker(RosterBlocker());
    }
    if (GameplayGarageController* garage = GameplayGarageController::GetNearestGarageToPlayer()) {
        garage->SetActivationStatus(false);
    }
    if (movement != nullptr) {
        movement->RemoveMovementBlocker(this);
    }
    isActive = false;
    // The step is dropped without writing the key, so a vehicle tutorial left unfinished starts
    // over at the next opening.
    tutOn = 0;
    if (cameraState) {
        SwitchCamera("InGame", kPlayCameraBlend);
        cameraState = false;
    }
    CurrencyCanvas* bar = CurrencyBar();
    // The interstitial is requested only if the ticket warning did not trigger; without a currency
    // bar it is requested straight away.
    if (bar == nullptr || !bar->TryTriggerTicketWarning()) {
        if (ADManager* ads = ADManager::Instance()) {
            ads->OnInterstitialTrigger(true);
        }
    }
    // Comes last because the animator writes above would be ignored on an inactive object.
    SwitchOff();
}

// The blocker is lifted here as well, so the player can move even when no registry is there to
// close the screen. The exit event is raised after the close request, and a closing tap in Update
// does not raise it.
void UpgradeVehicleCanvas::OnExitButtonPressed() {
    if (PlayerVehicleMovementController* movement = PlayerController::CurrentMovement()) {
        movement->RemoveMovementBlocker(this);
    }
    if (UICanvasManager* registry = UICanvasManager::Instance()) {
        registry->DeactivateCanvas<UpgradeVehicleCanvas>();
    }
    onExitPressed.Invoke();
}

void UpgradeVehicleCanvas::OnBlueprintButtonPressed() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->TransitionToBuildingZone();
    }
}

// With the key gone Activate reads the default 0, so the tutorial can run again at the next
// opening.
void UpgradeVehicleCanvas::ClearVehicleTutorial() {
    engine::Prefs::DeleteKey(VehicleTutKey);
}

} // namespace game
