/*
 * Takes a cash note from its pile to its payout. SetValueAndInitialize resets every state flag, so
 * it has to run before a note is used again. The player's touch can release the whole pile through
 * attachedPile, and ActivateCollection then cuts that link; Update counts the delay, Collect sends
 * the note to the player and Pay credits it. CashOut is the other ending and hands the value to
 * its caller. Both endings test and set isCollected, which keeps a note from paying twice.
 */
#include "game/gameplay/CollectableCash.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/tween/TransformTweens.h"
#include "game/control/AudioManager.h"
#include "game/control/HapticManager.h"
#include "game/gameplay/CashAddUp.h"
#include "game/gameplay/CashPile.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/vehicle/PlayerController.h"

namespace game {

void CollectableCash::Awake() {
    engine::GameObject& self = GetGameObject();
    if (!rb) {
        rb = self.GetComponent<engine::Rigidbody>();
    }
    if (!col) {
        col = self.GetComponent<engine::Collider>();
    }
    if (!rend) {
        rend = self.GetComponentInChildren<engine::Renderer>(true);
    }
}

void CollectableCash::SetSolid(bool solid) {
    if (engine::Collider* collider = col.Get()) {
        collider->SetIsTrigger(!solid);
    }
}

void CollectableCash::SetValueAndInitialize(float value, int index, CashPile* pile) {
    attachedPile = pile;
    Value = value;
    moneyIndex = index;
    // The index is clamped to the list: with three materials, index 5 takes the last and -1 the
    // first. With no materials the renderer keeps its look.
    if (engine::Renderer* renderer = rend.Get(); renderer != nullptr && !allCashMaterials.empty()) {
        const int last = static_cast<int>(allCashMaterials.size()) - 1;
        renderer->SetSharedMaterial(allCashMaterials[static_cast<std::size_t>(std::clamp(index, 0, last))]);
    }
    SetSolid(false);
    // Kinematic, the note rests on its slot instead of falling. Collision detection is switched
    // back on because Collect turns it off.
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetDetectCollisions(true);
        body->SetIsKinematic(true);
    }
    isCollected = false;
    isActive = false;
    isPendingCollection = false;
    isCollectable = false;
    delayCollectTimer = 0.0f;
}

void CollectableCash::AddTween(engine::Tween tween) {
    // The old fly-in is completed before the new one is stored, because its callback empties
    // movementTween and would otherwise drop the new handle.
    if (movementTween && movementTween.IsActive()) {
        movementTween.Complete();
    }
    movementTween = tween;
    engine::Ref<CollectableCash> self(this);
    movementTween.OnComplete([self] {
        if (self) {
            self->movementTween = {};
            self->SetSolid(true);
        }
    });
}

void CollectableCash::ActivateCollection(bool setPendingCollectionStatus, float overrideDelay) {
    // Killed rather than completed, so a note released in mid-flight falls from where it is
    // instead of jumping to its slot.
    if (movementTween && movementTween.IsActive()) {
        movementTween.Kill();
    }
    movementTween = {};
    // A note released earlier keeps its first delay; marking it afterwards goes through
    // SetPendingCollectionActive.
    if (isActive) {
        return;
    }
    if (setPendingCollectionStatus) {
        isPendingCollection = true;
    }
    float delay = overrideDelay;
    if (overrideDelay == -1.0f) {
        const PlayerController* player = PlayerController::Instance();
        const float distance =
            player != nullptr ? (GetTransform().Position() - player->GetTransform().Position()).Magnitude()
                              : 0.0f;
        // At distance 5 the delay is 25 / 25 = 1 second; at 2 it would be 0.16 and is raised to
        // 0.5, at 10 it would be 4 and is cut to 1.25. Without a player the distance counts as 0,
        // which gives 0.5.
        delay = std::clamp(distance * distance / kDelayDistanceSquared, kMinDelay, kMaxDelay);
    }
    maxCollectionTimer = delay;
    isActive = true;
    isCollectable = true;
    // Off the slot, so the note falls on its own and stays whatever happens to the pile.
    GetTransform().SetParent(nullptr, true);
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(false);
    }
    SetSolid(true);
    // From here on a touch no longer reaches the pile.
    attachedPile = nullptr;
}

void CollectableCash::OnCollisionEnter(const engine::Collision& collision) {
    if (isCollected || PlayerController::OfBody(collision.GetRigidbody()) == nullptr) {
        return;
    }
    if (CashPile* pile = attachedPile.Get()) {
        pile->ActivateAllCash();
    }
    ActivateCollection(true, kTouchDelay);
}

void CollectableCash::OnTriggerEnter(engine::Collider& other) {
    if (isCollected || PlayerController::OfBody(other.AttachedRigidbody()) == nullptr) {
        return;
    }
    if (CashPile* pile = attachedPile.Get()) {
        // A note still flying in, say 6 units from its pile, ignores the player, so meeting it on
        // the way does not release the pile.
        if ((GetTransform().Position() - pile->GetTransform().Position()).Magnitude() > kPileReach) {
            return;
        }
        pile->ActivateAllCash();
    }
    ActivateCollection(true);
}

void CollectableCash::Update() {
    if (isCollected) {
        return;
    }
    if (isActive) {
        // The timer runs from the release, marked or not, so a note marked after its delay has
        // passed is collected at the next check.
        delayCollectTimer += engine::Time::DeltaTime();
        if (GetTransform().Position().y < kLostHeight) {
            Collect(PlayerController::Instance(), false);
            return;
        }
    }
    if (isPendingCollection && delayCollectTimer >= maxCollectionTimer) {
        Collect(PlayerController::Instance(), false);
    }
}

bool CollectableCash::Collect(PlayerController* player, bool isInstant) {
    if (isCollected) {
        return false;
    }
    isCollected = true;
    // Physics lets go of the note, so it neither pulls against the jump nor causes further
    // contacts.
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(true);
        body->SetDetectCollisions(false);
    }
    if (isInstant || player == nullptr) {
        Pay(player);
        return true;
    }
    engine::Transform& transform = GetTransform();
    // As a child of the player the note jumps to local zero, which moves along with the player, so
    // it lands there even while the player drives.
    transform.SetParent(&player->GetTransform(), true);
    engine::Ref<CollectableCash> self(this);
    engine::Ref<PlayerController> to(player);
    engine::DOLocalJump(transform, engine::Vector3::Zero(), kJumpHeight, 1, kJumpTime).OnComplete([self, to] {
        if (self) {
            self->Pay(to.Get());
        }
    });
    return true;
}

void CollectableCash::Pay(PlayerController* player) {
    // Leaves the player first, so the switched-off note does not stay among its children.
    GetTransform().SetParent(nullptr, true);
    GetGameObject().SetActive(false);
    ScriptableCurrency* cash = CashCurrency();
    // A Value of 10 at a multiplier of 1.5 pays 15; without a currency the multiplier counts as 1.
    const float amount = Value * (cash != nullptr ? cash->GetCurrentMultiplier() : 1.0f);
    if (CashAddUp* addUp = player != nullptr ? player->GetCashAddUp() : nullptr) {
        addUp->Increment(amount);
    } else if (cash != nullptr) {
        // No counter to show it: the money still arrives.
        cash->IncrementValue(amount);
    }
    HapticManager::PlayHaptic(engine::HapticPreset::Selection);
    if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && collectClip) {
        audio->PlaySoundNow(collectClip, true);
    }
}

// Answers the bare Value, without the multiplier Pay applies. The 0 for a collected note lets a
// caller sum a list that still holds such notes.
float CollectableCash::CashOut() {
    if (isCollected) {
        return 0.0f;
    }
    isCollected = true;
    if (movementTween && movementTween.IsActive()) {
        movementTween.Kill();
    }
    GetGameObject().SetActive(false);
    return Value;
}

} // namespace game
