#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Scales a backdrop to fill the camera's view at its distance, after each frame's movement.
class ResizeToViewFrustum : public engine::Behaviour {
public:
    /// The camera whose view is filled.
    engine::Ref<engine::Camera> cam;
    /// The object scaled.
    engine::Ref<engine::GameObject> backgroundObjectScaleable;
    /// Height follows width.
    bool maintainAspectRatio = false;

    /// The view's width and height (or width twice) at the distance from this object to the position.
    engine::Vector3 ReturnSizeAtPosition(const engine::Vector3& position) const;

    void LateUpdate() override;

    static void Declare(engine::Declaration<ResizeToViewFrustum>& d);
};

} // namespace game
