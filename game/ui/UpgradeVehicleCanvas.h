#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Toggle.h"
#include "game/control/IGarageScreen.h"
#include "game/ui/UICanvasElement.h"
#include "game/ui/VehicleStatBarController.h"
#include "game/ui/VehicleUnlockButtonController.h"
#include "game/ui/VehicleUpgradeButton.h"
#include "game/vehicle/ScriptableUpgrade.h"

namespace game {

class ScriptableVehicle;

/// The garage screen, open while the player stands on the upgrade pad. The upgrade tab sells the power
/// level and the current vehicle's own upgrades; the vehicle tab shows the roster, the nearest garage
/// building with the selected vehicle and its stats. It teaches the first power level and, once the
/// second vehicle is unlocked, the vehicle tab.
class UpgradeVehicleCanvas : public UICanvasElement, public IGarageScreen {
public:
    /// 1 once the vehicle tutorial is done (int).
    static constexpr const char* VehicleTutKey = "VehicleTut";

    /// Raised with every vehicle the vehicle tab selects (null when none).
    engine::Event<ScriptableVehicle*> OnSelectedVehicleChanged;
    /// Bools "Active", "Upgrade Active", "TutorialActive", int "TutorialVehicle", state "Upgrade On" on
    /// layer 2.
    engine::Ref<engine::Animator> anim;
    /// The upgrade the first tutorial teaches.
    engine::Ref<ScriptableUpgrade> powerUpgrade;
    /// The fixed button of the upgrade tab.
    engine::Ref<VehicleUpgradeButton> baseVehicleButton;
    /// Where the current vehicle's upgrade buttons are placed.
    engine::Ref<engine::Transform> layoutGroup;
    engine::Ref<engine::Toggle> baseToggle;
    engine::Ref<engine::Toggle> vehicleToggle;
    engine::Ref<VehicleStatBarController> statBar;
    /// The contents of the vehicle tab and of the upgrade tab.
    engine::Ref<engine::GameObject> selectVehicleCanvasParent;
    engine::Ref<engine::GameObject> baseCanvasParent;

    /// The vehicle shown in the vehicle tab, or null.
    ScriptableVehicle* SelectedVehicle() const { return selectedVehicle.Get(); }
    /// Every upgrade button: the fixed one, then the current vehicle's.
    const std::vector<engine::Ref<VehicleUpgradeButton>>& AllUpgradeButtons() const {
        return allUpgradeButtons;
    }
    /// The roster buttons below the screen.
    const std::vector<engine::Ref<VehicleUnlockButtonController>>& AllVehicleButtons() const {
        return allVehicleButtons;
    }
    /// True while the power tutorial runs.
    bool IsTutorial() const { return isTutorial; }
    /// The vehicle tutorial's step: 0, 1 (pointing at the vehicle tab) or 2 (on it).
    int TutorialStep() const { return tutOn; }

    engine::Event<>& OnExitPressed() override { return onExitPressed; }
    engine::Event<bool>& OnLockedStatusChanged() override { return onLockedStatusChanged; }
    bool IsLocked() const override { return isLocked; }

    void Activate() override;
    void Deactivate() override;
    /// Shows the vehicle in the nearest garage and on the stat bars.
    void SetSelectedVehicle(ScriptableVehicle* vehicle);
    /// The tab toggles' handler: true for the upgrade tab.
    void OnBaseTabStatusChanged(bool status);
    /// The exit button: closes the screen and tells the upgrade pad.
    void OnExitButtonPressed();
    /// Leaves for the construction mode.
    void OnBlueprintButtonPressed();
    /// Forgets that the vehicle tutorial was done.
    void ClearVehicleTutorial();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<UpgradeVehicleCanvas>& d);

private:
    void SetLocked(bool locked);
    void PowerTutorialEnded();
    void CurrentVehicleChanged(ScriptableVehicle* vehicle);
    void SetHidden(bool hidden);
    const void* RosterBlocker() const;

    engine::Event<> onExitPressed;
    engine::Event<bool> onLockedStatusChanged;
    engine::Ref<ScriptableVehicle> selectedVehicle;
    std::vector<engine::Ref<VehicleUnlockButtonController>> allVehicleButtons;
    std::vector<engine::Ref<VehicleUpgradeButton>> allUpgradeButtons;
    std::vector<engine::Ref<VehicleUpgradeButton>> allVehicleUpgradeButtons;
    bool isTutorial = false;
    int tutOn = 0;
    bool isActive = false;
    bool cameraState = false;
    bool isLocked = false;
    engine::EventHandle powerHandle = 0;
};

} // namespace game
