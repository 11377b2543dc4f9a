/*
 * Flies a hand across the screen to its target and then destroys its own object. Start launches
 * the flight only without an animator; otherwise the appearance clip calls BeginMovement.
 * Initialize has to come before the flight, because Fly reads the target once at its start.
 */
#include "game/ui/NotEnoughGemsHand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

namespace game {

void NotEnoughGemsHand::Start() {
    if (!anim) {
        BeginMovement();
    }
}

void NotEnoughGemsHand::BeginMovement() {
    StartRoutine(Fly());
}

engine::Routine NotEnoughGemsHand::Fly() {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        engine::Object::Destroy(&GetGameObject());
        co_return;
    }
    const engine::Vector2 start = rect->ScreenPosition();
    const engine::Vector2 way = target - start;
    // The hand's up axis turns toward its way; on screen that is a turn about the axis out of the screen.
    const float angle = std::atan2(-way.x, way.y) * 180.0f / 3.14159265f;
    // Zero degrees points up: a way of (-1, 0), to the left, gives atan2(1, 0), or 90 degrees.
    const engine::Quaternion facing = engine::Quaternion::Euler(0.0f, 0.0f, angle);
    engine::Transform& transform = GetGameObject().GetTransform();
    for (float elapsed = 0.0f; elapsed < kFlightSeconds;) {
        co_await engine::WaitForNextFrame();
        // The clamp makes the last pass evaluate the ease at exactly 1, so the hand ends on the
        // target whatever the frame length.
        elapsed = std::min(elapsed + engine::Time::DeltaTime(), kFlightSeconds);
        const float eased = engine::EvaluateEase(engine::Ease::InExpo, elapsed / kFlightSeconds, 0.0f, 0.0f);
        rect->SetScreenPosition(start + way * eased);
        // Turns by a share of what remains, about 0.13 per frame at 60 frames per second, so the
        // turn is quick at first and then slows.
        transform.SetLocalRotation(engine::Quaternion::Slerp(transform.LocalRotation(), facing,
                                                             kTurnRate * engine::Time::DeltaTime()));
    }
    if (engine::Animator* animator = anim.Get()) {
        animator->SetTrigger("Push");
    }
    co_await engine::WaitForSeconds(kLingerSeconds);
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game
