#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Base of the labels that float over points of the 3D world: each frame after the world has moved the
/// label goes to the point's screen position, shrinks away with distance, and switches off beyond a margin
/// around the screen.
class UIWorldSpaceTrackingMovingDisplayItem : public engine::Behaviour {
public:
    /// Editor-set: switched off while the label is out of view.
    engine::Ref<engine::GameObject> rootActivationObject;
    /// Editor-set: pixels beyond the screen's sides at which the label counts as out of view.
    float widthForDeactivation = 300.0f;
    /// Editor-set: camera distances between which the label shrinks from full size to nothing.
    float distanceForScaleDownStart = 40.0f;
    float distanceForScaleDownEnd = 60.0f;
    /// The world point followed.
    engine::Ref<engine::Transform> trackingTransform;

    /// The label is in view.
    bool IsInView() const { return active; }

    /// Runs when the label comes back into view.
    virtual void OnEnabled() = 0;
    void Start() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<UIWorldSpaceTrackingMovingDisplayItem>& d) {
        d.Field("rootActivationObject", &UIWorldSpaceTrackingMovingDisplayItem::rootActivationObject);
        d.Field("widthForDeactivation", &UIWorldSpaceTrackingMovingDisplayItem::widthForDeactivation);
        d.Field("distanceForScaleDownStart",
                &UIWorldSpaceTrackingMovingDisplayItem::distanceForScaleDownStart);
        d.Field("distanceForScaleDownEnd", &UIWorldSpaceTrackingMovingDisplayItem::distanceForScaleDownEnd);
        d.Field("trackingTransform", &UIWorldSpaceTrackingMovingDisplayItem::trackingTransform);
    }

private:
    engine::Vector3 baseScale{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Camera> cam;
    bool active = true;
};

} // namespace game
