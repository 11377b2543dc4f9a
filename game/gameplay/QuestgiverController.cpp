/*
 * Runs a fetch quest from the first talk to the claim. Start listens to the pad and the item; a
 * pad activation then shows the start text, the reminder or the completed text, depending on
 * didTriggerTutorialText and on whether the item is collected. Closing the completed prompt leads
 * through OnFinished to the claim and completion events, while OnLoadRemoveItem goes straight to
 * the instant event. isCompleted stops further pad visits from having an effect.
 */
#include "game/gameplay/QuestgiverController.h"

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "game/gameplay/CollectableQuestItem.h"
#include "game/gameplay/WorldGroundPlayerTrigger.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/canvas/ConstructionModeTutorialDisplayCanvas.h"

namespace game {

namespace {

// Held by no one: the task runs on until the prompt closes, also past the scene that queued it.
engine::Task<> FinishWhenClosed(engine::Ref<QuestgiverController> giver, engine::Task<bool> prompt) {
    co_await prompt;
    // The giver can be destroyed while the prompt is open; then nothing is claimed.
    if (giver) {
        giver->OnFinished();
    }
}

} // namespace

void QuestgiverController::Declare(engine::Declaration<QuestgiverController>& d) {
    d.Field("QuestCompleted", &QuestgiverController::QuestCompleted);
    d.Field("QuestCompletedInstant", &QuestgiverController::QuestCompletedInstant);
    d.Required("attachedQuestItem", &QuestgiverController::attachedQuestItem);
    d.Required("playerTrigger", &QuestgiverController::playerTrigger);
    d.Field("exclamParent", &QuestgiverController::exclamParent);
    d.Field("questTextStart", &QuestgiverController::questTextStart);
    d.Field("questTextReminder", &QuestgiverController::questTextReminder);
    d.Field("questTextCompleted", &QuestgiverController::questTextCompleted);
}

void QuestgiverController::Start() {
    if (WorldGroundPlayerTrigger* pad = playerTrigger.Get()) {
        triggerHandle =
            pad->OnActivationStatusChanged.Add(this, [this](bool status) { OnPlayerTrigger(status); });
    } else {
        engine::Log::Error("Quest giver '" + Name() + "' has no pad");
    }
    if (CollectableQuestItem* item = attachedQuestItem.Get()) {
        // An item that is already collected is handled at once instead of waiting for its event.
        if (item->IsCollected) {
            QuestItemCollected(item);
        } else {
            itemHandle = item->OnCollected.Add(
                this, [this](GroundCollectable* collected) { QuestItemCollected(collected); });
        }
    } else {
        engine::Log::Error("Quest giver '" + Name() + "' has no quest item");
    }
    // Comes last so that a finished quest hides the mark again, even if an already collected item
    // has just shown it.
    SetExclamationShown(!isCompleted);
}

void QuestgiverController::OnDestroy() {
    if (WorldGroundPlayerTrigger* pad = playerTrigger.Get()) {
        pad->OnActivationStatusChanged.Remove(triggerHandle);
    }
    if (CollectableQuestItem* item = attachedQuestItem.Get()) {
        item->OnCollected.Remove(itemHandle);
    }
}

void QuestgiverController::QuestItemCollected(GroundCollectable*) {
    if (CollectableQuestItem* item = attachedQuestItem.Get()) {
        item->OnCollected.Remove(itemHandle);
    }
    itemHandle = 0;
    SetExclamationShown(true);
}

void QuestgiverController::OnPlayerTrigger(bool status) {
    if (isCompleted || !status) {
        return;
    }
    const CollectableQuestItem* item = attachedQuestItem.Get();
    if (item != nullptr && item->IsCollected) {
        SetExclamationShown(false);
        // Set before the prompt, so stepping on the pad again while it is open does not queue a
        // second claim.
        isCompleted = true;
        // Without a prompt box the quest still completes, so the claim is not lost.
        if (!Prompt(questTextCompleted, true)) {
            OnFinished();
        }
        return;
    }
    if (didTriggerTutorialText) {
        if (!questTextReminder.empty()) {
            Prompt(questTextReminder, false);
        }
        return;
    }
    // From here on, visits without the item lead to the reminder, and the mark stays hidden until
    // the item is collected.
    didTriggerTutorialText = true;
    Prompt(questTextStart, false);
    SetExclamationShown(false);
}

bool QuestgiverController::Prompt(const std::string& text, bool finishesQuest) {
    UICanvasManager* screens = UICanvasManager::Instance();
    auto* box =
        screens != nullptr ? screens->ActivateCanvas<ConstructionModeTutorialDisplayCanvas>() : nullptr;
    if (box == nullptr) {
        engine::Log::Error("Quest giver '" + Name() + "' found no prompt box");
        return false;
    }
    engine::Task<bool> shown = box->EnqueueTextPrompt(text, false, true, true);
    if (finishesQuest) {
        FinishWhenClosed(this, shown);
    }
    // True means the text was queued, not that it was closed; for the completed text the claim
    // follows later through FinishWhenClosed.
    return true;
}

void QuestgiverController::OnFinished() {
    OnClaimed.Invoke(this);
    FinishQuest(false);
}

void QuestgiverController::FinishQuest(bool instant) {
    // The load path arrives without a pad visit, so the flag is set here as well.
    isCompleted = true;
    if (instant) {
        QuestCompletedInstant.Invoke();
    } else {
        QuestCompleted.Invoke();
    }
    SetExclamationShown(false);
}

void QuestgiverController::OnLoadRemoveItem() {
    FinishQuest(true);
}

void QuestgiverController::SetExclamationShown(bool shown) {
    if (exclamParent) {
        exclamParent->SetActive(shown);
    }
}

} // namespace game
