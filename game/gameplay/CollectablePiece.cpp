/*
 * Moves a piece to a local pose, at once or by a jump with a turn alongside it. Both motions sit
 * in one stored sequence, so they are finished or killed together, and its completion clears
 * isJumping_.
 */
#include "game/gameplay/CollectablePiece.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

// Goes down through the children because setting an object's layer does not change theirs.
void SetLayerDeep(engine::Transform& transform, int layer) {
    transform.GetGameObject().SetLayer(layer);
    for (int i = 0; i < transform.ChildCount(); ++i) {
        SetLayerDeep(*transform.GetChild(i), layer);
    }
}

} // namespace

void CollectablePiece::SetCollectionTarget(engine::Transform* holder, engine::Vector3 targetPosition,
                                           engine::Quaternion targetRotation, bool isInstant,
                                           engine::Ease ease, float timer) {
    // The old jump is finished before isJumping_ is set below; finished later, its callback would
    // clear the flag of the new jump.
    if (collectionTween_ && collectionTween_.IsActive() && !collectionTween_.IsComplete()) {
        collectionTween_.Complete();
        collectionTween_ = {};
    }
    engine::Transform& transform = GetTransform();
    SetLayerDeep(transform, kCarriedLayer);
    if (holder != nullptr) {
        // The world pose is kept, so the jump starts from where the piece is seen.
        transform.SetParent(holder, true);
    }
    if (isInstant) {
        transform.SetLocalPosition(targetPosition);
        transform.SetLocalRotation(targetRotation);
        return;
    }
    isJumping_ = true;
    engine::Ref<CollectablePiece> self(this);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Append(engine::DOLocalJump(transform, targetPosition, kJumpHeight, 1, timer).SetEase(ease));
    sequence.Join(engine::DOLocalRotateQuaternion(transform, targetRotation, timer).SetEase(ease));
    sequence.OnComplete([self] {
        if (self) {
            self->isJumping_ = false;
        }
    });
    collectionTween_ = sequence;
}

void CollectablePiece::KillCollectionMove() {
    if (collectionTween_ && collectionTween_.IsActive()) {
        collectionTween_.Kill();
    }
    collectionTween_ = {};
}

} // namespace game
