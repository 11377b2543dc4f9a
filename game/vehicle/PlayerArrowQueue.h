#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/gameplay/GameplayArrow.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"

namespace game {

/// The guidance arrow's priority queue: every feature that wants the arrow queues its receiver with a
/// kind and a priority, and the arrow shows the highest priority, ties to the earliest entry. Entries
/// hold their receivers by reference; destroyed ones are dropped before the top entry is picked. It
/// never drops an entry on its own otherwise: owners dequeue when the reason for pointing ends.
class PlayerArrowQueue {
public:
    /// One request, copied into and out of the queue.
    struct ArrowPriority {
        engine::Ref<ITutorialReceiver> Receiver;
        GameplayArrow::ArrowType ArrowType = GameplayArrow::ArrowType::Green;
        /// Larger wins.
        int Priority = 0;
    };

    /// The scene's one arrow.
    engine::Ref<GameplayArrow> arrow;
    /// Appends a request and refreshes; ignored for an absent or destroyed receiver.
    void EnqueueArrowTarget(ITutorialReceiver* receiver, GameplayArrow::ArrowType arrowType, int priority);
    /// Lets the arrow go when it shows the receiver, removes all its entries and refreshes.
    void DequeueArrowTarget(ITutorialReceiver* receiver);
    /// Points the arrow at the best entry; an empty queue leaves the arrow as it is.
    void RefreshArrows();
    /// The requests in order of arrival.
    const std::vector<ArrowPriority>& ArrowPriorities() const { return arrowPriorities; }

private:
    std::vector<ArrowPriority> arrowPriorities;
};

} // namespace game
