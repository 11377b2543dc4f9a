/*
 * Turns a touch or mouse drag into a heading and a strength for the current vehicle. Each frame in
 * play, Update picks one input source and maps it to Press, Hold and Release, which share the
 * anchor, the drag vector and the pressed flag. Hold does the steering: it pulls the anchor along
 * behind the pointer, then passes the offset on to the current movement controller. Awake has to
 * set the radius first, because without one the strength stays 0.
 */
#include "game/vehicle/PlayerInputController.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/control/GameManager.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace game {

namespace {

/// The anchor stays inside the screen's middle, this share from each edge.
constexpr float kAnchorMargin = 0.2f;

bool IsPaused() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->IsPaused();
}

} // namespace

// The radius is measured once, so a later change of screen width does not alter it. A screen 1080
// pixels wide gives 1080 * 0.125 = 135 pixels.
void PlayerInputController::Awake() {
    if (CreateSingleton()) {
        screenWidthValue = static_cast<float>(engine::Screen::Width()) * kRadiusShare;
    }
}

void PlayerInputController::Update() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->CurrentGameState != GameManager::GameState::InGame) {
        return;
    }
    const engine::RuntimePlatform platform = engine::Application::Platform();
    // A desktop window hands its mouse drags in as the first finger, so touches steer on every platform.
    const bool phone =
        platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
    if (phone || engine::Input::TouchCount() > 0) {
        if (engine::Input::TouchCount() > 0) {
            const engine::Touch touch = engine::Input::GetTouch(0);
            const engine::Vector3 at(touch.x, touch.y, 0.0f);
            switch (touch.phase) {
            case engine::TouchPhase::Began:
                Press(at);
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                Hold(at);
                break;
            default:
                Release();
                break;
            }
        } else if (mouseDown) {
            // On a phone, a press whose finger vanished without an end phase is still let go here.
            Release();
        }
        // Leaving here keeps the mouse code below from handling the same drag a second time.
        return;
    }
    const engine::Vector3 pointer(engine::Input::MouseX(), engine::Input::MouseY(), 0.0f);
    if (engine::Input::GetMouseButtonDown(0)) {
        Press(pointer);
    }
    if (engine::Input::GetMouseButton(0)) {
        Hold(pointer);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        Release();
    }
}

void PlayerInputController::Press(engine::Vector3 position) {
    if (IsPaused()) {
        return;
    }
    mousePosition = position;
    mouseDown = true;
}

void PlayerInputController::Hold(engine::Vector3 position) {
    if (IsPaused()) {
        return;
    }
    // A press refused during a pause is made up for here: the anchor starts under the pointer, so
    // the drag begins at zero.
    if (!mouseDown) {
        Press(position);
    }
    // The anchor follows once the pointer is more than a radius away. With radius 135, anchor x
    // 500 and pointer x 700, the offset -200 is cut to -135, the anchor moves to 565 and the drag
    // is 135, full strength.
    const engine::Vector3 offset =
        engine::Vector3::ClampMagnitude(mousePosition - position, screenWidthValue);
    const engine::Vector3 candidate = position + offset;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Outside the margins the anchor keeps its old place on both axes, so the drag can grow longer
    // than the radius; Clamp01 below then caps the strength at 1.
    if (candidate.x > width * kAnchorMargin && candidate.x < width * (1.0f - kAnchorMargin) &&
        candidate.y > height * kAnchorMargin && candidate.y < height * (1.0f - kAnchorMargin)) {
        mousePosition = candidate;
    }
    currentMovement = engine::Vector3(position.x - mousePosition.x, 0.0f, position.y - mousePosition.y);
    const float amount = screenWidthValue > 0.0f
                             ? engine::Mathf::Clamp01(currentMovement.Magnitude() / screenWidthValue)
                             : 0.0f;
    if (PlayerVehicleMovementController* movement = PlayerController::CurrentMovement()) {
        movement->ChangeHeading(currentMovement, amount);
    }
}

// Runs during a pause too, unlike Press and Hold, so a finger lifted then does not leave the
// vehicle steering. The vehicle's own forward is passed because a zero drag has no direction.
void PlayerInputController::Release() {
    mouseDown = false;
    currentMovement = engine::Vector3::Zero();
    if (PlayerVehicleMovementController* movement = PlayerController::CurrentMovement()) {
        movement->ChangeHeading(movement->GetTransform().Forward(), 0.0f);
    }
}

} // namespace game
