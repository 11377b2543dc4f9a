#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/CashAddUp.h"
#include "game/gameplay/CashPile.h"
#include "game/gameplay/CollectablePiece.h"
#include "game/gameplay/RubblePile.h"

namespace game {

/// Where carried rubble becomes money: dumped loads sink in the grinding pile and are paid as notes
/// on the cash pile, or, without one, straight to the player's add-up counter as they are ground.
class GrinderDropoff : public engine::Behaviour {
public:
    /// Editor-set: where notes appear; none pays through the add-up counter.
    engine::Ref<CashPile> pile;
    /// Editor-set: where new notes are spawned.
    engine::Ref<engine::Transform> cashSpawnTransform;
    /// Editor-set: takes magnetised chunks and leftover pieces.
    engine::Ref<RubblePile> magnetPile;
    /// Editor-set: sinking speed factor.
    float grindSpeedMultiplier = 1.0f;
    /// Editor-set: the grinding pile.
    engine::Ref<RubblePile> attachedPile;
    /// Editor-set: the smallest note value.
    float valuePerStack = 10.0f;
    /// Editor-set: the add-up counter paid without a cash pile.
    engine::Ref<CashAddUp> cashAddUp;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Empties a pile into the grinding pile; its value is owed as notes.
    void Dump(RubblePile* dumped, bool instant);
    /// The grinding pile takes one piece by force.
    void CollectSinglePiece(CollectablePiece* piece);
    /// The magnet pile takes a piece (a model without piles hands its pieces on here).
    void AddItemsToPile(CollectablePiece* piece);
    /// Adds to the value still owed as notes.
    void IncrementCashValue(float amount) { cashValue += amount; }
    /// Value still owed as notes.
    float CashValue() const { return cashValue; }
    /// Dumps received in this level.
    int NumDropoff() const { return numDropoff; }

    static void Declare(engine::Declaration<GrinderDropoff>& d) {
        d.Field("pile", &GrinderDropoff::pile);
        d.Field("cashSpawnTransform", &GrinderDropoff::cashSpawnTransform);
        d.Field("magnetPile", &GrinderDropoff::magnetPile);
        d.Field("grindSpeedMultiplier", &GrinderDropoff::grindSpeedMultiplier);
        d.Field("attachedPile", &GrinderDropoff::attachedPile);
        d.Field("valuePerStack", &GrinderDropoff::valuePerStack);
        d.Field("cashAddUp", &GrinderDropoff::cashAddUp);
    }

private:
    void PayNotes();
    void Grind();
    void CreditPendingAtWin();

    float cashValue = 0.0f;
    float lastCashTime = 0.0f;
    int numDropoff = 0;
    engine::EventHandle winHandle{};
    bool followingWin = false;
};

} // namespace game
