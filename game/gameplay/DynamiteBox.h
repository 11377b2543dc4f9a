#pragma once

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"

namespace game {

class AudioSourceWrapper;
class BomberVehicleController;
class ScriptableVehicle;

/// A pick-up pad that loads dynamite sticks into the bomber's pile while the bomber stands in it, at an
/// interval that shrinks the longer it stays. It is there only while the current vehicle is the bomber.
class DynamiteBox : public engine::Behaviour, public ITutorialReceiver {
public:
    /// The first interval between loads, seconds.
    static constexpr float CollectionTimerMax = 0.15f;
    /// Each batch shortens the interval by this, down to the shortest.
    static constexpr float kIntervalStep = 0.02f;
    static constexpr float kShortestInterval = 0.01f;
    /// Arrow priority while the bomber's pile is empty.
    static constexpr int kArrowPriority = 10;

    /// The bomber the box loads.
    engine::Ref<BomberVehicleController> BomberVehicle;
    /// Gates loading.
    bool CanCollect = true;
    /// Where a new stick is made.
    engine::Ref<engine::Transform> spawnTransform;
    /// The stick template (a ThrowableBomb).
    engine::Ref<engine::Template> dynamitePrefab;
    /// Plays once per loaded stick.
    engine::Ref<AudioSourceWrapper> audioSourceWrapper;
    /// The bomber's vehicle asset.
    engine::Ref<ScriptableVehicle> bomberVehicle;

    /// Bomber colliders inside the pad.
    int NumPlayerTriggersInZone() const { return numPlayerTriggersInZone; }
    /// The current interval between loads.
    float CollectionDelayCurrent() const { return collectionDelayCurrent; }
    /// Makes a stick and hands it to the bomber's pile, at once or with its jump.
    void CollectPiece(bool instant);
    /// Makes a stick at the spawn point.
    engine::GameObject* SpawnPiece();
    /// Queues the box on the guidance arrow, or withdraws it.
    void SetTutorialActivationStatus(bool status);
    /// The cargo's full state: full withdraws the box from the arrow.
    void PlayerFullChanged(bool full);
    /// A pile's count: empty queues the box on the arrow.
    void AmountHeldChanged(int count);

    engine::Transform* TargtetTransform() override { return &GetTransform(); }
    float YOffsetUsed() const override { return 0.0f; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::Declaration<DynamiteBox>& d);

private:
    /// The bomber a collider belongs to when it has a body, else null.
    static BomberVehicleController* BomberOf(engine::Collider& other);

    int numPlayerTriggersInZone = 0;
    float collectionDelay = CollectionTimerMax;
    float collectionDelayCurrent = CollectionTimerMax;
};

} // namespace game
