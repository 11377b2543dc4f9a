#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/GameplayArrow.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"

namespace game {

/// The player of the construction scene as the construction mode sees it: the vehicle's freeze stack,
/// its speed and the guidance arrow's queue. Stand-in until the player vehicle and the arrow queue
/// land: it keeps what it is asked, so the scene and its tests can read it.
class ConstructionPlayer : public engine::Singleton<ConstructionPlayer> {
public:
    /// One queued arrow target.
    struct ArrowEntry {
        ITutorialReceiver* receiver = nullptr;
        GameplayArrow::ArrowType type = GameplayArrow::ArrowType::Green;
        int priority = 0;
    };

    /// The vehicle's current speed.
    float CurrentMovementSpeed = 0.0f;

    /// Freezes the vehicle for an owner, registered once.
    void AddMovementBlocker(const void* owner, bool onStopOnly);
    /// Takes the owner's entry off; removing an absent owner does nothing.
    void RemoveMovementBlocker(const void* owner);
    /// True while the owner holds a blocker.
    bool IsBlockedBy(const void* owner) const;
    /// True while any owner holds a blocker.
    bool IsStopped() const { return !movementBlockers.empty(); }
    /// Queues an arrow target.
    void EnqueueArrowTarget(ITutorialReceiver* receiver, GameplayArrow::ArrowType type, int priority);
    /// Removes every entry of the receiver.
    void DequeueArrowTarget(ITutorialReceiver* receiver);
    /// The queued targets in order of entry.
    const std::vector<ArrowEntry>& ArrowQueue() const { return arrowQueue; }

    void Awake() override { CreateSingleton(); }

    static void Declare(engine::Declaration<ConstructionPlayer>&) {}

private:
    std::vector<const void*> movementBlockers;
    std::vector<ArrowEntry> arrowQueue;
};

} // namespace game
