/*
 * Shows one task as a row and pays its cash reward. SetTask fills in the text, picture and reward,
 * then either marks the row done or subscribes to the task's completion, which leads to
 * SetToCompleted. The animator mirrors that state, and OnEnable writes it again after the row was
 * off. Payment is a separate step: CashOut sends the value computed by SetTask to the currency
 * bar.
 */
#include "game/ui/TaskDisplay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "game/control/GameManager.h"
#include "game/ui/ScreenSupport.h"
#include "game/ui/UICanvasManager.h"

namespace game {

void TaskDisplay::Declare(engine::Declaration<TaskDisplay>& d) {
    d.Field("displayText", &TaskDisplay::displayText);
    d.Field("payoutText", &TaskDisplay::payoutText);
    d.Field("collectionImage", &TaskDisplay::collectionImage);
    d.Field("anim", &TaskDisplay::anim);
    d.Operation("CashOut", &TaskDisplay::CashOut);
    d.Operation("ShowCompletedAnimation", &TaskDisplay::ShowCompletedAnimation);
}

// Takes the larger of the level's share and the floor, then rounds up to a whole step. With
// levelValue 1000 and multiplier 0.5, the share is 500 and the floor 750; 750 / 500 = 1.5 rounds
// up to 2, giving 1000.
float TaskDisplay::RewardFor(float levelValue, float rewardMultiplier) {
    const float reward = std::max(levelValue * rewardMultiplier, rewardMultiplier * kMinRewardPerMultiplier);
    return std::ceil(reward / kRewardStep) * kRewardStep;
}

void TaskDisplay::SetTask(GameplayTask& shown) {
    // Must run before task is overwritten, because the handle belongs to the previous task's
    // event.
    StopFollowing();
    task = &shown;
    ScreenSupport::SetBool(anim, "Completed", shown.IsCompleted);
    if (displayText) {
        displayText->SetText(shown.DisplayString);
    }
    GameManager* gameManager = GameManager::Instance();
    // Without a game manager the level counts as worth 0, so the floor decides the reward.
    value = RewardFor(gameManager != nullptr ? gameManager->GetLevelValue(-1) : 0.0f, shown.RewardMultiplier);
    if (payoutText) {
        if (shown.CurrencyType && shown.CurrencyType->TextMeshSpriteAsset) {
            payoutText->SetSpriteAsset(shown.CurrencyType->TextMeshSpriteAsset);
        }
        payoutText->SetText(fmt::format("<sprite=1>{0}", static_cast<long long>(value)));
    }
    if (collectionImage && shown.DisplaySprite) {
        collectionImage->SetSprite(shown.DisplaySprite);
    }
    if (shown.IsCompleted) {
        SetToCompleted(shown);
    } else {
        completionHandle =
            shown.OnTaskCompleted.Add(this, [this](GameplayTask* done) { SetToCompleted(*done); });
    }
}

void TaskDisplay::SetToCompleted(GameplayTask& done) {
    ScreenSupport::SetBool(anim, "Completed", true);
    completedStatus = true;
    // Raised by the task itself, so it is alive to stop following.
    if (task == &done) {
        StopFollowing();
    }
}

void TaskDisplay::StopFollowing() {
    // A zero handle means nothing is followed, so calling this twice is harmless. The task pointer
    // itself is kept.
    if (task != nullptr && completionHandle != 0) {
        task->OnTaskCompleted.Remove(completionHandle);
    }
    completionHandle = 0;
}

void TaskDisplay::ShowCompletedAnimation() {
    checkOff = true;
    ScreenSupport::SetTrigger(anim, "CheckOff");
    ScreenSupport::SetBool(anim, "Completed", true);
}

void TaskDisplay::OnEnable() {
    // An animator ignores writes while its object is off: replay what happened meanwhile.
    if (checkOff) {
        ShowCompletedAnimation();
        checkOff = false;
    }
    ScreenSupport::SetBool(anim, "Completed", completedStatus);
}

void TaskDisplay::CashOut() {
    // The tick replays when the row is shown again; the reward does not.
    if (cashedOut) {
        return;
    }
    UICanvasManager* screens = UICanvasManager::Instance();
    CurrencyCanvas* bar = screens != nullptr ? screens->GetCurrencyCanvas() : nullptr;
    if (bar == nullptr) {
        engine::Log::Error("TaskDisplay '" + Name() + "': no currency bar to pay the task reward");
        return;
    }
    // Set only once a bar is found, so a call that fails for lack of one leaves the reward
    // payable.
    cashedOut = true;
    bar->SpawnCash(value, ScreenSupport::ScreenPointOf(payoutText.Get()), "TaskReward");
}

} // namespace game
