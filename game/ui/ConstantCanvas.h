#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace game {

/// The always-present panel: the four setting toggles (haptics, sound, music, movement) and the break
/// banner shown before an interstitial.
class ConstantCanvas : public engine::Behaviour {
public:
    /// Scene data: per setting its toggle and the pictures shown when on and when off.
    engine::Ref<engine::Toggle> hapticToggle;
    engine::Ref<engine::Image> hapticOnImage;
    engine::Ref<engine::Image> hapticOffImage;
    engine::Ref<engine::Toggle> volumeToggle;
    engine::Ref<engine::Image> volumeOnImage;
    engine::Ref<engine::Image> volumeOffImage;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Image> musicOnImage;
    engine::Ref<engine::Image> musicOffImage;
    engine::Ref<engine::Toggle> movementToggle;
    engine::Ref<engine::Image> movementOnImage;
    engine::Ref<engine::Image> movementOffImage;
    /// Scene data, optional: trigger "Trigger No Ad".
    engine::Ref<engine::Animator> noAdAnimator;
    /// Scene data: trigger "Break Time", whose clip ends in RemoveBlocker.
    engine::Ref<engine::Animator> adTriggerAnimator;

    /// Show a setting's stored state.
    void RefreshHapticToggle();
    void RefreshVolumeToggle();
    void RefreshMusicToggle();
    void RefreshMovementToggle();
    /// A toggle changed: the setting is stored and shown.
    void OnHapticToggleChanged(bool value);
    void OnVolumeToggleChanged(bool value);
    void OnMusicToggleChanged(bool value);
    void OnMovementToggleChanged(bool value);
    /// The break banner before an interstitial; the wrench counter hides until it ends.
    void TriggerDelayAD();
    /// The break banner's animation has ended.
    void RemoveBlocker();
    /// Fires "Trigger No Ad".
    void TriggerNoAD();

    void Start() override;

    static void Declare(engine::Declaration<ConstantCanvas>& d);
};

} // namespace game
