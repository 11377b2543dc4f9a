#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/RubblePile.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"

namespace game {

/// The trailer cart: once activated it follows the player, keeping between two radii, and its pile is
/// part of the cargo. It hides with the vehicle's trailer status.
class FollowingCartController : public engine::Behaviour, public ITutorialReceiver {
public:
    /// 1 once the first level's cart tutorial is done (int).
    static constexpr const char* CartTutorialCompletedKey = "CartTutorialCompleted";
    /// Height of tutorial texts over the cart.
    static constexpr float kTextHeight = 2.75f;

    /// Editor-set: nearer than this the cart backs off.
    float followRadius = 3.0f;
    /// Editor-set: farther than this the cart drives after its target; also where it is placed.
    float followRadiusSafeZone = 5.0f;
    /// Editor-set: the cart's animator (float "MovementSpeed").
    engine::Ref<engine::Animator> anim;
    /// Editor-set: the display parent's animator (state "Buy").
    engine::Ref<engine::Animator> parentAnim;
    /// Editor-set: the cart's cargo.
    engine::Ref<RubblePile> pile;

    /// What the cart follows, or null until activated.
    engine::Transform* FollowingTransform() const { return followingTransform.Get(); }
    /// Signed speed along the cart's forward (negative backs off).
    float CurrentSpeed() const { return currentSpeed; }

    /// Starts following the target with the cart's pile in the cargo.
    void ActivateThis(engine::Transform* target);
    /// Places the cart beside its target.
    void JumpToPlayer();
    /// Shows or hides the cart with the vehicle's trailer.
    void OnPlayerTrailerStatusChanged(bool status);

    engine::Transform* TargtetTransform() override;
    float YOffsetUsed() const override { return kTextHeight; }

    void Start() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<FollowingCartController>& d);

private:
    engine::Ref<engine::Transform> followingTransform;
    float currentSpeed = 0.0f;
};

} // namespace game
