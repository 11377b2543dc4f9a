/*
 * Takes a knocked-down zombie's body from its fall to the player's cargo. OnEnable starts the Fall
 * routine, which watches the body frame by frame until it settles, is collected or is lost; the
 * collision callbacks feed it IsGrounded and the trigger callbacks isInPlayerCircle. A falling
 * body is collected by the routine after a wait inside the collection sphere, a settled one by
 * OnTriggerEnter at once. Both routes end in CollectThis, and isFalling and Collected keep them
 * apart.
 */
#include "game/gameplay/CollectableZombie.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "game/control/GameManager.h"
#include "game/control/HapticManager.h"
#include "game/gameplay/StructurePlayer.h"
#include "game/gameplay/WalkingZombie.h"

namespace game {

void CollectableZombie::Declare(engine::Declaration<CollectableZombie>& d) {
    d.Inherit<CollectablePiece>();
    d.Field("Rigidbody", &CollectableZombie::Rigidbody);
    d.Field("Collider", &CollectableZombie::Collider);
}

void CollectableZombie::Awake() {
    zombie = GetComponentInParent<WalkingZombie>(true);
}

void CollectableZombie::Start() {
    const GameManager* manager = GameManager::Instance();
    // At a level value of 200 a body is worth 200 * 0.05 = 10; without a manager it is worth 0.
    SetValue((manager != nullptr ? manager->GetLevelValue(-1) : 0.0f) * kLevelValueShare);
}

void CollectableZombie::OnEnable() {
    // A body switched on with its zombie still walking waits for the knock-down.
    const WalkingZombie* owner = zombie.Get();
    if (Collected || isFalling || (owner != nullptr && !owner->IsRagdoll)) {
        return;
    }
    // Set before the routine starts, so that enabling the body again in mid-fall does not start a
    // second routine advancing the same timers.
    isFalling = true;
    StartRoutine(Fall());
}

engine::Routine CollectableZombie::Fall() {
    engine::Ref<CollectableZombie> self(this);
    while (self && self->isFalling && !self->Collected) {
        co_await engine::WaitForEndOfFrame();
        // The body may be destroyed, settled or collected during the wait, so the conditions are
        // tested again before it is touched.
        if (!self || !self->isFalling || self->Collected) {
            break;
        }
        CollectableZombie& body = *self;
        const float dt = engine::Time::DeltaTime();
        if (body.IsGrounded) {
            // The timer is not reset when contact is lost, so grounded time adds up over bounces:
            // 1.5 s, a hop and another 0.6 s settle the body.
            body.delayGroundedTimer += dt;
            if (body.delayGroundedTimer > kSettleDelay) {
                body.Settle();
                break;
            }
        }
        engine::Transform& transform = body.GetTransform();
        if (body.Rigidbody) {
            // A body that has sunk below height 0 is lifted back and put to sleep, and the sleep
            // test below then settles it without the grounded wait.
            if (engine::Vector3 position = transform.Position(); position.y < 0.0f) {
                position.y = 0.0f;
                transform.SetPosition(position);
                const engine::Vector3 velocity = body.Rigidbody->Velocity();
                body.Rigidbody->SetVelocity({velocity.x, 0.0f, velocity.z});
                body.Rigidbody->Sleep();
            }
            if (body.Rigidbody->IsSleeping()) {
                body.IsGrounded = true;
                body.Settle();
                break;
            }
        }
        if (transform.Position().y < kLostHeight) {
            if (WalkingZombie* owner = body.zombie.Get()) {
                owner->InstantDestroyThis();
            }
            break;
        }
        // The timer crosses 1 second once, so the routine offers the body a single time. If the
        // player has no room then, collecting is left to OnTriggerEnter after the body has
        // settled.
        if (body.isInPlayerCircle && body.delayCollectTimer < kCollectDelay) {
            body.delayCollectTimer += dt;
            if (body.delayCollectTimer >= kCollectDelay) {
                if (StructurePlayer* player = StructurePlayer::Current()) {
                    body.CollectThis(*player);
                }
            }
        }
    }
}

void CollectableZombie::Settle() {
    GetGameObject().SetLayer(kCarriedLayer);
    isFalling = false;
    if (Rigidbody) {
        Rigidbody->SetIsKinematic(true);
        Rigidbody->SetInterpolation(engine::RigidbodyInterpolation::None);
    }
    // The body keeps its own collider so that the collection sphere still meets it once settled.
    DestroyLimbPhysics();
}

void CollectableZombie::DestroyLimbPhysics() {
    for (engine::Rigidbody* limb : GetComponentsInChildren<engine::Rigidbody>(true)) {
        // Settle must keep the body's own rigidbody. When CollectThis calls this, that one is
        // already destroyed and the loop clears the limbs of a body taken in mid-fall.
        if (limb == Rigidbody.Get()) {
            continue;
        }
        engine::GameObject& object = limb->GetGameObject();
        for (engine::Joint* joint : object.GetComponents<engine::Joint>()) {
            engine::Object::DestroyImmediate(joint);
        }
        for (engine::Collider* collider : object.GetComponents<engine::Collider>()) {
            engine::Object::DestroyImmediate(collider);
        }
        engine::Object::DestroyImmediate(limb);
    }
}

void CollectableZombie::CollectThis(StructurePlayer& player) {
    if (Collected || !player.CanCollectAnotherPiece()) {
        return;
    }
    ActivateCollectedStatus();
    player.CollectPiece(*this);
    DestroyLimbPhysics();
}

void CollectableZombie::ActivateCollectedStatus() {
    if (const WalkingZombie* owner = zombie.Get(); owner != nullptr && owner->IsBeingInstantDestroyed) {
        return;
    }
    GetGameObject().SetLayer(kCarriedLayer);
    Collected = true;
    isFalling = false;
    if (Rigidbody) {
        Rigidbody->SetIsKinematic(true);
    }
    HapticManager::PlayHaptic(engine::HapticPreset::Selection);
    if (Collider) {
        engine::Object::DestroyImmediate(Collider.Get());
    }
    if (Rigidbody) {
        engine::Object::DestroyImmediate(Rigidbody.Get());
    }
}

void CollectableZombie::OnCollisionEnter(const engine::Collision& collision) {
    if (isFalling && collision.GetGameObject().Layer() == kGroundLayer) {
        IsGrounded = true;
    }
}

void CollectableZombie::OnCollisionExit(const engine::Collision& collision) {
    if (isFalling && collision.GetGameObject().Layer() == kGroundLayer) {
        IsGrounded = false;
    }
}

void CollectableZombie::OnTriggerEnter(engine::Collider& other) {
    if (Collected || other.GetGameObject().Layer() != kCollectionSphereLayer) {
        return;
    }
    // A body still falling is left to Fall, which waits out kCollectDelay first.
    if (!isFalling || (Rigidbody && Rigidbody->IsKinematic())) {
        if (StructurePlayer* player = StructurePlayer::Current()) {
            CollectThis(*player);
        }
    }
    isInPlayerCircle = true;
}

void CollectableZombie::OnTriggerExit(engine::Collider& other) {
    if (other.GetGameObject().Layer() == kCollectionSphereLayer) {
        isInPlayerCircle = false;
    }
}

} // namespace game
