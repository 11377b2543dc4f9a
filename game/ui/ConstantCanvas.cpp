/*
 * Keeps four setting toggles in step with the stored settings and fires the triggers of two banner
 * animators. Each change handler writes its setting through WorldGameSettingsHandler and then runs
 * the matching refresh, which reads the setting back, so the panel shows what is stored and not
 * the value passed in. The break banner also registers this panel as a wrench hider on the
 * currency bar, and RemoveBlocker has to follow to take that entry off again.
 */
#include "game/ui/ConstantCanvas.h"

#include "game/control/GameAnalyticsEventManager.h"
#include "game/control/WorldGameSettingsHandler.h"
#include "game/ui/ScreenSupport.h"
#include "game/ui/UICanvasManager.h"

namespace game {

namespace {

// The toggle is set without notifying, since a notification could run the change handler, which
// stores the setting and refreshes again. A reference that is not set is skipped, so a setting may
// go without a toggle or pictures.
void Show(bool on, const engine::Ref<engine::Toggle>& toggle, const engine::Ref<engine::Image>& onImage,
          const engine::Ref<engine::Image>& offImage) {
    if (onImage) {
        onImage->SetEnabled(on);
    }
    if (offImage) {
        offImage->SetEnabled(!on);
    }
    if (toggle) {
        toggle->SetIsOnWithoutNotify(on);
    }
}

// Null when there is no canvas manager or it has no currency bar; the callers then leave out the
// wrench counter step.
CurrencyCanvas* Bar() {
    UICanvasManager* screens = UICanvasManager::Instance();
    return screens != nullptr ? screens->GetCurrencyCanvas() : nullptr;
}

} // namespace

void ConstantCanvas::Declare(engine::Declaration<ConstantCanvas>& d) {
    d.Field("hapticToggle", &ConstantCanvas::hapticToggle);
    d.Field("hapticOnImage", &ConstantCanvas::hapticOnImage);
    d.Field("hapticOffImage", &ConstantCanvas::hapticOffImage);
    d.Field("volumeToggle", &ConstantCanvas::volumeToggle);
    d.Field("volumeOnImage", &ConstantCanvas::volumeOnImage);
    d.Field("volumeOffImage", &ConstantCanvas::volumeOffImage);
    d.Field("musicToggle", &ConstantCanvas::musicToggle);
    d.Field("musicOnImage", &ConstantCanvas::musicOnImage);
    d.Field("musicOffImage", &ConstantCanvas::musicOffImage);
    d.Field("movementToggle", &ConstantCanvas::movementToggle);
    d.Field("movementOnImage", &ConstantCanvas::movementOnImage);
    d.Field("movementOffImage", &ConstantCanvas::movementOffImage);
    d.Field("noAdAnimator", &ConstantCanvas::noAdAnimator);
    d.Field("adTriggerAnimator", &ConstantCanvas::adTriggerAnimator);
    d.Operation("OnHapticToggleChanged", &ConstantCanvas::OnHapticToggleChanged);
    d.Operation("OnVolumeToggleChanged", &ConstantCanvas::OnVolumeToggleChanged);
    d.Operation("OnMusicToggleChanged", &ConstantCanvas::OnMusicToggleChanged);
    d.Operation("OnMovementToggleChanged", &ConstantCanvas::OnMovementToggleChanged);
    d.Operation("RemoveBlocker", &ConstantCanvas::RemoveBlocker);
    d.Operation("TriggerNoAD", &ConstantCanvas::TriggerNoAD);
}

void ConstantCanvas::Start() {
    RefreshHapticToggle();
    RefreshVolumeToggle();
    RefreshMusicToggle();
    RefreshMovementToggle();
}

void ConstantCanvas::RefreshHapticToggle() {
    Show(WorldGameSettingsHandler::IsHapticEnabled(), hapticToggle, hapticOnImage, hapticOffImage);
}

void ConstantCanvas::RefreshVolumeToggle() {
    Show(WorldGameSettingsHandler::IsSFXEnabled(), volumeToggle, volumeOnImage, volumeOffImage);
}

void ConstantCanvas::RefreshMusicToggle() {
    Show(WorldGameSettingsHandler::IsMusicEnabled(), musicToggle, musicOnImage, musicOffImage);
}

void ConstantCanvas::RefreshMovementToggle() {
    Show(WorldGameSettingsHandler::IsMovementEnabled(), movementToggle, movementOnImage, movementOffImage);
}

void ConstantCanvas::OnHapticToggleChanged(bool value) {
    WorldGameSettingsHandler::SetHapticActivationStatus(value);
    RefreshHapticToggle();
}

// Alone of the four handlers, this one also reports the new value to analytics.
void ConstantCanvas::OnVolumeToggleChanged(bool value) {
    WorldGameSettingsHandler::SetVolumeActivationStatus(value);
    GameAnalyticsEventManager::SetAudioStatus(value);
    RefreshVolumeToggle();
}

void ConstantCanvas::OnMusicToggleChanged(bool value) {
    WorldGameSettingsHandler::SetMusicActivationStatus(value);
    RefreshMusicToggle();
}

void ConstantCanvas::OnMovementToggleChanged(bool value) {
    WorldGameSettingsHandler::SetMovementActivationStatus(value);
    RefreshMovementToggle();
}

// The panel's own address is the owner key, and the bar holds a key once, so two triggers in a row
// still need only one RemoveBlocker.
void ConstantCanvas::TriggerDelayAD() {
    ScreenSupport::SetTrigger(adTriggerAnimator, "Break Time");
    if (CurrencyCanvas* bar = Bar()) {
        bar->AddWrenchHider(this);
    }
}

// Passes the same address as TriggerDelayAD. The wrench counter stays hidden if another owner is
// still registered.
void ConstantCanvas::RemoveBlocker() {
    if (CurrencyCanvas* bar = Bar()) {
        bar->RemoveWrenchHider(this);
    }
}

void ConstantCanvas::TriggerNoAD() {
    ScreenSupport::SetTrigger(noAdAnimator, "Trigger No Ad");
}

} // namespace game
