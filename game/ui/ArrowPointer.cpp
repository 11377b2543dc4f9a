/*
 * Moves a pointer to the height of a daily reward button, but not below the height it had at
 * Awake. Initialize subscribes to the button's claim and LateUpdate follows its position;
 * Deactivate, called directly or by the claim, ends both.
 */
#include "game/ui/ArrowPointer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIAccess.h"

namespace game {

void ArrowPointer::Declare(engine::Declaration<ArrowPointer>& d) {
    d.Field("anim", &ArrowPointer::anim);
    d.Operation("Initialize", &ArrowPointer::Initialize);
    d.Operation("Deactivate", &ArrowPointer::Deactivate);
}

void ArrowPointer::Awake() {
    startingPosition = UIAccess::ScreenPositionOf(*this);
}

void ArrowPointer::Initialize(DailyRewardButton* buttonTarget) {
    // Leaves the previous button first, otherwise its claim would still switch off a pointer that
    // now follows another one.
    StopFollowing();
    GetGameObject().SetActive(true);
    dailyRewardButton = buttonTarget;
    if (buttonTarget != nullptr) {
        claimHandle = buttonTarget->OnClaimed.Add(this, [this] { Deactivate(); });
    }
}

void ArrowPointer::LateUpdate() {
    DailyRewardButton* target = dailyRewardButton.Get();
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (target == nullptr || rect == nullptr) {
        return;
    }
    const float targetY = UIAccess::ScreenPositionOf(*target).y;
    // With a start at 200, a button at 350 gives pointing and y 350; one at 120 gives not pointing
    // and y 200.
    isPointing = startingPosition.y <= targetY;
    if (anim) {
        anim->SetBool("Pointing", isPointing);
    }
    const engine::Vector2 now = rect->ScreenPosition();
    rect->SetScreenPosition({now.x, std::max(startingPosition.y, targetY)});
}

void ArrowPointer::Deactivate() {
    StopFollowing();
    GetGameObject().SetActive(false);
}

void ArrowPointer::StopFollowing() {
    if (DailyRewardButton* target = dailyRewardButton.Get()) {
        target->OnClaimed.Remove(claimHandle);
    }
    dailyRewardButton = nullptr;
    claimHandle = 0;
}

} // namespace game
