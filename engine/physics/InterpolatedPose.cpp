/*
 * Works out where to draw a transform carried by an interpolating body, by applying the body's
 * offset between step pose and drawn pose to the transform's world matrix. The output is written
 * only when the result is true.
 */
#include "engine/physics/InterpolatedPose.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

bool InterpolatedPose(const Transform& transform, Matrix4x4& drawn) {
    const Rigidbody* body = transform.GetComponentInParent<Rigidbody>();
    if (body == nullptr || body->Interpolation() != RigidbodyInterpolation::Interpolate) {
        return false;
    }
    const Transform& bodyTransform = body->GetTransform();
    const Vector3 position = bodyTransform.Position();
    const Vector3 drawnPosition = body->DrawPosition();
    const Quaternion rotation = bodyTransform.Rotation();
    const Quaternion drawnRotation = body->DrawRotation();
    if (drawnPosition == position && drawnRotation == rotation) {
        return false;
    }
    // The body's own offset from its step pose moves everything it carries alike.
    const Matrix4x4 offset = Matrix4x4::TRS(drawnPosition, drawnRotation, Vector3::One()) *
                             Matrix4x4::TRS(position, rotation, Vector3::One()).Inverse();
    // With a body at x = 10 drawn at x = 9.5 and no turn, a child at x = 12 is drawn at 11.5.
    drawn = offset * transform.LocalToWorldMatrix();
    return true;
}

} // namespace engine
