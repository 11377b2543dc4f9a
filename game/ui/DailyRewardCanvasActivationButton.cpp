/*
 * Keeps the daily rewards button in step with the rewards manager and the level's progress.
 * RefreshState copies the manager's readiness into hasElapsed, which stops the countdown in Update
 * and keeps LevelProgressed from hiding the button. Start subscribes to both managers; the
 * progress subscription is dropped at the first progress without a ready reward, or on
 * destruction.
 */
#include "game/ui/DailyRewardCanvasActivationButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/control/DailyRewardsManager.h"
#include "game/control/ObjectiveManager.h"
#include "game/ui/DailyRewardUIController.h"
#include "game/ui/UICanvasManager.h"

namespace game {

void DailyRewardCanvasActivationButton::Declare(engine::Declaration<DailyRewardCanvasActivationButton>& d) {
    d.Field("timerText", &DailyRewardCanvasActivationButton::timerText);
    d.Field("anim", &DailyRewardCanvasActivationButton::anim);
    d.Operation("OnButtonPressed", &DailyRewardCanvasActivationButton::OnButtonPressed);
}

void DailyRewardCanvasActivationButton::Start() {
    hasStarted = true;
    if (DailyRewardsManager* rewards = DailyRewardsManager::Instance()) {
        rewards->OnRewardStateChanged.Add(this, [this] { RefreshState(); });
    }
    objectives = engine::Engine::Current()->FindObjectOfType<ObjectiveManager>(true);
    if (ObjectiveManager* manager = objectives.Get()) {
        progressHandle = manager->OnTotalProgressChanged.Add(this, [this](float) { LevelProgressed(); });
    } else {
        // Without an objective manager no progress event could ever hide the button, so it is
        // hidden from the start.
        GetGameObject().SetActive(false);
    }
    RefreshState();
}

void DailyRewardCanvasActivationButton::OnEnable() {
    // An enable that comes before Start is skipped, since Start refreshes the state itself.
    if (hasStarted) {
        RefreshState();
    }
}

void DailyRewardCanvasActivationButton::OnDestroy() {
    DropProgress();
}

void DailyRewardCanvasActivationButton::RefreshState() {
    DailyRewardsManager* rewards = DailyRewardsManager::Instance();
    if (rewards == nullptr) {
        return;
    }
    hasElapsed = rewards->IsRewardReady;
    if (anim) {
        anim->SetBool("Ready", hasElapsed);
        anim->SetBool("Completed", rewards->GetDailyRewardNumberOn() >= DailyRewardsManager::LastDayValue);
    }
}

void DailyRewardCanvasActivationButton::Update() {
    DailyRewardsManager* rewards = DailyRewardsManager::Instance();
    if (hasElapsed || rewards == nullptr || rewards->Timer() == nullptr) {
        return;
    }
    std::string shown = rewards->Timer()->GetDisplayString(true);
    // The label is touched only when the countdown text changes.
    if (shown != displayString) {
        displayString = std::move(shown);
        if (timerText) {
            timerText->SetText(displayString);
        }
    }
}

void DailyRewardCanvasActivationButton::LevelProgressed() {
    // With a reward ready the subscription is kept, so progress made after the claim can still
    // hide the button.
    if (hasElapsed) {
        return;
    }
    DropProgress();
    GetGameObject().SetActive(false);
}

void DailyRewardCanvasActivationButton::DropProgress() {
    // Clearing the reference below makes a second call do nothing, so OnDestroy can follow
    // LevelProgressed without removing the handler twice.
    if (ObjectiveManager* manager = objectives.Get()) {
        manager->OnTotalProgressChanged.Remove(progressHandle);
    }
    objectives = nullptr;
    progressHandle = 0;
}

void DailyRewardCanvasActivationButton::OnButtonPressed() {
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->ActivateCanvas<DailyRewardUIController>();
    }
}

} // namespace game
