/*
 * Works out how large the camera's view is at the backdrop's distance and writes that size as its
 * local scale every late update, so changes of distance, field of view or aspect are followed.
 */
#include "game/utility/ResizeToViewFrustum.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace game {

void ResizeToViewFrustum::Declare(engine::Declaration<ResizeToViewFrustum>& d) {
    d.Field("cam", &ResizeToViewFrustum::cam);
    d.Field("backgroundObjectScaleable", &ResizeToViewFrustum::backgroundObjectScaleable);
    d.Field("maintainAspectRatio", &ResizeToViewFrustum::maintainAspectRatio);
}

engine::Vector3 ResizeToViewFrustum::ReturnSizeAtPosition(const engine::Vector3& position) const {
    if (!cam) {
        return engine::Vector3::One();
    }
    // Measured from this component's own object, not from cam, so the size fits the view when the
    // two stand at the same place.
    const float distance = engine::Vector3::Distance(GetTransform().Position(), position);
    // Half the height is distance times the tangent of half the angle: at distance 10 and 60
    // degrees, 2 * 10 * 0.577 gives about 11.5.
    const float height = 2.0f * distance * std::tan(cam->FieldOfView() * engine::Mathf::Deg2Rad * 0.5f);
    const float width = height * cam->Aspect();
    return {width, maintainAspectRatio ? width : height, 1.0f};
}

void ResizeToViewFrustum::LateUpdate() {
    if (!cam || !backgroundObjectScaleable || !backgroundObjectScaleable->ActiveInHierarchy()) {
        return;
    }
    engine::Transform& target = backgroundObjectScaleable->GetTransform();
    target.SetLocalScale(ReturnSizeAtPosition(target.Position()));
}

} // namespace game
