/*
 * Keeps the requests for the guidance arrow and points it at the strongest one. Adding and
 * removing both end in RefreshArrows, which drops dead receivers and chooses anew. Nothing is
 * polled, so a receiver's destruction takes effect at the next refresh.
 */
#include "game/vehicle/PlayerArrowQueue.h"

#include <algorithm>

namespace game {

void PlayerArrowQueue::EnqueueArrowTarget(ITutorialReceiver* receiver, GameplayArrow::ArrowType arrowType,
                                          int priority) {
    engine::Ref<ITutorialReceiver> held(receiver);
    if (!held) {
        return;
    }
    // Duplicates are allowed: one receiver may wait with several priorities until a dequeue
    // removes them together.
    arrowPriorities.push_back({held, arrowType, priority});
    RefreshArrows();
}

void PlayerArrowQueue::DequeueArrowTarget(ITutorialReceiver* receiver) {
    // Released here because RefreshArrows leaves the arrow untouched once the queue is empty.
    GameplayArrow* shown = arrow.Get();
    if (shown != nullptr && receiver != nullptr && shown->Target() == receiver) {
        shown->SetTarget(nullptr, GameplayArrow::ArrowType::Blue);
    }
    // Runs backwards so that an erase shifts only entries already checked.
    for (std::size_t i = arrowPriorities.size(); i-- > 0;) {
        if (arrowPriorities[i].Receiver.Get() == receiver) {
            arrowPriorities.erase(arrowPriorities.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    RefreshArrows();
}

void PlayerArrowQueue::RefreshArrows() {
    // A destroyed receiver would otherwise stay on top and keep the arrow off for good.
    std::erase_if(arrowPriorities, [](const ArrowPriority& entry) { return !entry.Receiver; });
    GameplayArrow* shown = arrow.Get();
    if (arrowPriorities.empty() || shown == nullptr) {
        return;
    }
    // Priorities 2, 5, 5 give the second entry.
    const auto best = std::max_element(arrowPriorities.begin(), arrowPriorities.end(),
                                       [](const ArrowPriority& a, const ArrowPriority& b) {
                                           // Strictly less keeps the earliest of equal priorities.
                                           return a.Priority < b.Priority;
                                       });
    shown->SetTarget(best->Receiver.Get(), best->ArrowType);
}

} // namespace game
