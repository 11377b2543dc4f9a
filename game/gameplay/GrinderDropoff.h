#pragma once

#include "engine/animation/Animator.h"
#include "engine/async/Task.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/CashAddUp.h"
#include "game/gameplay/CashPile.h"
#include "game/gameplay/CollectablePiece.h"
#include "game/gameplay/RubblePile.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"

namespace game {

/// Where carried rubble becomes money: dumped loads sink in the grinding pile and are paid as notes
/// on the cash pile, or, without one, straight to the player's add-up counter as they are ground.
/// Its magnet pulls every loose chunk of the level into the magnet pile, which it then grinds too.
class GrinderDropoff : public engine::Behaviour, public ITutorialReceiver {
public:
    /// Height of tutorial texts above the grinder.
    static constexpr float kTutorialHeight = 3.0f;

    /// Editor-set: where notes appear; none pays through the add-up counter.
    engine::Ref<CashPile> pile;
    /// Editor-set: where new notes are spawned.
    engine::Ref<engine::Transform> cashSpawnTransform;
    /// Editor-set: takes magnetised chunks and leftover pieces.
    engine::Ref<RubblePile> magnetPile;
    /// Editor-set: switched on while the magnet runs.
    engine::Ref<engine::VirtualCamera> magnetCamera;
    /// Editor-set: sinking speed factor.
    float grindSpeedMultiplier = 1.0f;
    /// Editor-set: bool "Shaking", int "NumItems".
    engine::Ref<engine::Animator> anim;
    /// Editor-set: the grinding pile.
    engine::Ref<RubblePile> attachedPile;
    /// Editor-set: the smallest note value.
    float valuePerStack = 10.0f;
    /// The add-up counter paid without a cash pile: the player's, found at start unless set.
    engine::Ref<CashAddUp> cashAddUp;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Empties a pile into the grinding pile; its value is owed as notes.
    void Dump(RubblePile* dumped, bool instant);
    /// The grinding pile takes one piece by force.
    void CollectSinglePiece(CollectablePiece* piece);
    /// The magnet pile takes a piece (a model without piles hands its pieces on here).
    void AddItemsToPile(CollectablePiece* piece);
    /// Pulls every loose chunk of the level into the magnet pile while the vehicle waits.
    engine::Task<> MagnitizeAllPieces();
    /// Adds to the value still owed as notes.
    void IncrementCashValue(float amount) { cashValue += amount; }
    /// Animation event: the grinding pile's base goes back to where it started once a load is ground.
    void ResetGrindingBase();
    /// Marks the tutorial step done as a dump does, without dumping.
    void DropOff(float value);
    /// Value still owed as notes.
    float CashValue() const { return cashValue; }
    /// Cash this grinder paid or owes in this level: loads taken on for notes, value ground into the
    /// add-up counter, and what the win credited; the player's cash grows by exactly this.
    float ValueCredited() const { return valueCredited; }
    /// Dumps received in this level.
    int NumDropoff() const { return numDropoff; }
    /// True while the magnet runs.
    bool IsMagnetizing() const { return isMagnetizing; }

    engine::Transform* TargtetTransform() override { return &GetTransform(); }
    float YOffsetUsed() const override { return kTutorialHeight; }

    static void Declare(engine::Declaration<GrinderDropoff>& d) {
        d.Field("pile", &GrinderDropoff::pile);
        d.Field("cashSpawnTransform", &GrinderDropoff::cashSpawnTransform);
        d.Field("magnetPile", &GrinderDropoff::magnetPile);
        d.Field("magnetCamera", &GrinderDropoff::magnetCamera);
        d.Field("grindSpeedMultiplier", &GrinderDropoff::grindSpeedMultiplier);
        d.Field("anim", &GrinderDropoff::anim);
        d.Field("attachedPile", &GrinderDropoff::attachedPile);
        d.Field("valuePerStack", &GrinderDropoff::valuePerStack);
        d.Field("cashAddUp", &GrinderDropoff::cashAddUp);
        d.Operation("ResetGrindingBase", &GrinderDropoff::ResetGrindingBase);
    }

private:
    void PayNotes();
    void Grind();
    void GrindMagnetPile();
    float DumpInto(RubblePile& dumped, bool instant);
    void CreditPendingAtWin();
    float UnpaidValue() const;
    void SetShaking(bool shaking);
    void SetMagnetCamera(bool on);
    engine::Routine InterstitialAfter(engine::Ref<RubblePile> dumped);

    float cashValue = 0.0f;
    float valueCredited = 0.0f;
    float lastCashTime = 0.0f;
    int numDropoff = 0;
    bool isShaking = false;
    bool isMagnetizing = false;
    bool paidOut = false;
    engine::Vector3 baseStart;
    engine::EventHandle winHandle{};
    engine::EventHandle countHandle{};
    bool followingWin = false;
};

} // namespace game
