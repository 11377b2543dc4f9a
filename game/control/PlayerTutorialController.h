#pragma once

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ControlKeys.h"
#include "game/vehicle/PlayerArrowQueue.h"

namespace engine {
class GameObject;
} // namespace engine

namespace game {

class CollectableWrench;
class DestructableStructureController;
class GrinderDropoff;
class PlayerResourceController;
class ScriptableCurrency;
class ScriptableUpgrade;
class WorldUpgradeTrigger;
class WreckingBallPurchaseAreaController;

/// Runs the first level's five guided steps (break a building, take the wrench, drop the scrap, upgrade
/// the power, break into the final building), each with a floating text and a green arrow, and on every
/// level afterwards keeps the standing hints in the guidance arrow's queue: the nearest grinder while
/// the cargo is full, the upgrade pad while a useful power level is affordable, the next building.
class PlayerTutorialController : public engine::Behaviour {
public:
    using ArrowPriority = PlayerArrowQueue::ArrowPriority;

    /// Priorities of the guided steps and of the hints.
    static constexpr int kStepPriority = 99;
    static constexpr int kFullCargoPriority = 10;
    static constexpr int kPowerPriority = 5;
    static constexpr int kObjectivePriority = 1;
    /// Seconds from the start to the first evaluation, and between checks of the trailer hint.
    static constexpr float kInitializeDelay = 0.25f;
    static constexpr float kCartCheckPeriod = 0.2f;
    /// The step after the last shown one (the wrecking-ball cue), and the end.
    static constexpr int kWreckingBallStep = 5;
    static constexpr int kEndStep = 6;

    /// True once the first-level tutorial was completed (stored "TutorialCompleted" is 1).
    static bool TutorialCompleted() { return engine::Prefs::GetInt(ControlKeys::TutorialCompleted, 0) == 1; }
    /// Set while the level is torn down: objects destroyed during the unload cannot re-point the arrow.
    bool BeingDestroyed = false;

    /// The floating text template, and the player's power upgrade (taken from the vehicle when unset).
    engine::Ref<engine::Template> tutorialTextPrefab;
    engine::Ref<ScriptableUpgrade> powerUpgrade;
    /// Level data: the pad, the buildings of the first and the last step, the wrench, the trailer cart
    /// and the wrecking-ball offer pad.
    engine::Ref<WorldUpgradeTrigger> upgradeTrigger;
    engine::Ref<DestructableStructureController> firstStructure;
    engine::Ref<ITutorialReceiver> followingCart;
    engine::Ref<DestructableStructureController> finalStructure;
    engine::Ref<CollectableWrench> firstWrench;
    engine::Ref<WreckingBallPurchaseAreaController> wreckingBall;

    /// Queues a target for the arrow (larger priorities win, ties to the earliest).
    void EnqueueArrowTarget(ITutorialReceiver* receiver, GameplayArrow::ArrowType arrowType, int priority);
    /// Takes every entry of the receiver out of the queue.
    void DequeueArrowTarget(ITutorialReceiver* receiver);
    /// Points the arrow at the best entry.
    void RefreshArrows() { arrowQueue.RefreshArrows(); }
    /// The arrow queue.
    const PlayerArrowQueue& ArrowQueue() const { return arrowQueue; }
    /// The scene's one arrow.
    GameplayArrow* Arrow() const { return arrowQueue.arrow.Get(); }
    void SetArrow(GameplayArrow* arrow) { arrowQueue.arrow = arrow; }

    /// Registers a grinder of the level (every grinder does at its start).
    void AddGrinder(GrinderDropoff& grinder);
    /// The grinders registered, in order.
    const std::vector<engine::Ref<GrinderDropoff>>& Grinders() const { return allGrinders; }
    /// A grinder's second dump: points at the trailer cart once nothing else runs.
    void ActivateCartTutorial();
    /// How often a grinder asked for the trailer hint.
    int CartTutorialStarts() const { return cartTutorialStarts; }
    /// A building is down: it leaves the hints and the next one is shown.
    void RemoveStructureArrowTarget(DestructableStructureController* structure);

    /// The step running (or passed to).
    int TutorialStepOn() const { return tutorialStepOn; }
    /// A guided step runs; every hint is silent meanwhile.
    bool MainTutorialActive() const { return mainTutorialActive; }
    /// The floating text on screen, if any.
    engine::GameObject* CurrentTutorialText() const { return currentTutorialText.Get(); }
    /// The level's standing buildings, by power level.
    const std::vector<engine::Ref<DestructableStructureController>>& AllStructures() const {
        return allStructures;
    }
    /// The first evaluation has run.
    bool DidInitialize() const { return didInitialize; }

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<PlayerTutorialController>& d);

private:
    engine::Routine Initialize();
    engine::Routine CartTutorial();
    void StartInitialize();
    void RefreshTutorialStage();
    void ShowStep(int step, ITutorialReceiver* target, const char* text);
    void IncrementTutorial(ITutorialReceiver* receiver);
    void IncrementStageOn();
    void EndTutorial();
    void PileValueChanged(bool isFull);
    void UpdateWrench();
    void RefreshObjectiveArrow();
    bool IsGarageScreenActive() const;
    void SpawnText(ITutorialReceiver* target, const std::string& text);
    void ListenToStep(ITutorialReceiver* target);
    void StopListeningToStep();

    PlayerArrowQueue arrowQueue;
    std::vector<engine::Ref<GrinderDropoff>> allGrinders;
    engine::Ref<ScriptableCurrency> wrenches;
    engine::EventHandle wrenchHandle = 0;
    engine::Ref<engine::GameObject> currentTutorialText;
    engine::Ref<PlayerResourceController> resourceController;
    engine::EventHandle fullHandle = 0;
    engine::Ref<ITutorialReceiver> stepTarget;
    engine::EventHandle stepHandle = 0;
    std::vector<std::pair<engine::Ref<DestructableStructureController>, engine::EventHandle>>
        destroyedHandles;
    int tutorialStepOn = 0;
    bool mainTutorialActive = false;
    std::vector<engine::Ref<DestructableStructureController>> allStructures;
    bool didInitialize = false;
    bool started = false;
    bool initializing = false;
    int cartTutorialStarts = 0;
    bool taskScreenOpened = false;
};

} // namespace game
