/*
 * Runs the construction map: dragging pans, tapping selects a zone's pin, and a jump drops the
 * player at the selected pin and closes the map. The vehicle object is hidden while the map is
 * open, yet its transform is the point that panning and framing move. SetActiveStatus is the
 * single switch between map and driving, and clears gesture and selection both ways. Each
 * LateUpdate handles input first and then pulls the vehicle towards the selected pin, while Press,
 * Hold and Release share the gesture state. The map opens by itself a few frames after the scene
 * starts.
 */
#include "game/construction/FlyingNavigationController.h"

#include <limits>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "game/construction/ConstructionModeTutorialArrowController.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/construction/ConstructionWorldTutorialController.h"
#include "game/construction/ScriptableLockCondition.h"
#include "game/construction/TileSectionActivationIndicator.h"
#include "game/control/CameraControl.h"
#include "game/control/GameManager.h"
#include "game/control/SceneLoadManager.h"
#include "game/gameplay/TrampleEnvironmentItem.h"
#include "game/utility/MiscUtility.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace game {

namespace {

using engine::Vector3;
using State = ConstructionTileGroupManager::TileGroupState;

/// The pan's leash, as a share of the screen width.
constexpr float kLeashScreenShare = 0.125f;
/// The leash's anchor stays inside this central share of the screen (each side's margin).
constexpr float kLeashMargin = 0.2f;
/// The pan moves the focus by this share of the finger's movement (past the leash length).
constexpr float kPanFactor = 0.1f;
/// How fast the focus closes in on the selected pin, per second.
constexpr float kFramingSpeed = 8.0f;
/// A locked zone is framed this far short of its pin in z.
constexpr float kLockedFramingOffset = 25.0f;
/// Speed of the flight to a zone, units per second.
constexpr float kFlightSpeed = 45.0f;
/// Seconds the tutorial camera stays on.
constexpr float kTutorialCameraSeconds = 2.0f;
/// Frames the scene start waits before the map opens.
constexpr int kStartFrames = 2;

// Both ends are exclusive: on a side of 1000 pixels, values between 200 and 800 pass.
bool Inside(float value, float size) {
    return value > kLeashMargin * size && value < (1.0f - kLeashMargin) * size;
}

} // namespace

void FlyingNavigationController::Awake() {
    if (!CreateSingleton()) {
        return;
    }
    // Measured once, so a later change of screen size does not alter the leash; a width of 1080
    // gives 135 pixels.
    screenWidthValue = static_cast<float>(engine::Screen::Width()) * kLeashScreenShare;
    if (tutorialArrow) {
        tutorialArrow->SetTarget(nullptr);
    }
}

void FlyingNavigationController::Start() {
    StartRoutine(StartAfterFrames());
}

engine::Routine FlyingNavigationController::StartAfterFrames() {
    // The object may be destroyed while the routine waits, so this reference is tested after each
    // frame before any member is touched.
    const engine::Ref<FlyingNavigationController> self(this);
    for (int i = 0; i < kStartFrames; ++i) {
        co_await engine::WaitForEndOfFrame();
        if (!self) {
            co_return;
        }
    }
    SetActiveStatus(true);
    RefreshDisplayState();
}

// The old pin is told first, while the field still names it, and the new one after the field has
// changed, so a pin reacting to its own call finds itself as the current selection. Passing null
// only deselects.
void FlyingNavigationController::SetCurrentSelection(TileSectionActivationIndicator* selection) {
    if (TileSectionActivationIndicator* old = currentSelection.Get()) {
        old->OnSelectedStatusChanged(false);
    }
    currentSelection = selection;
    if (selection != nullptr) {
        selection->OnSelectedStatusChanged(true);
    }
}

void FlyingNavigationController::SetActiveStatus(bool status) {
    // A gesture or selection from before the switch must not carry over: with mouseDown cleared, a
    // finger still down does nothing until it presses again.
    mouseDown = false;
    timeMouseDown = 0.0f;
    currentMovement = Vector3::Zero();
    SetCurrentSelection(nullptr);
    ConstructionWorldManager* world = ConstructionWorldManager::Instance();
    if (world != nullptr) {
        world->DeselectTile(false);
    }
    Active = status;
    if (status) {
        if (CameraControl* cameras = CameraControl::Instance()) {
            cameras->SetActiveCamera("Flying");
        }
        if (CameraTutorial) {
            CameraTutorial->SetEnabled(true);
            // The routine gets its own reference to the camera, because the field is emptied on
            // the next line. Emptying it makes the camera show for one opening only, until someone
            // assigns the field again.
            StartRoutine(EndTutorialCamera(CameraTutorial));
            CameraTutorial = nullptr;
        }
    }
    if (world != nullptr) {
        world->SetTilePinStatus(status);
    }
    if (playerVehicleObject) {
        playerVehicleObject->SetActive(!status);
    }
    OnActivationStatusChanged.Invoke(status);
    if (!status) {
        // The vehicle jumps away as the map closes: no trigger exit lets go of what it held down.
        for (TrampleEnvironmentItem* item :
             engine::Engine::Current()->FindObjectsOfType<TrampleEnvironmentItem>()) {
            item->Release();
        }
    }
    if (tutorialArrow) {
        // The arrow is aimed anew at each opening, so zones whose state changed while the map was
        // closed are taken into account.
        tutorialArrow->SetTarget(status ? ArrowTarget() : nullptr);
    }
}

// A zone being cleaned up wins over everything else. Otherwise the arrow goes to the nearest zone
// that is still locked but whose condition already allows unlocking, measured from the vehicle;
// with equal distances the earlier one in AllTiles is kept. Null means there is nothing to point
// at.
TileSectionActivationIndicator* FlyingNavigationController::ArrowTarget() const {
    if (ConstructionTileGroupManager* cleaning = ConstructionTileGroupManager::CurrentCleanUpTile()) {
        return cleaning->Pin();
    }
    ConstructionWorldManager* world = ConstructionWorldManager::Instance();
    if (world == nullptr || !playerVehicleObject) {
        return nullptr;
    }
    const Vector3 from = playerVehicleObject->GetTransform().Position();
    ConstructionTileGroupManager* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<ConstructionTileGroupManager>& zone : world->AllTiles) {
        ScriptableLockCondition* condition = zone ? zone->LockCondition() : nullptr;
        if (condition == nullptr || zone->CurrentState() != State::Locked || !condition->IsUnlockable()) {
            continue;
        }
        const float distance = Vector3::Distance(from, zone->GetTransform().Position());
        if (distance < best) {
            best = distance;
            nearest = zone.Get();
        }
    }
    return nearest != nullptr ? nearest->Pin() : nullptr;
}

void FlyingNavigationController::SetArrowTempActiveStatus(bool status) {
    if (!tutorialArrow) {
        return;
    }
    // An arrow without a target stays hidden even when asked to show.
    tutorialArrow->GetGameObject().SetActive(status && tutorialArrow->TileSectionActivationIndicatorTarget);
}

engine::Routine FlyingNavigationController::EndTutorialCamera(engine::Ref<engine::VirtualCamera> camera) {
    co_await engine::WaitForSeconds(kTutorialCameraSeconds);
    if (camera) {
        camera->SetEnabled(false);
    }
}

// Looks at the opposite group from ArrowTarget: locked zones that cannot be unlocked yet. It picks
// the one with the lowest required number, then the lowest level, and turns on the display of its
// pin. With number and level pairs of 3 and 5, 3 and 2, and 4 and 1, the second wins; a full tie
// keeps the earlier zone. Nothing is done while the tutorial runs.
void FlyingNavigationController::RefreshDisplayState() {
    ConstructionWorldManager* world = ConstructionWorldManager::Instance();
    if (world == nullptr || ConstructionWorldTutorialController::TutorialActive) {
        return;
    }
    ConstructionTileGroupManager* next = nullptr;
    for (const engine::Ref<ConstructionTileGroupManager>& zone : world->AllTiles) {
        ScriptableLockCondition* condition = zone ? zone->LockCondition() : nullptr;
        if (condition == nullptr || zone->CurrentState() != State::Locked || condition->IsUnlockable()) {
            continue;
        }
        const ScriptableLockCondition* best = next != nullptr ? next->LockCondition() : nullptr;
        if (best == nullptr ||
            condition->RequiredUnlockNumberCondition < best->RequiredUnlockNumberCondition ||
            (condition->RequiredUnlockNumberCondition == best->RequiredUnlockNumberCondition &&
             condition->LevelOnCondition < best->LevelOnCondition)) {
            next = zone.Get();
        }
    }
    if (next != nullptr && next->Pin() != nullptr) {
        next->Pin()->ActivateUIDisplay();
    }
}

// The vehicle is put at the pin at once, keeping its height, while the camera follower covers the
// distance by a tween. The player is blocked from before the move until the follower arrives, or
// only within this call when there is no follower.
void FlyingNavigationController::JumpToCurrentPositionAndActivate() {
    TileSectionActivationIndicator* selection = currentSelection.Get();
    if (selection == nullptr || !playerVehicleObject) {
        return;
    }
    PlayerVehicleMovementController* player = PlayerController::CurrentMovement();
    if (player != nullptr) {
        player->AddMovementBlocker(this, false);
    }
    engine::Transform& vehicle = playerVehicleObject->GetTransform();
    const Vector3 pin = selection->GetTransform().Position();
    const Vector3 target{pin.x, vehicle.Position().y, pin.z};
    vehicle.SetPosition(target);
    CameraControl* cameras = CameraControl::Instance();
    engine::Transform* follower = cameras != nullptr ? cameras->CameraFollower() : nullptr;
    if (follower != nullptr) {
        // The follower flies on its own; tracking the vehicle again would cut the flight short.
        cameras->SetCameraFollowerStatus(false);
        const engine::Ref<FlyingNavigationController> self(this);
        // Runs after the map has closed, so the player and the camera rig are looked up again
        // instead of being kept from the start of the flight. At 45 units per second, a distance
        // of 90 takes 2 seconds.
        engine::DOMove(*follower, target, kFlightSpeed).SetSpeedBased().OnComplete([self] {
            if (PlayerVehicleMovementController* arrived = PlayerController::CurrentMovement()) {
                arrived->RemoveMovementBlocker(self.Get());
            }
            if (CameraControl* rig = CameraControl::Instance()) {
                rig->SetCameraFollowerStatus(true);
                rig->SetActiveCamera("InGame");
            }
        });
    } else if (player != nullptr) {
        player->RemoveMovementBlocker(this);
    }
    // Must come last: it clears the selection that supplied the target, and it shows the vehicle
    // again, by now at its new place.
    SetActiveStatus(false);
}

void FlyingNavigationController::LateUpdate() {
    if (SceneLoadManager::HasInstance() || !Active) {
        return;
    }
    // The lock stops only the player's input; a selected pin is still framed.
    if (!IsMovementLocked) {
        HandleInput();
    }
    TileSectionActivationIndicator* selection = currentSelection.Get();
    if (selection == nullptr || !playerVehicleObject) {
        return;
    }
    engine::Transform& vehicle = playerVehicleObject->GetTransform();
    Vector3 target = selection->GetTransform().Position();
    target.y = vehicle.Position().y;
    ConstructionTileGroupManager* zone = selection->Manager();
    // A zone with no manager or no lock condition is framed like a locked one.
    if (zone == nullptr || zone->LockCondition() == nullptr || !zone->LockCondition()->IsUnlocked()) {
        target.z -= kLockedFramingOffset;
    }
    // At 60 frames per second the step is about 0.13 of the remaining distance. The clamp keeps a
    // frame longer than 0.125 s from overshooting the pin.
    const float step = engine::Mathf::Clamp01(kFramingSpeed * engine::Time::DeltaTime());
    vehicle.SetPosition(Vector3::Lerp(vehicle.Position(), target, step));
}

void FlyingNavigationController::HandleInput() {
    if (!playerVehicleObject) {
        // What the map moves is gone; the selection's framing still runs.
        engine::Log::Error("Null reference on flying vehicle!");
        return;
    }
    // Touch takes precedence and only the first finger counts. Returning afterwards keeps a finger
    // that is also reported as a mouse from being handled twice.
    if (engine::Input::TouchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        const Vector3 position{touch.x, touch.y, 0.0f};
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            Press(position);
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            Hold(position);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            Release();
            break;
        }
        return;
    }
    const Vector3 mouse{engine::Input::MouseX(), engine::Input::MouseY(), 0.0f};
    // These are separate checks, not alternatives, so a press and its first hold can both be
    // handled in one frame.
    if (engine::Input::GetMouseButtonDown(0)) {
        Press(mouse);
    }
    if (engine::Input::GetMouseButton(0)) {
        Hold(mouse);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        Release();
    }
}

bool FlyingNavigationController::Ignored() const {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->IsPaused();
}

TileSectionActivationIndicator* FlyingNavigationController::PinUnder(Vector3 position) const {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return nullptr;
    }
    const engine::Ray ray = camera->ScreenPointToRay(position);
    engine::RaycastHit hit;
    // The mask limits the ray to the pin layer, so colliders on other layers cannot block a pin.
    if (!engine::Physics::Raycast(ray.Origin(), ray.Direction(), hit, engine::Physics::kInfinity,
                                  1 << kPinLayer)) {
        return nullptr;
    }
    return hit.collider->GetComponent<TileSectionActivationIndicator>();
}

void FlyingNavigationController::Press(Vector3 position) {
    // A press refused here leaves mouseDown false, so the hold and release that follow it are
    // ignored too.
    if (Ignored() || MiscUtility::IsPointerOverUIObject()) {
        return;
    }
    timeMouseDown = 0.0f;
    mousePosition = position;
    mouseStartPosition = position;
    mouseDown = true;
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const engine::Ray ray = camera->ScreenPointToRay(position);
    // Pressing beside the pins deselects at once. Pressing on a pin keeps the current selection,
    // since Release decides whether it was a tap.
    if (!engine::Physics::Raycast(ray.Origin(), ray.Direction(), engine::Physics::kInfinity,
                                  1 << kPinLayer) &&
        currentSelection) {
        SetCurrentSelection(nullptr);
    }
}

// Pans by the finger's movement since the last call. Needs a vehicle object, which HandleInput has
// checked before calling.
void FlyingNavigationController::Hold(Vector3 position) {
    if (Ignored() || !mouseDown) {
        return;
    }
    timeMouseDown += engine::Time::DeltaTime();
    // The last position is dragged along behind the finger at no more than the leash length,
    // provided the resulting anchor lies in the central area. With a leash of 125 pixels, a jump
    // of 300 then counts as 125; with the anchor outside that area it counts in full.
    Vector3 leash = mousePosition - position;
    if (leash.Magnitude() > screenWidthValue) {
        leash = leash.Normalized() * screenWidthValue;
    }
    const Vector3 anchor = position + leash;
    if (Inside(anchor.x, static_cast<float>(engine::Screen::Width())) &&
        Inside(anchor.y, static_cast<float>(engine::Screen::Height()))) {
        mousePosition = anchor;
    }
    currentMovement = {position.x - mousePosition.x, 0.0f, position.y - mousePosition.y};
    mousePosition = position;
    // Once the press is too long for a tap it is a drag, and the selection is dropped so that
    // framing does not pull against the pan.
    if (timeMouseDown >= ClickTime && currentSelection) {
        SetCurrentSelection(nullptr);
    }
    // Slow drags are damped twice, by their length and by this share. With a leash of 125, moving
    // 50 pixels gives a share of 0.4 and shifts the focus by 2 units, while 125 pixels shift it by
    // 12.5. A leash of zero uses the full share and avoids dividing by zero.
    const float share = screenWidthValue > 0.0f
                            ? engine::Mathf::Clamp01(currentMovement.Magnitude() / screenWidthValue)
                            : 1.0f;
    engine::Transform& vehicle = playerVehicleObject->GetTransform();
    // Subtracting moves the focus against the finger, so the ground seems to follow it. Only this
    // pan is clamped to the bounds; framing a pin is not.
    Vector3 moved = vehicle.Position() - currentMovement * (share * kPanFactor);
    const Vector3 min = flyingBounds.Min();
    const Vector3 max = flyingBounds.Max();
    moved.x = engine::Mathf::Clamp(moved.x, min.x, max.x);
    moved.z = engine::Mathf::Clamp(moved.z, min.z, max.z);
    vehicle.SetPosition(moved);
}

// Does not ask whether the game is paused, so a gesture that ends during a pause is still closed.
void FlyingNavigationController::Release() {
    if (!mouseDown) {
        return;
    }
    mouseDown = false;
    currentMovement = Vector3::Zero();
    // A tap has to be both short in distance and brief. The pin is looked up where the press
    // began, so a slight slide off it still selects it, and tapping the selected pin again changes
    // nothing.
    if (Vector3::Distance(mouseStartPosition, mousePosition) < kTapPixels && timeMouseDown < ClickTime) {
        TileSectionActivationIndicator* pin = PinUnder(mouseStartPosition);
        if (pin != nullptr && pin != currentSelection.Get()) {
            SetCurrentSelection(pin);
        }
    }
    timeMouseDown = 0.0f;
}

void FlyingNavigationController::Declare(engine::Declaration<FlyingNavigationController>& d) {
    d.Field("playerVehicleObject", &FlyingNavigationController::playerVehicleObject);
    d.Field("flyingBounds", &FlyingNavigationController::flyingBounds);
    d.Field("CameraTutorial", &FlyingNavigationController::CameraTutorial);
    d.Field("tutorialArrow", &FlyingNavigationController::tutorialArrow);
}

} // namespace game
