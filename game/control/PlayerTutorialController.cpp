/*
 * Moves the player through a fixed sequence of targets on the first level and feeds one arrow
 * queue with hints the rest of the time. Initialize runs after a short delay, collects the
 * buildings, subscribes to cargo, currency and building events and then picks the stage.
 * RefreshTutorialStage shows a step through ShowStep, and the target's completion event leads
 * through IncrementTutorial and IncrementStageOn back to it until EndTutorial. mainTutorialActive
 * switches between the two modes: while it is set, PileValueChanged, UpdateWrench and
 * RefreshObjectiveArrow return at once.
 */
#include "game/control/PlayerTutorialController.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameAnalyticsEventManager.h"
#include "game/control/GameManager.h"
#include "game/control/IGameScreens.h"
#include "game/control/IGarageScreen.h"
#include "game/control/ObjectiveManager.h"
#include "game/control/SceneLoadManager.h"
#include "game/gameplay/CollectableWrench.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/gameplay/StructureTutorialTarget.h"
#include "game/gameplay/TutorialTextDisplayer.h"
#include "game/gameplay/WreckingBallPurchaseAreaController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerResourceController.h"
#include "game/vehicle/PlayerUpgradeController.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "game/vehicle/WorldUpgradeTrigger.h"

namespace game {

namespace {

using ArrowType = GameplayArrow::ArrowType;

// Passes null through, so an unset or destroyed building can be handed over; ShowStep then skips
// the step.
ITutorialReceiver* ReceiverOf(DestructableStructureController* structure) {
    return structure != nullptr ? StructureTutorialTarget::Of(*structure) : nullptr;
}

// False for an empty reference too, so callers need no null check of their own before reading the
// structure.
bool Standing(const engine::Ref<DestructableStructureController>& structure) {
    return structure && !structure->IsBuildingDestroyed;
}

} // namespace

void PlayerTutorialController::Declare(engine::Declaration<PlayerTutorialController>& d) {
    // The arrow is a member of arrowQueue and not of this class, so it goes through a getter and a
    // setter instead of a member pointer.
    d.Property(
        "arrow", [](const PlayerTutorialController& self) { return self.arrowQueue.arrow; },
        [](PlayerTutorialController& self, engine::Ref<GameplayArrow> arrow) {
            self.arrowQueue.arrow = arrow;
        });
    d.Field("tutorialTextPrefab", &PlayerTutorialController::tutorialTextPrefab);
    d.Field("powerUpgrade", &PlayerTutorialController::powerUpgrade);
    d.Field("upgradeTrigger", &PlayerTutorialController::upgradeTrigger);
    d.Field("firstStructure", &PlayerTutorialController::firstStructure);
    d.Field("followingCart", &PlayerTutorialController::followingCart);
    d.Field("finalStructure", &PlayerTutorialController::finalStructure);
    d.Field("firstWrench", &PlayerTutorialController::firstWrench);
    d.Field("wreckingBall", &PlayerTutorialController::wreckingBall);
}

void PlayerTutorialController::EnqueueArrowTarget(ITutorialReceiver* receiver, ArrowType arrowType,
                                                  int priority) {
    // Enqueue and dequeue check this flag, RefreshArrows does not.
    if (!BeingDestroyed) {
        arrowQueue.EnqueueArrowTarget(receiver, arrowType, priority);
    }
}

void PlayerTutorialController::DequeueArrowTarget(ITutorialReceiver* receiver) {
    if (!BeingDestroyed) {
        arrowQueue.DequeueArrowTarget(receiver);
    }
}

// Order matters: step 2 points at the first grinder registered, while the full-cargo hint looks
// for the nearest.
void PlayerTutorialController::AddGrinder(GrinderDropoff& grinder) {
    allGrinders.emplace_back(&grinder);
}

void PlayerTutorialController::Start() {
    started = true;
    StartInitialize();
}

// Before Start has run this only refreshes the arrow. Later enablings also try Initialize again,
// which matters when an earlier try ended because the game was not loaded yet.
void PlayerTutorialController::OnEnable() {
    RefreshArrows();
    if (started) {
        StartInitialize();
    }
}

void PlayerTutorialController::StartInitialize() {
    // initializing covers the delay inside Initialize and didInitialize the time after it; without
    // both, a second enabling could subscribe the handlers twice.
    if (!didInitialize && !initializing) {
        StartRoutine(Initialize());
    }
}

// The handlers capture this and must not outlive it. An event source may be gone already, so its
// reference is checked before the handler is removed.
void PlayerTutorialController::OnDestroy() {
    if (ScriptableCurrency* currency = wrenches.Get()) {
        currency->ValueChanged.Remove(wrenchHandle);
    }
    if (PlayerResourceController* cargo = resourceController.Get()) {
        cargo->OnFullStatusChanged.Remove(fullHandle);
    }
    for (const auto& [structure, handle] : destroyedHandles) {
        if (structure) {
            structure->OnBuildingDestroyed.Remove(handle);
        }
    }
    StopListeningToStep();
}

engine::Routine PlayerTutorialController::Initialize() {
    // Leaves both flags unset, so a later OnEnable can start over.
    if (!SceneLoadManager::GameLoaded()) {
        co_return;
    }
    engine::Ref<PlayerTutorialController> self(this);
    initializing = true;
    co_await engine::WaitForSeconds(kInitializeDelay);
    // The object can be destroyed during the wait; self is then empty and no member may be
    // touched.
    if (!self) {
        co_return;
    }
    initializing = false;
    didInitialize = true;
    if (!powerUpgrade) {
        if (auto* upgrades = GetComponent<PlayerUpgradeController>()) {
            powerUpgrade = upgrades->PowerUpgrade;
        }
    }
    allStructures.clear();
    if (const ObjectiveManager* objectives = ObjectiveManager::Instance()) {
        // The order given here is kept, and it decides ties in RefreshObjectiveArrow.
        for (DestructableStructureController* structure : objectives->GetSortedStructures()) {
            allStructures.emplace_back(structure);
        }
    }
    for (int i = static_cast<int>(allStructures.size()) - 1; i >= 0; --i) {
        DestructableStructureController* structure = allStructures[static_cast<std::size_t>(i)].Get();
        if (structure == nullptr || structure->IsBuildingDestroyed) {
            RemoveStructureArrowTarget(structure);
            continue;
        }
        // The handle is stored with its building because OnDestroy needs the pair to unsubscribe.
        destroyedHandles.emplace_back(
            structure, structure->OnBuildingDestroyed.Add(this, [this](DestructableStructureController* s) {
                RemoveStructureArrowTarget(s);
            }));
    }
    // Must be set before RefreshTutorialStage: step 2 asks the cargo whether there is anything to
    // drop.
    if (const PlayerController* player = GetComponent<PlayerController>()) {
        resourceController = player->GetPlayerResourceController();
    }
    if (PlayerResourceController* cargo = resourceController.Get()) {
        fullHandle = cargo->OnFullStatusChanged.Add(this, [this](bool isFull) { PileValueChanged(isFull); });
    }
    // Comes before the hint calls below, because it decides whether mainTutorialActive silences
    // them.
    RefreshTutorialStage();
    if (CurrencyManager* currencies = CurrencyManager::Instance()) {
        wrenches = currencies->Wrenches;
    }
    if (ScriptableCurrency* currency = wrenches.Get()) {
        // The new amount is ignored; UpdateWrench asks the upgrade itself whether it can be
        // bought.
        wrenchHandle = currency->ValueChanged.Add(this, [this](float) { UpdateWrench(); });
    }
    UpdateWrench();
    RefreshObjectiveArrow();
}

void PlayerTutorialController::RefreshTutorialStage() {
    // On later levels, or without a first building, mainTutorialActive is not set and the hints
    // run instead.
    if (!firstStructure || GameManager::LevelOnCurrent() > 0) {
        return;
    }
    // One floating text is tracked at a time, so the old one goes before the next step makes its
    // own.
    if (engine::GameObject* text = currentTutorialText.Get()) {
        engine::Object::Destroy(text);
    }
    currentTutorialText = nullptr;
    mainTutorialActive = true;
    // Takes out the targets of all five steps, whichever was showing, so no green arrow of an
    // earlier step stays queued.
    DequeueArrowTarget(ReceiverOf(firstStructure.Get()));
    for (const engine::Ref<GrinderDropoff>& grinder : allGrinders) {
        DequeueArrowTarget(grinder.Get());
    }
    DequeueArrowTarget(firstWrench.Get());
    DequeueArrowTarget(upgradeTrigger.Get());
    DequeueArrowTarget(ReceiverOf(finalStructure.Get()));
    // A step without a usable target recurses through ShowStep and IncrementStageOn into the next
    // case. With the targets of steps 0 and 1 completed, one call goes on to case 2.
    switch (tutorialStepOn) {
    case 0:
        ShowStep(0, ReceiverOf(firstStructure.Get()), "Destroy <color=#FF2828><br>Building");
        return;
    case 1:
        ShowStep(1, firstWrench.Get(), "Collect<color=#20A1FF><br>Wrench");
        return;
    case 2: {
        GrinderDropoff* grinder = allGrinders.empty() ? nullptr : allGrinders.front().Get();
        const PlayerResourceController* cargo = resourceController.Get();
        // With no scrap on board the target is null, which passes the step over.
        ShowStep(2, cargo != nullptr && cargo->DoesHaveAnyDropoff() ? grinder : nullptr,
                 "<color=#6FFF3B>Drop</color><br>Scrap");
        return;
    }
    case 3:
        ShowStep(3, upgradeTrigger.Get(), "Upgrade<color=#FFFF39><br>Power");
        return;
    case 4:
        // The flag has to be on the building before ShowStep starts waiting for its completion.
        if (DestructableStructureController* final = finalStructure.Get();
            final != nullptr && !final->IsTutorialCompleted) {
            final->TutorialCompleteOnFirstBreak = true;
        }
        // Null text: this step has an arrow but no floating text.
        ShowStep(4, ReceiverOf(finalStructure.Get()), nullptr);
        return;
    case kWreckingBallStep:
        if (WreckingBallPurchaseAreaController* pad = wreckingBall.Get()) {
            pad->ActivateDelay(finalStructure.Get());
        }
        // Not stored: the saved step stays at the 5 written by IncrementStageOn, while the member
        // goes on to 6.
        tutorialStepOn = kEndStep;
        EndTutorial();
        return;
    default:
        EndTutorial();
        return;
    }
}

void PlayerTutorialController::ShowStep(int step, ITutorialReceiver* target, const char* text) {
    // A missing or finished target counts as done. StartTutorialStep is not sent for it, but
    // IncrementStageOn still sends the completion.
    if (target == nullptr || target->IsTutorialCompleted()) {
        IncrementStageOn();
        return;
    }
    GameAnalyticsEventManager::StartTutorialStep(step);
    ListenToStep(target);
    EnqueueArrowTarget(target, ArrowType::Green, kStepPriority);
    if (text != nullptr) {
        SpawnText(target, text);
    }
}

void PlayerTutorialController::ListenToStep(ITutorialReceiver* target) {
    // stepTarget and stepHandle have room for one subscription. Without this call the old handle
    // would be lost and the earlier target could still advance the tutorial.
    StopListeningToStep();
    stepTarget = target;
    stepHandle =
        target->OnTutorialCompleted().Add(this, [this](ITutorialReceiver* done) { IncrementTutorial(done); });
}

void PlayerTutorialController::StopListeningToStep() {
    if (ITutorialReceiver* target = stepTarget.Get()) {
        target->OnTutorialCompleted().Remove(stepHandle);
    }
    stepTarget = nullptr;
    stepHandle = 0;
}

void PlayerTutorialController::SpawnText(ITutorialReceiver* target, const std::string& text) {
    const engine::Template* prefab = tutorialTextPrefab.Get();
    // Without a template the caller's arrow still works, just with no text.
    if (prefab == nullptr) {
        return;
    }
    engine::GameObject* made = engine::Instantiate(*prefab);
    currentTutorialText = made;
    if (auto* displayer = made->GetComponent<TutorialTextDisplayer>()) {
        displayer->SetTarget(target, text);
    }
}

void PlayerTutorialController::IncrementTutorial(ITutorialReceiver* receiver) {
    // The listener is removed before the stage advances, so a target that reports completion again
    // does not count for two steps.
    if (receiver == stepTarget.Get()) {
        StopListeningToStep();
    }
    IncrementStageOn();
}

void PlayerTutorialController::IncrementStageOn() {
    GameAnalyticsEventManager::CompleteTutorialStep();
    // The new step is stored before the refresh, which may recurse into this method and store a
    // higher one. Finishing step 4 stores 5; the refresh then runs the wrecking-ball cue and
    // EndTutorial.
    ++tutorialStepOn;
    engine::Prefs::SetInt(ControlKeys::TutorialStep, tutorialStepOn);
    RefreshTutorialStage();
    // Checked after the refresh, whose recursion may already have opened the screen: open it once.
    if (TutorialCompleted() && !taskScreenOpened) {
        taskScreenOpened = true;
        if (IGameScreens* screens = IGameScreens::Current()) {
            screens->ActivateCanvas(GameScreen::WorldTask);
        }
    }
}

void PlayerTutorialController::EndTutorial() {
    mainTutorialActive = false;
    const PlayerResourceController* cargo = resourceController.Get();
    // The hints are evaluated afresh because their events were ignored during the steps: cargo
    // that filled up meanwhile gets its arrow now.
    PileValueChanged(cargo != nullptr && cargo->IsFull());
    UpdateWrench();
    RefreshObjectiveArrow();
    // IncrementStageOn reads this value after the refresh to decide whether to open the task
    // screen.
    engine::Prefs::SetInt(ControlKeys::TutorialCompleted, 1);
}

void PlayerTutorialController::PileValueChanged(bool isFull) {
    if (mainTutorialActive || !resourceController || allGrinders.empty()) {
        return;
    }
    if (!isFull) {
        // Which grinder was the nearest is not remembered, so every registered one is taken out.
        for (const engine::Ref<GrinderDropoff>& grinder : allGrinders) {
            DequeueArrowTarget(grinder.Get());
        }
        return;
    }
    // The distance includes height and is measured when the cargo reports full, not while the
    // player drives on.
    const engine::Vector3 at = GetTransform().Position();
    GrinderDropoff* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const engine::Ref<GrinderDropoff>& held : allGrinders) {
        if (GrinderDropoff* grinder = held.Get()) {
            const float distance = (grinder->GetTransform().Position() - at).Magnitude();
            if (distance < best) {
                best = distance;
                nearest = grinder;
            }
        }
    }
    EnqueueArrowTarget(nearest, ArrowType::Blue, kFullCargoPriority);
}

void PlayerTutorialController::UpdateWrench() {
    WorldUpgradeTrigger* pad = upgradeTrigger.Get();
    if (mainTutorialActive || pad == nullptr) {
        return;
    }
    ScriptableUpgrade* power = powerUpgrade.Get();
    if (power == nullptr || !power->CanPurchaseUpgrade()) {
        DequeueArrowTarget(pad);
        return;
    }
    // -1 stands for no standing building and adds no hint. With standing levels 1, 3 and 2,
    // highest is 3: power level 2 adds the hint, power level 3 does not.
    int highest = -1;
    for (const engine::Ref<DestructableStructureController>& structure : allStructures) {
        if (Standing(structure)) {
            highest = std::max(highest, structure->StructureLevel);
        }
    }
    if (highest >= 0 && power->GetUpgradeLevel() < highest) {
        EnqueueArrowTarget(pad, ArrowType::Yellow, kPowerPriority);
    }
}

void PlayerTutorialController::RefreshObjectiveArrow() {
    if (mainTutorialActive) {
        return;
    }
    // Buildings that hold a wrench come first, when any does.
    const bool anyWrench = std::any_of(allStructures.begin(), allStructures.end(), [](const auto& structure) {
        return Standing(structure) && structure->HasWrench();
    });
    DestructableStructureController* best = nullptr;
    float bestDistance = 0.0f;
    const engine::Vector3 at = GetTransform().Position();
    for (const engine::Ref<DestructableStructureController>& held : allStructures) {
        // Once a standing building has a wrench, those without are skipped whatever their level: a
        // wrench building of level 4 is chosen over a plain one of level 1.
        if (!Standing(held) || (anyWrench && !held->HasWrench())) {
            continue;
        }
        DestructableStructureController* structure = held.Get();
        const engine::Vector3 offset = structure->GetTransform().Position() - at;
        // Squared and without height, which is enough for comparing: an offset of (3, 20, 4) gives
        // 9 + 16 = 25.
        const float distance = offset.x * offset.x + offset.z * offset.z;
        // Lowest level first, then the nearest on the ground; ties keep the earlier building.
        if (best == nullptr || structure->StructureLevel < best->StructureLevel ||
            (structure->StructureLevel == best->StructureLevel && distance < bestDistance)) {
            best = structure;
            bestDistance = distance;
        }
    }
    if (best != nullptr) {
        EnqueueArrowTarget(ReceiverOf(best), ArrowType::TaskWhite, kObjectivePriority);
    }
}

void PlayerTutorialController::RemoveStructureArrowTarget(DestructableStructureController* structure) {
    // Empty references are swept out along with the given building. Erasing comes before
    // RefreshObjectiveArrow, so the building cannot be picked again even if it is not marked
    // destroyed yet.
    std::erase_if(allStructures, [structure](const engine::Ref<DestructableStructureController>& held) {
        return !held || held.Get() == structure;
    });
    if (structure != nullptr) {
        DequeueArrowTarget(ReceiverOf(structure));
    }
    RefreshObjectiveArrow();
}

void PlayerTutorialController::ActivateCartTutorial() {
    // Counts each request, including those refused below.
    ++cartTutorialStarts;
    ITutorialReceiver* cart = followingCart.Get();
    if (GameManager::LevelOnCurrent() > 0 ||
        engine::Prefs::GetInt(ControlKeys::CartTutorialCompleted, 0) == 1 || cart == nullptr ||
        cart->IsTutorialCompleted()) {
        return;
    }
    StartRoutine(CartTutorial());
}

bool PlayerTutorialController::IsGarageScreenActive() const {
    IGameScreens* screens = IGameScreens::Current();
    // The cast crosses from the screen interface to the component behind it. A null screen stays
    // null through the cast and counts as inactive.
    const auto* screen =
        dynamic_cast<const engine::Component*>(screens != nullptr ? screens->GarageScreen() : nullptr);
    return screen != nullptr && screen->GetGameObject().ActiveInHierarchy();
}

engine::Routine PlayerTutorialController::CartTutorial() {
    engine::Ref<PlayerTutorialController> self(this);
    engine::Ref<ITutorialReceiver> cart = followingCart;
    // Dereferences self unchecked, so self has to be tested first, as the loop condition does from
    // left to right.
    auto waiting = [self]() {
        const PlayerResourceController* cargo = self->resourceController.Get();
        const DestructableStructureController* final = self->finalStructure.Get();
        // A level without its final building has nothing to wait for.
        return self->mainTutorialActive || self->IsGarageScreenActive() ||
               (cargo != nullptr && cargo->IsPlayerDumping()) ||
               (final != nullptr && !final->IsBuildingDestroyed);
    };
    while (self && cart && !cart->IsTutorialCompleted() && waiting()) {
        co_await engine::WaitForSeconds(kCartCheckPeriod);
    }
    // The loop can end for several reasons; the hint is shown only if the loader of it and the
    // cart still exist and the cart is not completed.
    if (!self || !cart || cart->IsTutorialCompleted()) {
        co_return;
    }
    self->SpawnText(cart.Get(), "Unlock<color=#FFFF39><br>Trailer");
    self->EnqueueArrowTarget(cart.Get(), ArrowType::Green, kStepPriority);
    // A cart without this transform still gets its text and arrow.
    if (engine::Transform* target = cart->TargtetTransform()) {
        target->GetGameObject().SetActive(true);
    }
}

} // namespace game
