/*
 * Keeps a UI element over a tracked world object, shrinks it with distance and switches its
 * content off beyond the sides of the screen. Start stores the camera and the original scale, and
 * LateUpdate does the rest.
 */
#include "game/ui/canvas/UIWorldSpaceTrackingMovingDisplayItem.h"

#include <algorithm>

#include "engine/platform/Screen.h"

namespace game {

void UIWorldSpaceTrackingMovingDisplayItem::Start() {
    cam = engine::Camera::Main();
    baseScale = GetGameObject().GetTransform().LocalScale();
}

void UIWorldSpaceTrackingMovingDisplayItem::LateUpdate() {
    if (!trackingTransform) {
        return;
    }
    if (!cam) {
        cam = engine::Camera::Main();
        if (!cam) {
            return;
        }
    }
    engine::Transform& transform = GetGameObject().GetTransform();
    engine::Vector3 p = cam->WorldToScreenPoint(trackingTransform->Position());
    transform.SetPosition({p.x, p.y, 0.0f});
    // With a start of 50 and an end of 100, a depth of 75 gives t = 0.5 and half the size; from
    // 100 on the scale is 0. The two distances must differ, as their difference is the divisor.
    float t =
        std::clamp((p.z - distanceForScaleDownStart) / (distanceForScaleDownEnd - distanceForScaleDownStart),
                   0.0f, 1.0f);
    transform.SetLocalScale(baseScale * (1.0f - t));
    // Only the horizontal position counts: with a width of 1000 and a margin of 100, x must lie
    // between -100 and 1100.
    bool inView = p.x > -widthForDeactivation &&
                  p.x < static_cast<float>(engine::Screen::Width()) + widthForDeactivation;
    // Going on only after a change makes OnEnabled run once per entry into view, not every frame.
    if (inView == active) {
        return;
    }
    active = inView;
    if (rootActivationObject) {
        rootActivationObject->SetActive(inView);
    }
    if (inView) {
        OnEnabled();
    }
}

} // namespace game
