#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

/// Anything a rubble pile can hold: a cash value and the jump into the pile.
class CollectablePiece : public engine::Behaviour {
public:
    /// Height of the collection jump.
    static constexpr float kJumpHeight = 1.5f;
    /// Layer of settled and carried pieces.
    static constexpr int kCarriedLayer = 17;

    /// Cash value of the piece.
    float Value() const { return value_; }
    void SetValue(float value) { value_ = value; }
    /// True while the collection jump runs.
    bool IsJumping() const { return isJumping_; }
    void SetIsJumping(bool jumping) { isJumping_ = jumping; }

    /// Moves the piece under a pile's holder (null: its parent stays) to a local pose, at once or
    /// with a jump of timer seconds; a jump still running is finished first.
    void SetCollectionTarget(engine::Transform* holder, engine::Vector3 targetPosition,
                             engine::Quaternion targetRotation, bool isInstant, engine::Ease ease,
                             float timer);

    static void Declare(engine::Declaration<CollectablePiece>& d) {
        d.Property("Value", &CollectablePiece::Value, &CollectablePiece::SetValue);
    }

protected:
    /// Stops a collection jump that is still running (its object goes away).
    void KillCollectionMove();

private:
    float value_ = 0.0f;
    bool isJumping_ = false;
    engine::Tween collectionTween_;
};

} // namespace game
