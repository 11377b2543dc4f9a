/*
 * Turns pushing, burning and blasts into a single one-time explosion. Pushing and burning wear
 * health01 down through IncrementHealth, while explosion-layer contact, the wrecking ball and the
 * bomber go straight to Explode. These routes and OnLoadRemoveItem share the exploded flag, so the
 * payout and the claim happen at most once. Explode moves the chunks and the volume out of the
 * prop before destroying it.
 */
#include "game/gameplay/ExplodableItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/control/IGameScreens.h"
#include "game/gameplay/CompressableMeshItem.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/gameplay/SphereReach.h"
#include "game/gameplay/StructureColliderCube.h"
#include "game/vehicle/BomberVehicleController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerFadeController.h"

namespace game {

void ExplodableItem::Declare(engine::Declaration<ExplodableItem>& d) {
    d.Required("explodeObject", &ExplodableItem::explodeObject);
    d.Field("anim", &ExplodableItem::anim);
    d.Field("attachedBuildingPieces", &ExplodableItem::attachedBuildingPieces);
    d.Field("ForceInstantSave", &ExplodableItem::forceInstantSave);
}

// InitializeAwake does nothing on a second call, so it does not matter whether a chunk's own Awake
// ran before this.
void ExplodableItem::Start() {
    for (CompressableMeshItem* item : GetComponentsInChildren<CompressableMeshItem>(true)) {
        item->Initialize();
    }
    for (const engine::Ref<FallingBuildingPiece>& piece : attachedBuildingPieces) {
        if (piece) {
            piece->InitializeAwake();
        }
    }
}

// From just under 0.5 the prop lasts about 5 s at 0.1 per second, less if it is still being
// pushed.
void ExplodableItem::Update() {
    if (health01 < kBurningHealth) {
        IncrementHealth(-kBurnRate * engine::Time::DeltaTime());
    }
}

void ExplodableItem::IncrementHealth(float amount) {
    health01 = std::clamp(health01 + amount, 0.0f, 1.0f);
    if (engine::Animator* animator = anim.Get()) {
        // The two parameters mirror each other: health 0.3 gives a ShakeSpeed of 0.7.
        animator->SetFloat("Health01", health01);
        animator->SetFloat("ShakeSpeed", 1.0f - health01);
    }
    if (health01 <= 0.0f) {
        Explode();
    }
}

// Compares the owning objects, so a body on another object, even a child of the player, does not
// count. The player is looked up again as long as none has been found.
PlayerController* ExplodableItem::PlayerOf(const engine::Rigidbody* body) {
    if (!playerController) {
        playerController = PlayerController::Instance();
    }
    PlayerController* player = playerController.Get();
    if (body == nullptr || player == nullptr || &body->GetGameObject() != &player->GetGameObject()) {
        return nullptr;
    }
    return player;
}

void ExplodableItem::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.GetGameObject().Layer() == StructureColliderCube::kExplosionLayer) {
        Explode();
        return;
    }
    // Only the player's vehicle bounces off or sets the prop off; a falling chunk does neither.
    PlayerController* player = PlayerOf(collision.GetRigidbody());
    if (player == nullptr) {
        return;
    }
    if (player->CurrentWreckingBallStatus()) {
        Explode();
    } else {
        player->OnHitPost(collision.Impulse().Magnitude());
    }
}

void ExplodableItem::OnCollisionStay(const engine::Collision& collision) {
    PlayerController* player = PlayerOf(collision.GetRigidbody());
    if (player == nullptr) {
        return;
    }
    player->TryAddSlowdown(kPushSlowdown, false);
    // Runs once per physics step, hence the fixed delta. Damage 0.25 removes 0.5 per second, so a
    // fresh prop reaches the burning threshold after about 1 s of contact.
    IncrementHealth(-(player->CurrentDamage() * engine::Time::FixedDeltaTime() * 2.0f));
}

void ExplodableItem::OnTriggerEnter(engine::Collider& other) {
    // The bomber is searched for in the parents, so any of its child colliders will do, but only
    // if the collider has a body attached.
    if (other.GetGameObject().Layer() == StructureColliderCube::kExplosionLayer ||
        (other.AttachedRigidbody() != nullptr &&
         other.GetGameObject().GetComponentInParent<BomberVehicleController>() != nullptr)) {
        Explode();
    }
}

void ExplodableItem::Explode() {
    if (exploded) {
        return;
    }
    // Set before any effect, so a call that comes back here while the chunks or listeners react
    // returns at once.
    exploded = true;
    const engine::Vector3 position = GetTransform().Position();
    if (engine::GameObject* volume = explodeObject.Get()) {
        if (PlayerController* player = PlayerController::Instance()) {
            if (PlayerFadeController* fade = player->GetPlayerFadeController()) {
                fade->OnExplosionActivated(SphereReach(*volume), volume->GetTransform().Position());
            }
        }
    }
    for (const engine::Ref<FallingBuildingPiece>& held : attachedBuildingPieces) {
        FallingBuildingPiece* piece = held.Get();
        if (piece == nullptr) {
            continue;
        }
        // Unparented with its world pose kept, otherwise the chunk would be destroyed along with
        // the prop. ActivateThis must precede the force, because a body that is still kinematic
        // ignores it.
        piece->GetTransform().SetParent(nullptr, true);
        piece->ActivateThis();
        if (piece->Rigidbody) {
            piece->Rigidbody->AddExplosionForce(kChunkForce, position, kChunkForceRadius);
        }
    }
    // The volume is detached before it is switched on, so it outlives the prop.
    if (engine::GameObject* volume = explodeObject.Get()) {
        volume->GetTransform().SetParent(nullptr, true);
        volume->SetActive(true);
    }
    OnClaimed.Invoke(this);
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->SpawnCash(kExplosionPayout, position, "Explosion");
    }
    engine::Object::Destroy(&GetGameObject());
}

void ExplodableItem::OnLoadRemoveItem() {
    // Marks the prop as exploded without calling Explode, so a contact before the object is gone
    // brings no blast or payout.
    exploded = true;
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game
