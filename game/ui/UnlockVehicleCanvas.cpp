/*
 * Presents a vehicle's parts progress in stages driven by animation events. Initialize builds the
 * vehicle's display, sets the bar to the fill before the newest part and starts the entrance. Once
 * the entrance event sets isAnimating, Update moves the bar to its target; the unlock event plays
 * the display's own show and the sound, and the exit event closes the screen.
 */
#include "game/ui/UnlockVehicleCanvas.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Instantiate.h"
#include "game/ui/UICanvasManager.h"

namespace game {

namespace {

/// Share of the whole bar the fill may move per second.
constexpr float kFillRate = 2.0f;

} // namespace

void UnlockVehicleCanvas::Declare(engine::Declaration<UnlockVehicleCanvas>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("displayNameText", &UnlockVehicleCanvas::displayNameText);
    d.Field("unlockNumberText", &UnlockVehicleCanvas::unlockNumberText);
    d.Field("anim", &UnlockVehicleCanvas::anim);
    d.Field("displayTransform", &UnlockVehicleCanvas::displayTransform);
    d.Field("successWrapper", &UnlockVehicleCanvas::successWrapper);
    d.Operation("OnEntranceAnimationCompleted", &UnlockVehicleCanvas::OnEntranceAnimationCompleted);
    d.Operation("ActivateUnlock", &UnlockVehicleCanvas::ActivateUnlock);
    d.Operation("OnExitAnimationCompleted", &UnlockVehicleCanvas::OnExitAnimationCompleted);
}

void UnlockVehicleCanvas::Initialize(ScriptableVehicle* shown) {
    if (shown == nullptr) {
        return;
    }
    vehicle = shown;
    // The screen owns one display object at a time, so the previous one is destroyed before
    // another is made. The references are then cleared, so that a vehicle without a display
    // object, or one lacking the animator or image, leaves nothing pointing at the old display.
    if (engine::GameObject* previous = currentVehicleObject.Get()) {
        engine::Object::Destroy(previous);
    }
    currentVehicleObject = nullptr;
    unlockShowAnim = nullptr;
    bpDisplayImageForeground = nullptr;
    if (engine::Template* display = shown->DisplayObject.Get()) {
        engine::GameObject* made = engine::Instantiate(*display, displayTransform.Get());
        currentVehicleObject = made;
        unlockShowAnim = made->GetComponent<engine::Animator>();
        if (made->GetTransform().ChildCount() > 0) {
            // The bar's fill image is expected on the first child of the display object; if it is
            // not there, the fill steps are skipped.
            bpDisplayImageForeground =
                made->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Image>();
        }
    }
    const int collected = shown->GetNumUnlocked();
    const int parts = shown->MaxLevel();
    // A vehicle without parts shows a full bar rather than dividing by zero.
    const float whole = parts > 0 ? static_cast<float>(parts) : 1.0f;
    // The collected count is taken to include the new part already, so the bar starts one part
    // lower. With 3 of 5 collected it starts at 0.4 and moves to 0.6.
    const float startFill = parts > 0 ? static_cast<float>(collected - 1) / whole : 1.0f;
    if (engine::Image* fill = bpDisplayImageForeground.Get()) {
        fill->SetFillAmount(startFill);
    }
    if (engine::Animator* animator = anim.Get()) {
        // The start time of 0 plays the state from its beginning, even if the animator was already
        // in it from an earlier announcement.
        animator->Play(shown->IsUnlocked() ? "Activate Unlock" : "Activate", engine::Animator::kBaseLayer,
                       0.0f);
    }
    fillTargetValue = parts > 0 ? static_cast<float>(collected) / whole : 1.0f;
    fillValue = startFill;
    if (engine::Text* number = unlockNumberText.Get()) {
        number->SetText(fmt::format("{}/{}", collected, parts));
    }
    if (engine::Text* name = displayNameText.Get()) {
        name->SetText(shown->VehicleString);
    }
    // Holds the bar at its starting fill until OnEntranceAnimationCompleted, also when the
    // previous announcement left the flag set.
    isAnimating = false;
}

void UnlockVehicleCanvas::Update() {
    if (!isAnimating) {
        return;
    }
    // MoveTowards stops at the target, so further frames change nothing. At 2 bars per second, a
    // step from 0.4 to 0.6 takes about 0.1 s.
    fillValue = engine::Mathf::MoveTowards(fillValue, fillTargetValue, kFillRate * engine::Time::DeltaTime());
    if (engine::Image* fill = bpDisplayImageForeground.Get()) {
        fill->SetFillAmount(fillValue);
    }
}

void UnlockVehicleCanvas::ActivateUnlock() {
    if (engine::Animator* show = unlockShowAnim.Get()) {
        show->Play("Unlock", engine::Animator::kBaseLayer, 0.0f);
    }
    if (AudioSourceWrapper* sound = successWrapper.Get()) {
        sound->Play();
    }
}

void UnlockVehicleCanvas::OnExitAnimationCompleted() {
    // Closing through the registry also takes the screen off the open stack; switching it off
    // directly is the fallback when there is no registry.
    if (UICanvasManager* registry = UICanvasManager::Instance()) {
        registry->DeactivateCanvas<UnlockVehicleCanvas>();
    } else {
        Deactivate();
    }
}

} // namespace game
