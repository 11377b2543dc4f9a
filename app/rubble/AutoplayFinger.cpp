/*
 * Turns steering, taps and button presses into touches of one finger. A drag stays down across
 * frames until Lift, while a tap is released by a later BeginFrame, so BeginFrame has to run once
 * a frame, before the gestures. The static lookups only read the screens and send no touch.
 */
#include "app/rubble/AutoplayFinger.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/canvas/ConstructionModeTutorialDisplayCanvas.h"
#include "game/vehicle/PlayerInputController.h"

namespace app {

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

namespace {

constexpr int kFinger = 0;
// The share of the joystick radius the finger drags.
constexpr float kDragShare = 1.25f;

} // namespace

void AutoplayFinger::BeginFrame() {
    ++frame_;
    // The match is exact: a skipped count would leave the tap held down.
    if (frame_ == tapReleaseFrame_) {
        engine::Input::ReleaseTouch(kFinger);
    }
}

void AutoplayFinger::Steer(engine::Vector3 direction, float tilt) {
    direction.y = 0.0f;
    // A direction with no length cannot be normalized, so the joystick is let go instead.
    if (direction.Magnitude() < 1e-4f) {
        Lift();
        return;
    }
    direction = direction.Normalized();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // A tilt of 0.5 drags half the radius; 1 or more drags 1.25 radii, past the rim.
    const float reach = width * game::PlayerInputController::kRadiusShare * (tilt < 1.0f ? tilt : kDragShare);
    if (!down_) {
        engine::Input::PressTouch(kFinger, width / 2.0f, height / 2.0f);
        down_ = true;
    }
    engine::Input::MoveTouch(kFinger, width / 2.0f + direction.x * reach,
                             height / 2.0f + direction.z * reach);
}

void AutoplayFinger::DragTo(float x, float y) {
    if (!down_) {
        engine::Input::PressTouch(kFinger, x, y);
        down_ = true;
    } else {
        engine::Input::MoveTouch(kFinger, x, y);
    }
}

void AutoplayFinger::Lift() {
    if (down_) {
        engine::Input::ReleaseTouch(kFinger);
        down_ = false;
    }
}

void AutoplayFinger::Tap(float x, float y) {
    // Taps and drags share one touch id, so a drag has to end before the new press.
    Lift();
    engine::Input::PressTouch(kFinger, x, y);
    // A tap on frame 10 is released as frame 12 begins, and Tapping holds through frame 14. down_
    // stays false meanwhile, so a Steer in between would press again.
    tapReleaseFrame_ = frame_ + kTapFrames;
}

void AutoplayFinger::TapMiddle() {
    Tap(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
}

void AutoplayFinger::Press(const engine::Button& button) {
    // The button must have a RectTransform; ShownButton returns only buttons that do.
    const engine::Rect area = button.GetComponent<engine::RectTransform>()->ScreenRect();
    Tap(area.x + area.width / 2.0f, area.y + area.height / 2.0f);
}

engine::Button* AutoplayFinger::ShownButton(std::string_view name, const engine::Transform* under) {
    for (engine::Button* button : engine::Engine::Current()->FindObjectsOfType<engine::Button>()) {
        // Several screens may use the same button name: the first match wins, and `under` narrows
        // the search to one screen.
        if (button->GetGameObject().Name() == name && button->IsInteractable() &&
            (under == nullptr || button->GetTransform().IsChildOf(under)) &&
            button->GetGameObject().ActiveInHierarchy() &&
            button->GetComponent<engine::RectTransform>() != nullptr) {
            return button;
        }
    }
    return nullptr;
}

bool AutoplayFinger::PromptShown() {
    game::UICanvasManager* screens = game::UICanvasManager::Instance();
    const auto* prompt = screens != nullptr
                             ? screens->GetCanvasOfType<game::ConstructionModeTutorialDisplayCanvas>()
                             : nullptr;
    return prompt != nullptr && prompt->IsActive() && prompt->GetGameObject().ActiveInHierarchy();
}

} // namespace app
