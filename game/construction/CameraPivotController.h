#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Camera;
} // namespace engine

namespace game {

/// Keeps its object on the ground under the centre of a camera's view.
class CameraPivotController : public engine::Behaviour {
public:
    /// Layer of the ground the pivot stands on.
    static constexpr int kPivotGroundLayer = 25;

    /// Editor-set: the camera whose view centre is followed; the main camera when left unset.
    engine::Ref<engine::Camera> cam;

    void Start() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<CameraPivotController>& d) {
        d.Field("cam", &CameraPivotController::cam);
    }
};

} // namespace game
