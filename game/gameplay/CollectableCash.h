#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Renderer.h"
#include "engine/serialization/Declaration.h"
#include "engine/tween/Tween.h"

namespace game {

class CashPile;
class PlayerController;

/// A pooled cash note: flies onto a cash pile's slot, is released as a physics object when the player
/// drives in, and pays its value once, into the player's add-up counter, when collected.
class CollectableCash : public engine::Behaviour {
public:
    /// The pool notes come from.
    static constexpr const char* kPoolTag = "CashPayout";
    /// A released note below this height is collected rather than lost.
    static constexpr float kLostHeight = -5.0f;
    /// Delay of a note the player touches.
    static constexpr float kTouchDelay = 0.5f;
    /// A note within this distance of its pile releases the whole pile when the player reaches it.
    static constexpr float kPileReach = 5.0f;
    /// The distance-based delay: squared distance over this, clamped to the two bounds.
    static constexpr float kDelayDistanceSquared = 25.0f;
    static constexpr float kMinDelay = 0.5f;
    static constexpr float kMaxDelay = 1.25f;
    /// The jump to the player.
    static constexpr float kJumpHeight = 1.5f;
    static constexpr float kJumpTime = 0.5f;

    /// Cash value of the note.
    float Value = 1.0f;
    /// Editor-set: played on collection.
    std::shared_ptr<const engine::AudioClip> collectClip;
    /// Editor-set (or found at creation): the note's body, collider and renderer.
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> col;
    engine::Ref<engine::Renderer> rend;
    /// Editor-set: looks by denomination index.
    std::vector<std::shared_ptr<engine::Material>> allCashMaterials;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Sets the value and look and attaches the note to a pile: kinematic, a trigger, not collectable.
    void SetValueAndInitialize(float value, int moneyIndex, CashPile* pile);
    /// Takes a fly-in (a running one is completed first); the collider turns solid when it ends.
    void AddTween(engine::Tween tween);
    /// Releases the note as a physics object, marked when asked, collected after overrideDelay
    /// seconds (-1: by its distance from the player). A released note stays as it is.
    void ActivateCollection(bool setPendingCollectionStatus, float overrideDelay = -1.0f);
    /// Marks a released note for collection.
    void SetPendingCollectionActive() { isPendingCollection = true; }
    /// Collects the note once: jumps to the player (or at once) and pays Value times the cash
    /// multiplier into its add-up counter. False when already collected.
    bool Collect(PlayerController* player, bool isInstant);
    /// Pays the note out of play at the level's win: marks it collected and answers its value, or 0 when
    /// it was collected already.
    float CashOut();

    /// The running fly-in, or an empty tween.
    const engine::Tween& MovementTween() const { return movementTween; }
    /// True once released.
    bool IsCollectable() const { return isCollectable; }
    /// True once collected.
    bool IsCollected() const { return isCollected; }
    /// True once marked for collection.
    bool IsPendingCollection() const { return isPendingCollection; }
    /// Seconds after release until a marked note is collected.
    float MaxCollectionTimer() const { return maxCollectionTimer; }
    /// The look index given at initialisation.
    int MoneyIndex() const { return moneyIndex; }

    static void Declare(engine::Declaration<CollectableCash>& d) {
        d.Field("Value", &CollectableCash::Value);
        d.Field("collectClip", &CollectableCash::collectClip);
        d.Field("rb", &CollectableCash::rb);
        d.Field("col", &CollectableCash::col);
        d.Field("rend", &CollectableCash::rend);
        d.Field("allCashMaterials", &CollectableCash::allCashMaterials);
    }

private:
    void Pay(PlayerController* player);
    void SetSolid(bool solid);

    engine::Tween movementTween;
    float maxCollectionTimer = kMinDelay;
    engine::Ref<CashPile> attachedPile;
    int moneyIndex = 0;
    bool isCollectable = false;
    bool isCollected = false;
    bool isActive = false;
    bool isPendingCollection = false;
    float delayCollectTimer = 0.0f;
};

} // namespace game
