#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "engine/spline/Spline.h"
#include "game/control/OfferGroupFollower.h"
#include "game/control/ScriptableIAPGroup.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/gameplay/RubblePile.h"
#include "game/gameplay/WorldGroundPlayerTrigger.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"

namespace game {

/// The drop-off truck: once bought, parking on its pad moves the whole cargo into the truck, which
/// drives its road to a grinder, unloads there and comes back. Until bought the pad opens its buy
/// screen.
class DropoffTruckController : public engine::Behaviour, public ITutorialReceiver {
public:
    /// 1 while the truck is bought in the current level (int).
    static constexpr const char* CartUnlockedKey = "CartUnlocked";

    /// Editor-set: where the load goes at the end of the road.
    engine::Ref<GrinderDropoff> grinder;
    /// Editor-set: the road from the pad to the grinder.
    engine::Ref<engine::Spline> followSpline;
    /// Editor-set: units driven along the road per second.
    float accelerationRate = 10.0f;
    /// Editor-set: bools "Bought" and "Driving", trigger "Spawn"; the arrival clip calls
    /// OnEntranceAnimationCompleted.
    engine::Ref<engine::Animator> anim;
    /// Editor-set: the body that drives.
    engine::Ref<engine::Transform> movingTransform;
    /// Editor-set: the truck's load.
    engine::Ref<RubblePile> pile;
    /// Editor-set: the world sign shown until bought.
    engine::Ref<engine::GameObject> unlockThisCanvas;
    /// Editor-set: offers that make the truck bought.
    engine::Ref<ScriptableIAPGroup> dropOffIAPs;
    /// Editor-set: height of tutorial texts above the truck.
    float yOffsetUsed = 3.0f;

    /// Makes the truck bought and sends it to its pad.
    void BuyThis();
    /// Starts loading at once.
    void CollectNow();
    /// Animation event: the truck has arrived at its pad.
    void OnEntranceAnimationCompleted() { canCollect = true; }

    /// True once bought in this level.
    bool IsBought() const { return isBought; }
    /// True while parked at the pad, ready for a load.
    bool CanCollect() const { return canCollect; }

    engine::Transform* TargtetTransform() override { return &GetTransform(); }
    float YOffsetUsed() const override { return yOffsetUsed; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<DropoffTruckController>& d);

private:
    void ProductsReceived();
    void ActivationStatusChanged(bool status);
    void TotalProgressChanged(float progress);
    void StopFollowingProgress();
    void Respawn();
    engine::Routine Collect();
    void PlaceOnRoad(float percent);

    int numItemsInZone = 0;
    bool canCollect = false;
    bool isBought = false;
    bool started = false;
    engine::Ref<WorldGroundPlayerTrigger> attachedTrigger;
    engine::EventHandle progressHandle = 0;
    OfferGroupFollower offers;
};

} // namespace game
