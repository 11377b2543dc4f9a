/*
 * Records who blocks movement and which arrow targets are queued, in two plain lists searched by
 * pointer; nothing here owns or dereferences those pointers.
 */
#include "game/construction/ConstructionPlayer.h"

#include <algorithm>

namespace game {

void ConstructionPlayer::AddMovementBlocker(const void* owner, bool) {
    // One entry per owner means a single removal frees it, however often it was added.
    if (!IsBlockedBy(owner)) {
        movementBlockers.push_back(owner);
    }
}

void ConstructionPlayer::RemoveMovementBlocker(const void* owner) {
    auto it = std::find(movementBlockers.begin(), movementBlockers.end(), owner);
    if (it != movementBlockers.end()) {
        movementBlockers.erase(it);
    }
}

bool ConstructionPlayer::IsBlockedBy(const void* owner) const {
    return std::find(movementBlockers.begin(), movementBlockers.end(), owner) != movementBlockers.end();
}

void ConstructionPlayer::EnqueueArrowTarget(ITutorialReceiver* receiver, GameplayArrow::ArrowType type,
                                            int priority) {
    // Appended without sorting by priority or looking for duplicates, which is why removal erases
    // all matches.
    arrowQueue.push_back({receiver, type, priority});
}

void ConstructionPlayer::DequeueArrowTarget(ITutorialReceiver* receiver) {
    std::erase_if(arrowQueue, [receiver](const ArrowEntry& entry) { return entry.receiver == receiver; });
}

} // namespace game
