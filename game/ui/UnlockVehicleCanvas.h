#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/control/AudioSourceWrapper.h"
#include "game/ui/UICanvasElement.h"
#include "game/vehicle/ScriptableVehicle.h"

namespace game {

/// The announcement of a collected vehicle part: the vehicle's display with its parts bar filling in
/// the new part, and the unlock show once the last part is in.
class UnlockVehicleCanvas : public UICanvasElement {
public:
    /// Editor-set: the vehicle's name.
    engine::Ref<engine::Text> displayNameText;
    /// Editor-set: parts collected over parts.
    engine::Ref<engine::Text> unlockNumberText;
    /// Editor-set: states "Activate" and "Activate Unlock"; its clips call the animation events below.
    engine::Ref<engine::Animator> anim;
    /// Editor-set: where the vehicle's display object is placed.
    engine::Ref<engine::Transform> displayTransform;
    /// Editor-set: played by the unlock show.
    engine::Ref<AudioSourceWrapper> successWrapper;

    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }
    /// Shows the vehicle's parts progress; nothing without a vehicle.
    void Initialize(ScriptableVehicle* vehicle);
    /// Animation event: the screen is in; the new part fills in from now on.
    void OnEntranceAnimationCompleted() { isAnimating = true; }
    /// Animation event of the unlock: the display plays "Unlock" and the success sound plays.
    void ActivateUnlock();
    /// Animation event: the screen is out; closes it through the registry.
    void OnExitAnimationCompleted();

    /// The vehicle shown, or null.
    ScriptableVehicle* ShownVehicle() const { return vehicle.Get(); }
    /// The display object shown, or null.
    engine::GameObject* CurrentVehicleObject() const { return currentVehicleObject.Get(); }
    /// The fill shown now and the fill it moves to.
    float FillValue() const { return fillValue; }
    float FillTargetValue() const { return fillTargetValue; }

    void Update() override;

    static void Declare(engine::Declaration<UnlockVehicleCanvas>& d);

private:
    engine::Ref<engine::Animator> unlockShowAnim;
    engine::Ref<engine::Image> bpDisplayImageForeground;
    bool isAnimating = false;
    float fillTargetValue = 0.0f;
    float fillValue = 0.0f;
    engine::Ref<engine::GameObject> currentVehicleObject;
    engine::Ref<ScriptableVehicle> vehicle;
};

} // namespace game
