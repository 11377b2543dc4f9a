/*
 * Scales the item up from nothing while a routine moves it along the spline, then destroys it at
 * the end of the path or when the path is gone.
 */
#include "game/gameplay/ConveyerItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/spline/Spline.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void ConveyerItem::BeginTravel(engine::Spline* path) {
    computer = path;
    StartRoutine(Travel());
}

engine::Routine ConveyerItem::Travel() {
    engine::Ref<ConveyerItem> self(this);
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(engine::Vector3::Zero());
    engine::DOScale(transform, 1.0f, kPunchInSeconds).SetEase(punchInCurve);
    // An item whose path goes away mid-ride ends its ride there.
    float percent = 0.0f;
    while (percent < 1.0f) {
        co_await engine::WaitForEndOfFrame();
        if (!self || !self->computer) {
            break;
        }
        self->GetTransform().SetPosition(self->computer->EvaluatePosition(percent));
        // Progress is a share of the path: a frame of 0.02 s adds 0.0066, so the ride takes about
        // 152 frames or 3 seconds whatever the path's length.
        percent += engine::Time::DeltaTime() * kTravelSpeed;
    }
    if (self) {
        engine::Object::Destroy(&self->GetGameObject());
    }
}

} // namespace game
