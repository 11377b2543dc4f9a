/*
 * Makes a single offer and runs the caller's callback only once the closing clip has ended.
 * Initialize supplies the value and the callback, and Activate opens the screen. Taking the reward
 * or refusing it sets hasClaimed, which nothing here resets, so an instance settles one offer.
 * Both ways then ask UICanvasManager to close the screen; Deactivate starts the exit clip, whose
 * end reaches OnExitAnimationCompleted.
 */
#include "game/ui/LeaveBehindCanvas.h"

#include <cmath>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/control/GameManager.h"
#include "game/ui/ScreenSupport.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"

namespace game {

namespace {

// Looks the screen up by type after the wait instead of holding a pointer across it.
engine::Routine CloseAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->DeactivateCanvas<LeaveBehindCanvas>();
    }
}

} // namespace

void LeaveBehindCanvas::Declare(engine::Declaration<LeaveBehindCanvas>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("anim", &LeaveBehindCanvas::anim);
    d.Field("valueText", &LeaveBehindCanvas::valueText);
    d.Field("adButton", &LeaveBehindCanvas::adButton);
    d.Operation("OnTakeItButtonPressed", &LeaveBehindCanvas::OnTakeItButtonPressed);
    d.Operation("OnLoseItButtonPressed", &LeaveBehindCanvas::OnLoseItButtonPressed);
    d.Operation("TakeReward", &LeaveBehindCanvas::TakeReward);
    d.Operation("OnExitAnimationCompleted", &LeaveBehindCanvas::OnExitAnimationCompleted);
}

void LeaveBehindCanvas::Initialize(float totalValue, std::function<void()> callback) {
    rewardValue = totalValue;
    if (valueText) {
        // The label rounds up, so 12.1 reads 13, while TakeReward passes on the unrounded value.
        valueText->SetText(std::to_string(static_cast<long long>(std::ceil(totalValue))));
    }
    callbackOnClose = std::move(callback);
}

void LeaveBehindCanvas::Activate() {
    SwitchOn();
    ScreenSupport::SetBool(anim, "Active", true);
    // The block is keyed by this object, and Deactivate must release it with the same key.
    ScreenSupport::BlockVehicle(this);
    if (adButton) {
        adButton->TriggerIsShown();
    }
}

void LeaveBehindCanvas::Deactivate() {
    ScreenSupport::SetBool(anim, "Active", false);
    ScreenSupport::UnblockVehicle(this);
}

void LeaveBehindCanvas::OnTakeItButtonPressed() {
    // Pressing does not claim yet. Only the arriving reward does, so until then the offer can
    // still be refused.
    if (!hasClaimed && adButton) {
        adButton->OnButtonClicked();
    }
}

void LeaveBehindCanvas::TakeReward() {
    if (hasClaimed) {
        return;
    }
    // Set before paying, so that a repeated reward, or the refuse button during the closing delay,
    // finds the offer settled.
    hasClaimed = true;
    UICanvasManager* screens = UICanvasManager::Instance();
    if (CurrencyCanvas* bar = screens != nullptr ? screens->GetCurrencyCanvas() : nullptr) {
        bar->BurstCash(rewardValue, ScreenSupport::ScreenPointOf(valueText.Get()), true, "TakeReward");
    } else {
        engine::Log::Error("LeaveBehindCanvas '" + Name() +
                           "': no currency bar to pay the value left behind");
    }
    // The video's reward may arrive outside the frame's callbacks; the closing waits on the main thread.
    if (std::shared_ptr<engine::MainThreadQueue> queue = engine::MainThreadQueue::Current()) {
        // The posted work may run after the screen is destroyed, so it captures a Ref and tests it
        // rather than holding a bare pointer.
        engine::Ref<LeaveBehindCanvas> self(this);
        queue->Post([self] {
            if (self) {
                self->StartRoutine(CloseAfter(kCloseDelay));
            }
        });
    }
    // What was paid for goes: the loose chunks, newest first. Carried ones stay in their piles.
    if (GameManager* gameManager = GameManager::Instance()) {
        // Walks a copy, so the loop stays valid even if destroying a chunk changes the manager's
        // list.
        const auto pieces = gameManager->AllFallingBuildingPieces;
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
            FallingBuildingPiece* chunk = piece->Get();
            if (chunk != nullptr && !chunk->Collected && chunk->GetGameObject().ActiveInHierarchy()) {
                chunk->InstantDestroyThis();
            }
        }
    }
}

void LeaveBehindCanvas::OnLoseItButtonPressed() {
    if (hasClaimed) {
        return;
    }
    // A refusal also counts as claimed, so a video reward that comes in later pays nothing.
    hasClaimed = true;
    Close();
}

void LeaveBehindCanvas::Close() {
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->DeactivateCanvas<LeaveBehindCanvas>();
    }
}

void LeaveBehindCanvas::OnExitAnimationCompleted() {
    SwitchOff();
    // The day completes once, whatever the animation repeats.
    std::function<void()> callback = std::move(callbackOnClose);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing this
    // before the call also keeps a new callback, should the old one call Initialize.
    callbackOnClose = nullptr;
    if (callback) {
        callback();
    }
}

} // namespace game
