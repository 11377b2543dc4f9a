/*
 * Throws a gem out from where it appears and decides when it may be picked up. Start locks
 * collection and runs Launch, which waits for a physics step, pushes the body and then watches it
 * step by step until it sleeps. The player's trigger event sets homing, which ends that watch, and
 * freezes the body. CollectThis credits one gem and destroys the object.
 */
#include "game/gameplay/CollectableGem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/control/AudioManager.h"
#include "game/control/CurrencyManager.h"
#include "game/control/IGameScreens.h"

namespace game {

void CollectableGem::Declare(engine::Declaration<CollectableGem>& d) {
    d.Required("groundCollider", &CollectableGem::groundCollider);
    d.Field("collectClip", &CollectableGem::collectClip);
    d.Required("rb", &CollectableGem::rb);
    d.Field("launchForce", &CollectableGem::launchForce);
    d.Field("launchTorque", &CollectableGem::launchTorque);
}

void CollectableGem::Start() {
    IsCollectable = false;
    OnPlayerTriggered.Add(this, [this](GroundCollectable*, PlayerInteractionController*) {
        homing = true;
        Settle();
    });
    StartRoutine(Launch());
}

void CollectableGem::Settle() {
    // The body turns kinematic before the ground collider goes off; a body still under gravity
    // would fall through the ground.
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(true);
        body->SetInterpolation(engine::RigidbodyInterpolation::None);
    }
    if (engine::Collider* ground = groundCollider.Get()) {
        ground->SetEnabled(false);
    }
}

engine::Routine CollectableGem::Launch() {
    // The gem may be destroyed while the routine waits, so self is tested after each wait before a
    // member is read.
    engine::Ref<CollectableGem> self(this);
    co_await engine::WaitForFixedUpdate();
    if (!self) {
        co_return;
    }
    // Without a body there is nothing to launch and nothing that could fall asleep, so the gem is
    // collectable at once.
    if (rb.Get() == nullptr) {
        IsCollectable = true;
        co_return;
    }
    // The upward part is fixed at 1 before normalising, so even the flattest throw, with both
    // sides at 1, leaves at about 35 degrees above the ground.
    const engine::Vector3 direction =
        engine::Vector3(engine::Random::Range(-1.0f, 1.0f), 1.0f, engine::Random::Range(-1.0f, 1.0f))
            .Normalized();
    rb->AddForce(direction * launchForce, engine::ForceMode::VelocityChange);
    rb->AddTorque(engine::Random::OnUnitSphere() * launchTorque, engine::ForceMode::VelocityChange);
    while (self && !homing) {
        engine::Rigidbody* body = rb.Get();
        if (body == nullptr) {
            IsCollectable = true;
            co_return;
        }
        if (body->IsSleeping()) {
            Settle();
            IsCollectable = true;
            co_return;
        }
        aliveTimer += engine::Time::FixedDeltaTime();
        // With steps of 0.02 seconds this is reached after about 50 of them. The loop goes on, so
        // a gem that is still rolling can settle later.
        if (aliveTimer > kAliveBeforeCollectable) {
            IsCollectable = true;
        }
        co_await engine::WaitForFixedUpdate();
    }
}

void CollectableGem::CollectThis() {
    // The two routes exclude each other, so one pickup is not credited twice.
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->SpawnGem("GemPickup");
    } else if (CurrencyManager* currencies = CurrencyManager::Instance();
               currencies != nullptr && currencies->Gems) {
        // Without a currency bar the gem is credited here, so it is not lost.
        currencies->Gems->IncrementValue(1.0f, std::string("GemPickup"), true);
    }
    if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && collectClip) {
        audio->PlaySoundNow(collectClip, true);
    }
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game
