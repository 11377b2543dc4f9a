#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/serialization/Declaration.h"
#include "game/ui/DailyRewardButton.h"

namespace game {

/// A pointer in the shop that follows a daily reward button up the scrolling list until the day is
/// claimed; while the button is below it, it waits at its start.
class ArrowPointer : public engine::Behaviour {
public:
    /// Scene data: bool "Pointing".
    engine::Ref<engine::Animator> anim;

    /// Shows the pointer and follows the button until it is claimed.
    void Initialize(DailyRewardButton* buttonTarget);
    /// Stops following; the object off.
    void Deactivate();
    /// The button followed, or null.
    DailyRewardButton* Target() const { return dailyRewardButton.Get(); }

    void Awake() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<ArrowPointer>& d);

private:
    void StopFollowing();

    engine::Ref<DailyRewardButton> dailyRewardButton;
    engine::EventHandle claimHandle = 0;
    engine::Vector2 startingPosition;
    bool isPointing = false;
};

} // namespace game
