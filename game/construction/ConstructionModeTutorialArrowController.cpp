/*
 * Moves the guidance arrow a share of the way toward its goal each frame, so it eases in rather
 * than jumps. SetTarget chooses the pin and shows or hides the object; Update then works out the
 * flat direction to the pin, moves and turns the arrow, and last places the pointer, either in
 * world space over the pin or back at its rest pose under the arrow.
 */
#include "game/construction/ConstructionModeTutorialArrowController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/construction/TileSectionActivationIndicator.h"

namespace game {

namespace {

using engine::Quaternion;
using engine::Vector3;

/// How fast the arrow follows the vehicle, and how fast it and its pointer turn and move, per second.
constexpr float kFollowSpeed = 14.0f;
constexpr float kTurnSpeed = 8.0f;

} // namespace

void ConstructionModeTutorialArrowController::SetTarget(TileSectionActivationIndicator* pin) {
    TileSectionActivationIndicatorTarget = pin;
    GetGameObject().SetActive(pin != nullptr);
}

void ConstructionModeTutorialArrowController::Update() {
    TileSectionActivationIndicator* pin = TileSectionActivationIndicatorTarget.Get();
    if (pin == nullptr) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    engine::Transform& transform = GetTransform();
    const Vector3 target = pin->GetTransform().Position();
    Vector3 d = target - transform.Position();
    d.y = 0.0f;
    // Limits the step toward the pin to kMaxOffset: a pin 20 units off gives 12, one 5 units off
    // gives the full 5.
    const Vector3 offset = d.SqrMagnitude() <= kMaxOffset * kMaxOffset ? d : d.Normalized() * kMaxOffset;
    // Without a vehicle the arrow is its own anchor and so travels to the pin itself.
    const Vector3 anchor = playerVehicleTransform ? playerVehicleTransform->Position() : transform.Position();
    transform.SetPosition(
        Vector3::Lerp(transform.Position(), anchor + offset, engine::Mathf::Clamp01(kFollowSpeed * dt)));
    // A zero vector has no direction to look along, so the arrow keeps its rotation when level
    // with the pin.
    if (d.SqrMagnitude() > 0.0f) {
        transform.SetRotation(Quaternion::Slerp(transform.Rotation(),
                                                Quaternion::LookRotation(d, Vector3::Up()), kTurnSpeed * dt));
    }
    if (!pointTransform) {
        return;
    }
    engine::Transform& pointer = *pointTransform;
    // At 0.02 s a frame the step is 0.16; the clamp keeps frames longer than 0.125 s from
    // overshooting.
    const float step = engine::Mathf::Clamp01(kTurnSpeed * dt);
    if (d.Magnitude() < kPointDistance || pin->IsSelected()) {
        const Vector3 over = target + Vector3::Up() * kPointHeight;
        pointer.SetPosition(Vector3::Lerp(pointer.Position(), over, step));
        // Forward serves as the up hint because Up is parallel to the downward view and would
        // leave the roll undefined.
        pointer.SetRotation(Quaternion::Slerp(pointer.Rotation(),
                                              Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()),
                                              kTurnSpeed * dt));
    } else {
        pointer.SetLocalPosition(Vector3::Lerp(pointer.LocalPosition(), Vector3::Zero(), step));
        pointer.SetLocalRotation(
            Quaternion::Slerp(pointer.LocalRotation(), Quaternion::Identity(), kTurnSpeed * dt));
    }
}

void ConstructionModeTutorialArrowController::Declare(
    engine::Declaration<ConstructionModeTutorialArrowController>& d) {
    d.Field("pointTransform", &ConstructionModeTutorialArrowController::pointTransform);
    d.Field("playerVehicleTransform", &ConstructionModeTutorialArrowController::playerVehicleTransform);
}

} // namespace game
