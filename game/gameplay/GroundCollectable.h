#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/tween/Tween.h"
#include "game/control/resources/IPooledObject.h"
#include "game/gameplay/IPlayerInteractable.h"

namespace game {

class PlayerInteractionController;

/// A pickup lying in a level: once the collection sphere reaches it, it flies to the vehicle ever
/// faster and is collected when it arrives.
class GroundCollectable : public engine::Behaviour, public IPooledObject, public IPlayerInteractable {
public:
    /// Added to the homing step per second of flight.
    static constexpr float kCollectAcceleration = 0.5f;
    /// The pickup aims this high above the sphere's centre.
    static constexpr float kTargetHeight = 0.5f;
    /// Closer than this to its aim the pickup is collected.
    static constexpr float kCollectDistance = 0.05f;

    /// Raised once when homing starts, with the sphere flown to.
    engine::Event<GroundCollectable*, PlayerInteractionController*> OnPlayerTriggered;
    /// Raised after collection.
    engine::Event<GroundCollectable*> OnCollected;
    /// A move added from outside; homing waits while it runs.
    engine::Tween MovementTween;
    /// Homing may start.
    bool IsCollectable = true;

    /// The sphere flown to, or null.
    PlayerInteractionController* Target() const { return target.Get(); }
    /// The current homing step per frame.
    float CollectSpeed() const { return collectSpeed; }

    /// Holds the homing for that many seconds.
    void SetCollectDelay(float delay) { collectDelay = delay; }
    /// Completes a running move first, then waits for this one.
    void AddTween(engine::Tween tween);
    /// Leaving the sphere during a collect delay forgets the target.
    void OnPlayerExitedZone(PlayerInteractionController* sphere);

    void OnObjectSpawn() override;
    void OnPlayerEnteredZone(PlayerController* player) override;
    void OnPlayerExitZone(PlayerController* player) override;
    void Update() override;

    static void Declare(engine::Declaration<GroundCollectable>&) {}

protected:
    /// The kind's effect when the pickup arrives.
    virtual void CollectThis() = 0;

private:
    engine::Ref<PlayerInteractionController> target;
    engine::Ref<PlayerInteractionController> playerInZone;
    float collectSpeed = 0.0f;
    float collectDelay = 0.0f;
};

} // namespace game
