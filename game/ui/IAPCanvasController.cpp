/*
 * Runs the shop screen: holds the vehicle while enabled, hides the wrench counter between Activate
 * and Deactivate, and glides the list to a section. JumpToPosition only stores a target position
 * and a highlight animator; Update then moves the content step by step until it arrives or the
 * list runs out, and fires the highlight.
 */
#include "game/ui/IAPCanvasController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/UIAccess.h"
#include "game/ui/UICanvasManager.h"

namespace game {

void IAPCanvasController::Declare(engine::Declaration<IAPCanvasController>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("verticalBar", &IAPCanvasController::verticalBar);
    d.Field("anim", &IAPCanvasController::anim);
    d.Field("arrowPointer", &IAPCanvasController::arrowPointer);
    d.Field("rect", &IAPCanvasController::rect);
    d.Field("ticketAnimator", &IAPCanvasController::ticketAnimator);
    d.Field("ticketTransform", &IAPCanvasController::ticketTransform);
    d.Field("gemAnimator", &IAPCanvasController::gemAnimator);
    d.Field("gemTransform", &IAPCanvasController::gemTransform);
    d.Operation("JumpToTickets", &IAPCanvasController::JumpToTickets);
    d.Operation("JumpToGems", &IAPCanvasController::JumpToGems);
    d.Operation("OnExitButtonPressed", &IAPCanvasController::OnExitButtonPressed);
    d.Operation("ActivateArrowPointer", &IAPCanvasController::ActivateArrowPointer);
}

void IAPCanvasController::Start() {
    if (engine::Scrollbar* bar = verticalBar.Get()) {
        // Movement is measured from this one reading, which the handler does not update: starting
        // at 1.0, a value of 0.95 gives false and 0.85 gives true.
        lastValue = bar->Value();
        bar->OnValueChanged().Add(this, [this](float value) {
            if (anim) {
                anim->SetBool("Moving", std::fabs(value - lastValue) > kMovingThreshold);
            }
        });
    }
}

void IAPCanvasController::OnEnable() {
    UIAccess::BlockPlayerMovement(this);
}

void IAPCanvasController::OnDisable() {
    UIAccess::UnblockPlayerMovement(this);
}

void IAPCanvasController::Activate() {
    SwitchOn();
    if (CurrencyCanvas* bar = UIAccess::CurrencyBar()) {
        bar->AddWrenchHider(this);
    }
}

void IAPCanvasController::Deactivate() {
    SwitchOff();
    if (CurrencyCanvas* bar = UIAccess::CurrencyBar()) {
        bar->RemoveWrenchHider(this);
    }
    // Drops an unfinished jump, so reopening the shop does not resume it.
    isJumping = false;
}

void IAPCanvasController::JumpToPosition(engine::RectTransform* positionTarget,
                                         engine::Animator* targetAnim) {
    engine::RectTransform* content = rect ? rect->Content() : nullptr;
    if (positionTarget == nullptr || content == nullptr) {
        return;
    }
    isJumping = true;
    targetCompleteAnim = targetAnim;
    // The content position at which the target stands at the shop's height.
    const engine::Vector2 contentAt = content->ScreenPosition();
    const engine::Vector2 shopAt = UIAccess::ScreenPositionOf(*this);
    // Shifts the content by the distance the target still has to go. With the content at y 100,
    // the target at 400 and the shop at 500, the result is 200: the content moves by 100, and the
    // target with it.
    jumpToPosition = engine::Vector2{contentAt.x, shopAt.y} - positionTarget->ScreenPosition() + contentAt;
}

void IAPCanvasController::Update() {
    engine::RectTransform* content = rect ? rect->Content() : nullptr;
    if (!isJumping || content == nullptr) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    const engine::Vector2 p = content->ScreenPosition();
    // At 60 frames per second the share is 8/60, about 13% of the remaining way; for frames of
    // 0.125 s or longer the clamp makes it the whole way, without overshooting.
    engine::Vector2 q = p + (jumpToPosition - p) * engine::Mathf::Clamp01(kJumpLerpRate * dt);
    // The share shrinks with the distance and would only creep up on the target, so a fixed step
    // is added; MoveTowards does not pass the target.
    q = engine::Vector2::MoveTowards(q, jumpToPosition, kJumpMinSpeed * dt);
    content->SetScreenPosition(q);
    const float scroll = rect->VerticalNormalizedPosition();
    // Near an end the list may be unable to bring the target to the shop's height, so reaching an
    // end finishes the jump too.
    if (engine::Vector2::Distance(q, jumpToPosition) < kJumpArrival || scroll > kListTop ||
        scroll < kListBottom) {
        isJumping = false;
        if (engine::Animator* highlight = targetCompleteAnim.Get()) {
            highlight->SetTrigger("Animate");
        }
    }
}

void IAPCanvasController::OnExitButtonPressed() {
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->DeactivateCanvas<IAPCanvasController>();
    }
}

void IAPCanvasController::ActivateArrowPointer(DailyRewardButton* button) {
    if (arrowPointer) {
        arrowPointer->Initialize(button);
    }
}

} // namespace game
