/*
 * Alternates a zombie between idling and walking on a timer, and turns it into a ragdoll on the
 * first effective hit. SeekDestination gives the agent a goal, while OnAnimatorMove moves the
 * transform by the animation's root motion and feeds the result back to the agent. OnTriggerEnter
 * turns a contact into a launch velocity for RagdollThis, which tears down the walking parts and
 * frees the limbs collected in Start. IsRagdoll is never reset here, and once set it stops the
 * timer, the root motion and further hits.
 */
#include "game/gameplay/WalkingZombie.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/control/AudioSourceWrapper.h"
#include "game/gameplay/CollectableZombie.h"
#include "game/gameplay/StructurePlayer.h"

namespace game {

void WalkingZombie::Declare(engine::Declaration<WalkingZombie>& d) {
    d.Required("collectableZombie", &WalkingZombie::collectableZombie);
    d.Required("agent", &WalkingZombie::agent);
    d.Required("anim", &WalkingZombie::anim);
    d.Field("sourceWrapper", &WalkingZombie::sourceWrapper);
}

void WalkingZombie::Start() {
    walkingHash = engine::Animator::StringToHash("Walking");
    const engine::Rigidbody* own = GetComponent<engine::Rigidbody>();
    // The search includes the zombie's own object, whose body is skipped: it is destroyed at the
    // knock-down, while the limbs are set loose.
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
        if (body != own) {
            rigidbodies.emplace_back(body);
        }
    }
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) {
        if (&collider->GetGameObject() != &GetGameObject()) {
            allRigidbodyColliders.emplace_back(collider);
        }
    }
    // The animation walks the zombie; the agent only plans and keeps it on the mesh.
    if (agent) {
        agent->SetUpdatePosition(false);
        agent->SetUpdateRotation(false);
    }
    // The body piece stays off while the zombie walks; RagdollThis switches it on.
    if (collectableZombie) {
        collectableZombie->SetEnabled(false);
    }
}

// One timer serves all the phases. When it runs out during a walk, the zombie idles for 2 to 5
// seconds; when it runs out otherwise, a new destination is sought.
void WalkingZombie::Update() {
    if (IsRagdoll) {
        return;
    }
    if (repathTimer > 0.0f) {
        repathTimer -= engine::Time::DeltaTime();
    } else if (isPathing) {
        isPathing = false;
        if (anim) {
            anim->SetBool(walkingHash, false);
        }
        repathTimer = engine::Random::Range(kIdleMin, kIdleMax);
    } else {
        // Set before the search because a successful search overwrites it with the walking span.
        // After a failed one this value stands and the next try comes 3 seconds later.
        repathTimer = kRetryDelay;
        SeekDestination();
    }
}

void WalkingZombie::SeekDestination() {
    const engine::Vector3 position = GetTransform().Position();
    engine::Vector3 spot = position;
    if (StructurePlayer* player = StructurePlayer::Current()) {
        const engine::Vector3 toPlayer = player->Position() - position;
        // With the vehicle 20 units away the spot lies 5 units towards it, and with the vehicle 3
        // units away it is the vehicle's own position. Without a player it stays the zombie's
        // position, so the zombie just wanders.
        spot = toPlayer.Magnitude() < kStepTowardsPlayer
                   ? player->Position()
                   : position + toPlayer.Normalized() * kStepTowardsPlayer;
    }
    engine::NavMeshHit hit;
    // The random offset of up to 15 units outweighs the step of 5, so a single walk may lead away
    // from the vehicle; the approach only shows over many walks.
    if (!agent || !engine::NavMesh::SamplePosition(spot + engine::Random::InsideUnitSphere() * kWanderRadius,
                                                   hit, kSampleDistance, engine::NavMesh::kAllAreas)) {
        return;
    }
    // The agent may start switched off, as the template's does: a world's objects wake for a frame before
    // its navigation mesh is built, and an agent awake then would look for a mesh that is not there yet.
    if (!agent->Enabled()) {
        agent->SetEnabled(true);
    }
    agent->SetDestination(hit.position);
    if (anim) {
        anim->SetBool(walkingHash, true);
    }
    isPathing = true;
    // The walk ends by the clock, not on arrival: a far destination is dropped when the span is
    // over.
    repathTimer = engine::Random::Range(kWalkMin, kWalkMax);
}

void WalkingZombie::OnAnimatorMove() {
    if (IsRagdoll || !anim || !agent || !agent->Enabled()) {
        return;
    }
    engine::Transform& transform = GetTransform();
    engine::Vector3 root = transform.Position() + anim->DeltaPosition();
    // The animation supplies the movement in x and z, but the height comes from the agent, which
    // keeps the feet on the mesh over slopes.
    root.y = agent->NextPosition().y;
    transform.SetPosition(root);
    // The agent does not move the transform itself, so it has to be told where the animation went,
    // or its planned position would drift away from the zombie.
    agent->SetNextPosition(root);
    const engine::Vector3 toDestination = agent->Destination() - root;
    // At the destination the vector is close to zero and has no direction to look along.
    if (toDestination.Magnitude() > kTurnDeadZone) {
        transform.SetRotation(engine::Quaternion::Slerp(transform.Rotation(),
                                                        engine::Quaternion::LookRotation(toDestination),
                                                        kTurnRate * engine::Time::DeltaTime()));
    }
}

void WalkingZombie::OnTriggerEnter(engine::Collider& other) {
    if (IsRagdoll) {
        return;
    }
    const int layer = other.GetGameObject().Layer();
    // Ordinary triggers are passed over, since they are zones and not bodies; a trigger counts
    // only on the explosion layer. Solid colliders on any layer but the ignored one knock the
    // zombie down.
    if (layer == kIgnoredLayer || (other.IsTrigger() && layer != kExplosionLayer)) {
        return;
    }
    const engine::Vector3 position = GetTransform().Position();
    if (layer == kExplosionLayer) {
        const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&other);
        // The radius doubles as launch speed: a sphere of radius 2 scaled by 1.5 throws the limbs
        // at 3 units per second, so bigger blasts throw harder.
        const float radius =
            sphere != nullptr ? sphere->Radius() * other.GetTransform().LocalScale().x : kDefaultVolumeRadius;
        RagdollThis((position - other.GetBounds().center).Normalized() * radius);
        return;
    }
    // Adding up before normalizing lifts the throw: a hit from the side at equal height goes off
    // at 45 degrees, about 3.5 units per second outwards and 3.5 upwards.
    const engine::Vector3 away = (position - other.GetTransform().Position()).Normalized();
    RagdollThis((away + engine::Vector3::Up()).Normalized() * kBodyHitStrength);
}

void WalkingZombie::RagdollThis(engine::Vector3 hitVector) {
    if (IsRagdoll) {
        return;
    }
    // Set before anything else, so a contact or listener that calls back in during the steps below
    // returns at the check above.
    IsRagdoll = true;
    if (anim) {
        anim->SetEnabled(false);
    }
    if (engine::Collider* own = GetComponent<engine::Collider>()) {
        own->SetEnabled(false);
    }
    if (CollectableZombie* body = collectableZombie.Get()) {
        body->SetEnabled(true);
        // The hierarchy is turned round: the body becomes a root and the zombie its child.
        // Detaching comes first because an object cannot be parented to its own descendant.
        body->GetTransform().SetParent(nullptr);
        GetTransform().SetParent(&body->GetTransform());
    }
    if (agent) {
        // Agent, own rigidbody and animator go at once, not at the end of the frame, so none of
        // them still steers the zombie when the limbs are released below.
        engine::Object::DestroyImmediate(agent.Get());
    }
    if (engine::Rigidbody* own = GetComponent<engine::Rigidbody>()) {
        engine::Object::DestroyImmediate(own);
    }
    if (anim) {
        engine::Object::DestroyImmediate(anim.Get());
    }
    if (sourceWrapper) {
        sourceWrapper->Play();
    }
    // A listener of OnClaimed may destroy the zombie. The reference then reads null, and the limb
    // lists, which are members, must not be touched.
    const engine::Ref<WalkingZombie> self(this);
    OnClaimed.Invoke(this);
    if (!self) {
        return;
    }
    for (const engine::Ref<engine::Rigidbody>& body : rigidbodies) {
        if (body) {
            // A kinematic body ignores forces, so this has to come before the push. VelocityChange
            // leaves mass out, which starts heavy and light limbs at the same speed.
            body->SetIsKinematic(false);
            body->AddForce(hitVector, engine::ForceMode::VelocityChange);
        }
    }
    for (const engine::Ref<engine::Collider>& collider : allRigidbodyColliders) {
        if (collider) {
            collider->SetEnabled(true);
        }
    }
}

void WalkingZombie::InstantDestroyThis() {
    if (IsBeingInstantDestroyed) {
        return;
    }
    IsBeingInstantDestroyed = true;
    // The body needs its own destruction: after a knock-down it is the zombie's parent, and
    // destroying a child leaves the parent standing. It is fetched before the first Destroy call,
    // while the reference is sure to be readable.
    engine::GameObject* body = collectableZombie ? &collectableZombie->GetGameObject() : nullptr;
    engine::Object::Destroy(&GetGameObject());
    if (body != nullptr) {
        engine::Object::Destroy(body);
    }
}

} // namespace game
