/*
 * Moves the trailer behind a target given by ActivateThis; until then LateUpdate leaves it where
 * it is. Start only settles whether the display is shown at once or hidden for the tutorial.
 * ActivateThis puts the pile into the player's cargo and listens for trailer status changes, which
 * hide the cart or bring it back near the target. LateUpdate turns the cart first and then drives
 * it along its new forward.
 */
#include "game/vehicle/FollowingCartController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/Prefs.h"
#include "game/control/GameManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerResourceController.h"
#include "game/vehicle/WorldFollowTrailerTrigger.h"

namespace game {

namespace {

/// Share of the turn towards the target made per second.
constexpr float kTurnRate = 8.0f;
/// Speed at exactly the safe-zone distance, in units per second.
constexpr float kSpeedAtSafeZone = 10.0f;
/// Share of the speed change made per second.
constexpr float kSpeedRate = 2.0f;
/// Closer than this the cart has no direction from its target.
constexpr float kSameSpot = 1e-5f;

} // namespace

void FollowingCartController::Declare(engine::Declaration<FollowingCartController>& d) {
    d.Field("followRadius", &FollowingCartController::followRadius);
    d.Field("followRadiusSafeZone", &FollowingCartController::followRadiusSafeZone);
    d.Field("anim", &FollowingCartController::anim);
    d.Field("parentAnim", &FollowingCartController::parentAnim);
    d.Field("pile", &FollowingCartController::pile);
}

engine::Transform* FollowingCartController::TargtetTransform() {
    return parentAnim ? &parentAnim->GetTransform() : &GetTransform();
}

void FollowingCartController::Start() {
    const bool shownAtOnce = GameManager::LevelOnCurrent() != 0 ||
                             engine::Prefs::GetInt(CartTutorialCompletedKey, 0) != 0 ||
                             engine::Prefs::GetInt(WorldFollowTrailerTrigger::FollowTrailerKey, 0) != 0;
    engine::Animator* display = parentAnim.Get();
    if (shownAtOnce) {
        isTutorialCompleted = true;
        if (display != nullptr) {
            // Entered at its end, so the cart appears in its finished pose without playing the
            // animation.
            display->Play("Buy", engine::Animator::kBaseLayer, engine::Animator::kStateEnd);
        }
    } else if (display != nullptr) {
        display->GetGameObject().SetActive(false);
    }
}

void FollowingCartController::ActivateThis(engine::Transform* target) {
    followingTransform = target;
    PlayerController* player = PlayerController::Instance();
    if (PlayerResourceController* cargo =
            player != nullptr ? player->GetPlayerResourceController() : nullptr) {
        cargo->AddPile(pile.Get());
        cargo->OnTrailerActivationStatusChanged.Add(
            this, [this](bool status) { OnPlayerTrailerStatusChanged(status); });
    }
    if (engine::Animator* display = parentAnim.Get()) {
        display->SetEnabled(false);
    }
    if (isTutorialActive) {
        engine::Prefs::SetInt(CartTutorialCompletedKey, 1);
    }
    if (PlayerTutorialController* tutorial =
            player != nullptr ? player->GetPlayerTutorialController() : nullptr) {
        tutorial->DequeueArrowTarget(this);
    }
    // Listeners run before the flag below is set, so they see the value it had until now.
    onTutorialCompleted.Invoke(this);
    isTutorialCompleted = true;
}

void FollowingCartController::OnPlayerTrailerStatusChanged(bool status) {
    GetGameObject().SetActive(status);
    if (status) {
        // The cart did not follow while hidden and may be far from the target, so it is moved at
        // once instead of driving the whole way.
        JumpToPlayer();
    }
}

void FollowingCartController::JumpToPlayer() {
    engine::Transform* target = followingTransform.Get();
    if (target == nullptr) {
        return;
    }
    const engine::Vector3 from = target->Position();
    engine::Vector3 own = GetTransform().Position();
    engine::Vector3 away = own - from;
    // Too short a vector has no usable direction; zero then puts the cart on the target's own x
    // and z.
    away = away.Magnitude() < kSameSpot ? engine::Vector3::Zero() : away.Normalized();
    // Keeps the side the cart was on and its own height. From (6, 0, 8) with the target at the
    // origin, away is (0.6, 0, 0.8) and a radius of 5 gives (3, 0, 4).
    GetTransform().SetPosition(
        {from.x + away.x * followRadiusSafeZone, own.y, from.z + away.z * followRadiusSafeZone});
}

void FollowingCartController::LateUpdate() {
    engine::Transform* target = followingTransform.Get();
    if (target == nullptr) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    engine::Transform& self = GetTransform();
    engine::Vector3 look = target->Position() - self.Position();
    look.y = 0.0f;
    if (look.SqrMagnitude() > 0.0f) {
        self.SetRotation(engine::Quaternion::Slerp(self.Rotation(), engine::Quaternion::LookRotation(look),
                                                   kTurnRate * dt));
    }
    const float distance = engine::Vector3::Distance(self.Position(), target->Position());
    // Between the radii the direction stays 0, so the cart slows to a stop instead of switching
    // back and forth.
    float direction = 0.0f;
    if (distance >= followRadiusSafeZone) {
        direction = 1.0f;
    } else if (distance <= followRadius) {
        direction = -1.0f;
    }
    // With radii 3 and 5, distance 6 wants a speed of 12, distance 4 wants 0 and distance 2 wants
    // -4.
    const float wanted = distance / followRadiusSafeZone * kSpeedAtSafeZone * direction;
    // From standstill towards 12, a frame of 0.02 s adds 0.04 of the gap, 0.48; the clamp stops a
    // long frame from passing the wanted speed.
    currentSpeed += (wanted - currentSpeed) * std::clamp(kSpeedRate * dt, 0.0f, 1.0f);
    self.SetPosition(self.Position() + self.Forward() * (currentSpeed * dt));
    if (engine::Animator* animator = anim.Get()) {
        animator->SetFloat("MovementSpeed", currentSpeed);
    }
}

} // namespace game
