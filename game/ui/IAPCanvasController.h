#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "game/ui/ArrowPointer.h"
#include "game/ui/DailyRewardButton.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// The shop: a scrolling list of every offer that can jump to its gem or ticket section. The vehicle
/// stands still and the wrench counter is hidden while it is open.
class IAPCanvasController : public UICanvasElement {
public:
    /// Share of the way to the target covered per second of frame time (clamped to all of it).
    static constexpr float kJumpLerpRate = 8.0f;
    /// Further distance covered per second, so the jump ends.
    static constexpr float kJumpMinSpeed = 25.0f;
    /// A jump ends this close to its target.
    static constexpr float kJumpArrival = 0.1f;
    /// A jump ends where the list's scroll position passes these (an end of the list).
    static constexpr float kListTop = 0.995f;
    static constexpr float kListBottom = 0.005f;
    /// The list counts as moving this far from its start.
    static constexpr float kMovingThreshold = 0.1f;

    /// Scene data: the list's scroll bar and the shop's animator (bool "Moving").
    engine::Ref<engine::Scrollbar> verticalBar;
    engine::Ref<engine::Animator> anim;
    /// Scene data: the pointer at a daily reward button.
    engine::Ref<ArrowPointer> arrowPointer;
    /// Scene data: the scroll view.
    engine::Ref<engine::ScrollRect> rect;
    /// Scene data: the two sections and their highlight animators (trigger "Animate").
    engine::Ref<engine::Animator> ticketAnimator;
    engine::Ref<engine::RectTransform> ticketTransform;
    engine::Ref<engine::Animator> gemAnimator;
    engine::Ref<engine::RectTransform> gemTransform;

    /// Scrolls the list until the target stands at the shop's height or an end is reached, then
    /// highlights the animator.
    void JumpToPosition(engine::RectTransform* positionTarget, engine::Animator* targetAnim);
    /// Jumps to the ticket section.
    void JumpToTickets() { JumpToPosition(ticketTransform.Get(), ticketAnimator.Get()); }
    /// Jumps to the gem section.
    void JumpToGems() { JumpToPosition(gemTransform.Get(), gemAnimator.Get()); }
    /// Closes the shop through the registry.
    void OnExitButtonPressed();
    /// Points at a daily reward button.
    void ActivateArrowPointer(DailyRewardButton* button);
    /// Whether a jump runs.
    bool IsJumping() const { return isJumping; }

    void Activate() override;
    void Deactivate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Declare(engine::Declaration<IAPCanvasController>& d);

private:
    bool isJumping = false;
    engine::Vector2 jumpToPosition;
    float lastValue = 0.0f;
    engine::Ref<engine::Animator> targetCompleteAnim;
};

} // namespace game
