#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Where a camera is and how it sees.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;
};

/// A camera placement that the brain may put its camera at: enabled virtual cameras compete by
/// priority. It follows a target at an offset and looks at another, else it stays where its object is.
class VirtualCamera : public Behaviour {
public:
    /// Higher wins; ties go to the latest enabled.
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    /// The transform followed (null: the camera's own object places it).
    Transform* Follow() const { return follow_.Get(); }
    void SetFollow(Transform* target) { follow_ = Ref<Transform>(target); }
    /// The transform looked at (null: the own object's rotation).
    Transform* LookAt() const { return lookAt_.Get(); }
    void SetLookAt(Transform* target) { lookAt_ = Ref<Transform>(target); }
    /// World offset from the followed target.
    Vector3 FollowOffset() const { return followOffset_; }
    void SetFollowOffset(const Vector3& offset) { followOffset_ = offset; }
    /// The lens's vertical field of view in degrees.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }

    /// Where this camera puts the view now.
    CameraState State() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = 10;
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    Vector3 followOffset_;
    float fieldOfView_ = 60.0f;
};

} // namespace engine
