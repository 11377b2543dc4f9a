/*
 * Works out a camera placement on demand from the follow and look-at targets, and offers it to
 * CameraService only while enabled. State reads the transforms at the moment of the call, so
 * targets must have moved first.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraService.h"
#include "engine/core/Engine.h"

namespace engine {

CameraState VirtualCamera::State() const {
    CameraState state;
    state.position = follow_ ? follow_->Position() + followOffset_ : GetTransform().Position();
    state.rotation = GetTransform().Rotation();
    if (lookAt_) {
        const Vector3 direction = lookAt_->Position() - state.position;
        // A target at the camera's own position gives no direction; the object's own rotation then
        // stays.
        if (direction.SqrMagnitude() > 0.0f) {
            state.rotation = Quaternion::LookRotation(direction);
        }
    }
    state.fieldOfView = fieldOfView_;
    return state;
}

void VirtualCamera::OnEnable() {
    if (Engine* engine = Engine::Current()) {
        engine->GetService<CameraService>().AddVirtualCamera(this);
    }
}

void VirtualCamera::OnDisable() {
    if (Engine* engine = Engine::Current()) {
        if (CameraService* service = engine->FindService<CameraService>()) {
            service->RemoveVirtualCamera(this);
        }
    }
}

} // namespace engine
