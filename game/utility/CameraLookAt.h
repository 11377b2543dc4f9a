#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Turns a label to face a camera after each frame's movement.
class CameraLookAt : public engine::Behaviour {
public:
    /// Turn about the vertical axis only.
    bool constrainY = true;
    /// Turn half around, so that the object's back faces the camera.
    bool flipY = true;
    /// Copy the camera's rotation instead.
    bool hardCameraClamp = false;

    /// The camera faced; the main camera when unset at start.
    engine::Camera* Cam() const { return cam.Get(); }
    void SetCam(engine::Camera* camera) { cam = camera; }

    void Start() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<CameraLookAt>& d);

private:
    engine::Ref<engine::Camera> cam;
};

} // namespace game
