/*
 * Builds a timeline by giving each added tween a start time. The public methods pick the time, and
 * Place checks the tween and records it. The sequence's duration marks where the next append goes,
 * and lastInsertStart where the next join goes. They return the sequence for chaining.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// A refused tween changes nothing, so later appends and joins behave as if it had not been passed.
void Sequence::Place(float atTime, const Tween& tween) {
    const std::shared_ptr<TweenCore>& sequence = Core();
    const std::shared_ptr<TweenCore>& child = tween.Core();
    if (!sequence || !child) {
        return;
    }
    if (sequence->started || sequence->killed) {
        Log::Warning("A tween cannot be added to a sequence that has already started");
        return;
    }
    if (child == sequence || child->started || child->killed || child->inSequence) {
        Log::Warning("Only a tween that has not started and is in no sequence can be added to a sequence");
        return;
    }
    // The timeline needs a known end for each child, which an endless tween does not have.
    if (child->speedBased || child->loops < 0) {
        Log::Warning("A speed-based or endless tween cannot be added to a sequence");
        return;
    }
    child->inSequence = true;
    sequence->children.push_back({atTime, child});
    sequence->lastInsertStart = atTime;
    // The maximum keeps an early insert from shortening the timeline. At duration 3, a tween of
    // length 1 placed at 1 leaves it at 3, and one of length 2 placed at 3 makes it 5.
    sequence->duration = std::max(sequence->duration, atTime + child->FullDuration());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (Core()) {
        Place(Core()->duration, tween);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (Core()) {
        Place(Core()->lastInsertStart, tween);
    }
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    Place(std::max(0.0f, atTime), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Core() && !Core()->started && seconds > 0.0f) {
        // Only the end moves. A following Join still starts with the last tween, not after the
        // gap.
        Core()->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Core()) {
        InsertCallback(Core()->duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    // A call is a tween of no length that completes at its time.
    auto call = std::make_shared<TweenCore>();
    call->onComplete = std::move(callback);
    // Place overwrites the join point, so it is saved and put back. After a tween at 0 of length 2
    // and an appended call at 2, a joined tween still starts at 0.
    const float joinPoint = Core() ? Core()->lastInsertStart : 0.0f;
    Place(std::max(0.0f, atTime), Tween(call));
    if (Core()) {
        Core()->lastInsertStart = joinPoint;
    }
    return *this;
}

} // namespace engine
