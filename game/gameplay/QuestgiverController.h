#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Binding.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/interfaces/ILoadableItem.h"

namespace game {

class CollectableQuestItem;
class GroundCollectable;
class WorldGroundPlayerTrigger;

/// A character on a pad that asks, through text prompts, for a quest item lying elsewhere in the level
/// and completes the quest when the player comes back with it. Its claim is saved at once; a loaded
/// claim completes it without the prompts.
class QuestgiverController : public engine::Behaviour, public ILoadableItem {
public:
    /// Editor-set: run when the quest completes in play.
    engine::BindingList QuestCompleted;
    /// Editor-set: run instead when a loaded claim completes it.
    engine::BindingList QuestCompletedInstant;
    /// Editor-set: the item to fetch.
    engine::Ref<CollectableQuestItem> attachedQuestItem;
    /// Editor-set: the ground pad in front of the quest giver.
    engine::Ref<WorldGroundPlayerTrigger> playerTrigger;
    /// Editor-set: the exclamation mark above the quest giver.
    engine::Ref<engine::GameObject> exclamParent;
    /// Level data: the first prompt, the one on later visits without the item (none when empty), and the
    /// one when the item is brought.
    std::string questTextStart;
    std::string questTextReminder;
    std::string questTextCompleted;
    /// The quest is done.
    bool isCompleted = false;
    /// The start prompt was shown.
    bool didTriggerTutorialText = false;

    /// Completes the quest: the instant actions for a loaded claim, else the ones of play.
    void FinishQuest(bool instant);
    /// The quest item was collected: the exclamation mark shows again.
    void QuestItemCollected(GroundCollectable* item);
    /// The player drove onto (true) or off (false) the pad.
    void OnPlayerTrigger(bool status);
    /// The completed prompt closed: the claim, then the actions.
    void OnFinished();

    bool ForceInstantSave() const override { return true; }
    void OnLoadRemoveItem() override;

    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<QuestgiverController>& d);

private:
    /// Opens the prompt box and queues a text; false when there is no box.
    bool Prompt(const std::string& text, bool finishesQuest);
    void SetExclamationShown(bool shown);

    engine::EventHandle triggerHandle = 0;
    engine::EventHandle itemHandle = 0;
};

} // namespace game
