/*
 * Bends a graphic away from the collider that enters the trigger and lets it swing back on a
 * damped spring. OnTriggerEnter picks the bend axis, Update turns the graphic towards the flat
 * pose, and Release records the pose reached and hands over to the spring. The flags isTrampled
 * and isRotating choose which of the two motions Update runs; with neither set it leaves the
 * graphic alone.
 */
#include "game/gameplay/TrampleEnvironmentItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace game {

void TrampleEnvironmentItem::Declare(engine::Declaration<TrampleEnvironmentItem>& d) {
    d.Field("OnTrample", &TrampleEnvironmentItem::OnTrample);
    d.Field("OnTrampleEnded", &TrampleEnvironmentItem::OnTrampleEnded);
    d.Field("OnTrampleStatusChanged", &TrampleEnvironmentItem::OnTrampleStatusChanged);
    d.Field("trampleItemGFX", &TrampleEnvironmentItem::trampleItemGFX);
    d.Field("stiffness", &TrampleEnvironmentItem::stiffness);
    d.Field("damping", &TrampleEnvironmentItem::damping);
    d.Field("useLocal", &TrampleEnvironmentItem::useLocal);
    d.Field("valueThreshold", &TrampleEnvironmentItem::valueThreshold);
    d.Field("velocityThreshold", &TrampleEnvironmentItem::velocityThreshold);
}

void TrampleEnvironmentItem::Awake() {
    baseRotation = trampleItemGFX ? trampleItemGFX->Rotation() : GetTransform().Rotation();
}

void TrampleEnvironmentItem::OnTriggerEnter(engine::Collider& other) {
    if (isTrampled) {
        return;
    }
    isTrampled = true;
    // Pressed down again while springing back: the bend takes over from the current pose.
    isRotating = false;
    // The axis is level and at right angles to the line from the collider. With the collider at
    // the origin and the item at (1, 0, 0) it is (0, 0, 1), and -90 degrees about that tips up
    // onto +x, away from the collider.
    rotationAxis = engine::Vector3::Cross(GetTransform().Position() - other.GetTransform().Position(),
                                          engine::Vector3::Up());
    OnTrampleStatusChanged.Invoke(engine::Argument(true));
    OnTrample.Invoke();
}

void TrampleEnvironmentItem::OnTriggerExit(engine::Collider&) {
    Release();
}

void TrampleEnvironmentItem::Release() {
    engine::Transform* graphic = trampleItemGFX.Get();
    if (graphic == nullptr) {
        return;
    }
    isTrampled = false;
    isRotating = true;
    // The spring starts from the pose reached, not from the full bend, so an early release does
    // not jump. Value 1 stands for this pose and 0 for rest.
    startingRotation = useLocal ? graphic->LocalRotation() : graphic->Rotation();
    currentValue = 1.0f;
    currentVelocity = 0.0f;
    OnTrampleStatusChanged.Invoke(engine::Argument(false));
    OnTrampleEnded.Invoke();
}

void TrampleEnvironmentItem::Update() {
    engine::Transform* graphic = trampleItemGFX.Get();
    if (graphic == nullptr) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    if (isTrampled) {
        // Each frame covers a fraction of the remaining angle, 8 * 0.02 = 0.16 at a 0.02 s step,
        // so the fall is quick at first and then eases out.
        graphic->SetRotation(engine::Quaternion::Slerp(
            graphic->Rotation(), engine::Quaternion::AngleAxis(kTrampledAngle, rotationAxis),
            kTrampleRate * dt));
        return;
    }
    if (!isRotating) {
        return;
    }
    // The velocity is updated first and the new one moves the value. With stiffness 1, damping 0.1
    // and a 0.02 s step, the first step from value 1 gives velocity -0.02 and value 0.9996. The
    // clamp at 0 keeps a long frame from turning the damping into a push the other way.
    currentVelocity = currentVelocity * std::max(0.0f, 1.0f - damping * dt) - stiffness * currentValue * dt;
    currentValue += currentVelocity * dt;
    // Both must be small: the value alone is also near 0 each time the graphic swings through rest
    // at speed. The zero set here is still written below, which lands the graphic exactly on its
    // rest pose.
    if (std::abs(currentValue) < valueThreshold && std::abs(currentVelocity) < velocityThreshold) {
        currentValue = 0.0f;
        currentVelocity = 0.0f;
        isRotating = false;
    }
    if (useLocal) {
        // Unclamped, because a negative value has to carry the graphic past rest for the wobble.
        graphic->SetLocalRotation(engine::Quaternion::SlerpUnclamped(engine::Quaternion::Identity(),
                                                                     startingRotation, currentValue));
    } else {
        graphic->SetRotation(
            engine::Quaternion::SlerpUnclamped(baseRotation, startingRotation, currentValue));
    }
}

} // namespace game
