#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class ConstructionTileGroupManager;
class ScriptableLockCondition;

/// A zone's pin on the map: locked, unlockable or unlocked, the zone's requirement texts, and what a tap
/// on it opens. All pins keep the list of zones that can be unlocked now.
class TileSectionActivationIndicator : public engine::Behaviour {
public:
    /// Animator "State" values.
    static constexpr int kStateLocked = 0;
    static constexpr int kStateUnlockable = 1;
    static constexpr int kStateUnlocked = 2;
    static constexpr int kStateUnlockedSelected = 3;

    /// The number of zones that can be unlocked now.
    static inline engine::Event<int> OnNumberPurchaseableChanged;
    /// Pins whose zone is locked but unlockable; pins of an earlier scene read empty.
    static inline std::vector<engine::Ref<TileSectionActivationIndicator>> PurchaseList;

    /// Editor-set: bools "Active", "ForceOff", int "State".
    engine::Ref<engine::Animator> anim;
    /// Editor-set: the requirement labels.
    engine::Ref<engine::Text> unlockZoneText;
    engine::Ref<engine::Text> reachLevelText;
    /// Editor-set: the requirement display.
    engine::Ref<engine::GameObject> uiParent;
    /// Editor-set: the kind markers of a locked pin.
    engine::Ref<engine::GameObject> commercialParentUnlockType;
    engine::Ref<engine::GameObject> residentialParentUnlockType;
    /// Editor-set: the pin's bodies.
    engine::Ref<engine::GameObject> commercialParent;
    engine::Ref<engine::GameObject> residentialParent;

    /// The pin's zone.
    ConstructionTileGroupManager* Manager() const { return manager.Get(); }
    /// The pin is the map's selection.
    bool IsSelected() const { return selected; }
    /// The pin is shown.
    bool IsActive() const { return isActive; }
    /// The requirement display is wanted.
    bool HasUIDisplay() const { return hasUIDisplay; }

    /// Stores the zone, takes its condition and shows the zone's kind.
    void ConnectToManager(ConstructionTileGroupManager* zone);
    /// Follows the condition's changes once and refreshes the texts.
    void Initialize(ScriptableLockCondition* condition);
    /// Shows or hides the pin (and its requirement display when wanted).
    void SetActiveStatus(bool status);
    /// The zone's status: unlocked, or locked and whether it can be unlocked now.
    void UpdateStatus(bool isUnlocked, bool unlockable);
    /// The map's selection moved onto (true) or off (false) this pin.
    void OnSelectedStatusChanged(bool status);
    /// Asks for the requirement display.
    void ActivateUIDisplay();
    /// Live pins in PurchaseList.
    static int GetNumberUnlocked();
    /// Sets the animator bool "ForceOff" (from animations).
    void SetForceDeactivationStatus(bool status);
    /// The exit animation's end: the animator off.
    void OnExitAnimationCompleted();
    /// Forgets the purchasable pins and their followers (between tests).
    static void ResetProcessState();

    void OnEnable() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<TileSectionActivationIndicator>& d);

private:
    engine::Routine RefreshAfterEnable();
    void RefreshTexts();
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

    engine::Ref<ConstructionTileGroupManager> manager;
    bool isUnlocked = false;
    bool isUnlockable = false;
    bool selected = false;
    bool hasUIDisplay = false;
    bool isActive = false;
    engine::Ref<ScriptableLockCondition> lockCondition;
    engine::EventHandle textsHandle = 0;
};

} // namespace game
