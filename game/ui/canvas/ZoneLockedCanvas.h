#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/ui/AnimatedCanvasElement.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class ConstructionTileGroupManager;
class ScriptableLockCondition;

/// The screen of a locked zone tapped on the map: its requirements with their marks and the free unlock
/// once they are met; while another zone is being cleaned, a flight to that zone instead.
class ZoneLockedCanvas : public AnimatedCanvasElement {
public:
    /// Editor-set: the requirement labels.
    engine::Ref<engine::Text> unlockZoneText;
    engine::Ref<engine::Text> reachLevelText;
    /// Editor-set: the content while another zone is being cleaned, and the normal content.
    engine::Ref<engine::GameObject> cleanUpParentObject;
    engine::Ref<engine::GameObject> regularParent;
    /// Editor-set: the texts for requirements met and not met.
    engine::Ref<engine::GameObject> canAffordDescriptionParent;
    engine::Ref<engine::GameObject> cantAffordDescriptionParent;

    /// The condition shown.
    ScriptableLockCondition* LockCondition() const { return lockCondition.Get(); }
    /// The button may be used.
    bool Purchaseable() const { return purchaseable; }

    /// Shows a zone's condition and follows it.
    void Initialize(ScriptableLockCondition* condition);
    /// Closes the screen and clears the map's selection.
    void OnExitButtonPressed();
    /// Starts the button's press animation while the button may be used.
    void OnBuyButtonPressed();
    /// The press animation's end: flies to the zone being cleaned, or unlocks the zone.
    void OnButtonPressCompleted();

    void Activate() override;
    void Deactivate() override;
    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<ZoneLockedCanvas>& d);

private:
    void UnlockableChanged(bool unlockable);
    void ApplyCleanUpState();
    void DropCondition();

    engine::Ref<ScriptableLockCondition> lockCondition;
    bool purchaseable = false;
    engine::EventHandle conditionHandle = 0;
    engine::EventHandle cleanUpHandle = 0;
    bool followsCleanUp = false;
};

} // namespace game
