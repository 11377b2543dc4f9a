/*
 * Tracks how much of a set of marked structures has been torn down and turns that into progress on
 * one task. Awake claims the saveable items under the structures. Start then totals their weighted
 * cubes, listens for cube removals, loads the save and starts Attach. Each removal lowers
 * currentNumberColliders and recomputes totalProgress, which completes the task when it reaches 1.
 * Attach later adds the destruction handlers and fills the panel row, and OnDestroy detaches both
 * sets of handlers.
 */
#include "game/gameplay/FindSpecialItemsController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "game/control/GameManager.h"
#include "game/control/resources/GameObjectReferenceManager.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/SaveableWorldGameplayItem.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"

namespace game {

namespace {

// Start adds and DeincrementColliders subtracts with this same weight, so a removed cube takes
// away exactly what it put in.
float CubeWeight(const DestructableStructureController& structure) {
    return structure.IsBuilding ? DestructableStructureController::BuildingColliderWeight : 1.0f;
}

} // namespace

void FindSpecialItemsController::Declare(engine::Declaration<FindSpecialItemsController>& d) {
    d.Inherit<WorldGameSaveController>();
    d.Field("attachedTask", &FindSpecialItemsController::attachedTask);
    d.Field("allStructures", &FindSpecialItemsController::allStructures);
}

FindSpecialItemsController* FindSpecialItemsController::Instance() {
    return FindOwnInstance<FindSpecialItemsController>(instance);
}

std::string FindSpecialItemsController::SaveString() const {
    return "RVSaveStringSpecialItems";
}

// Items are claimed only when CreateOwnInstance accepts this controller; otherwise its list stays
// as loaded.
void FindSpecialItemsController::Awake() {
    if (CreateOwnInstance(instance)) {
        TakeStructureItems();
    }
}

void FindSpecialItemsController::TakeStructureItems() {
    int next = 0;
    // New numbers start above the highest one in the list: indexes 0, 1 and 4 give 5 as the next,
    // and an empty list gives 0.
    for (const engine::Ref<SaveableWorldGameplayItem>& item : allSavableItems) {
        if (item) {
            next = std::max(next, item->Index + 1);
        }
    }
    // Taken at creation, before the level's save can collect the cubes as its own; numbered in list
    // order, the same on every visit.
    for (const engine::Ref<DestructableStructureController>& structure : allStructures) {
        if (!structure) {
            continue;
        }
        for (SaveableWorldGameplayItem* item :
             structure->GetGameObject().GetComponentsInChildren<SaveableWorldGameplayItem>(true)) {
            // An item already in the list is skipped, so it is not entered twice.
            const bool listed = std::any_of(allSavableItems.begin(), allSavableItems.end(),
                                            [item](const auto& entry) { return entry.Get() == item; });
            if (listed) {
                continue;
            }
            // Only an item still at -1 takes a new number; one that already has an index keeps it.
            if (item->Index == -1) {
                item->Index = next++;
            }
            item->SaveController = this;
            allSavableItems.emplace_back(item);
        }
    }
}

void FindSpecialItemsController::Start() {
    const std::string placeholder = kStructureCountPlaceholder;
    // Replaces the first occurrence only; a text without the placeholder stays as it is.
    if (const std::size_t at = attachedTask.DisplayString.find(placeholder); at != std::string::npos) {
        attachedTask.DisplayString.replace(at, placeholder.size(), std::to_string(allStructures.size()));
    }
    attachedTask.Initialize();
    for (const engine::Ref<DestructableStructureController>& structure : allStructures) {
        if (!structure) {
            continue;
        }
        totalNumberColliders += structure->TotalWeightedNumberOfColliders;
        // The structure is kept beside its handle because OnDestroy must remove each handler from
        // the event it was added to.
        cubeHandles.emplace_back(
            structure, structure->OnColliderCubeRemoved.Add(
                           this, [this](DestructableStructureController* s) { DeincrementColliders(s); }));
        currentNumberColliders += CubeWeight(*structure) * static_cast<float>(structure->CurrentColliders());
    }
    // Handlers and counts are in place before loading, so a cube removal raised during Load is
    // already subtracted.
    Load();
    StartRoutine(Attach());
}

void FindSpecialItemsController::DeincrementColliders(DestructableStructureController* structure) {
    // Without a structure the cube counts as a plain one, with weight 1.
    currentNumberColliders -= structure != nullptr ? CubeWeight(*structure) : 1.0f;
    RefreshTotalProgress();
}

void FindSpecialItemsController::RefreshTotalProgress() {
    // With a total of 200 and 50 still standing, progress is 1 - 50 / 200 = 0.75. A total of zero
    // gives 1, which avoids the division and completes the task.
    totalProgress = totalNumberColliders > 0.0f ? 1.0f - currentNumberColliders / totalNumberColliders : 1.0f;
    if (totalProgress >= 1.0f) {
        attachedTask.TaskCompleted();
    }
}

// The controller can be destroyed while this routine is suspended, so self is tested after every
// wait before a member is touched.
engine::Routine FindSpecialItemsController::Attach() {
    const engine::Ref<FindSpecialItemsController> self(this);
    for (int frame = 0; frame < 2; ++frame) {
        co_await engine::WaitForEndOfFrame();
        if (!self) {
            co_return;
        }
    }
    // Listening begins only after the two frames, so a structure destroyed during Load or in those
    // frames sets off no gold effect.
    for (const engine::Ref<DestructableStructureController>& structure : allStructures) {
        if (structure) {
            destroyedHandles.emplace_back(
                structure, structure->OnBuildingDestroyed.Add(
                               this, [this](DestructableStructureController* s) { OnBuildingDestroyed(s); }));
        }
    }
    while (true) {
        // Looked up again on each pass, since the manager may disappear during the wait; the
        // routine then ends without showing the row.
        const GameManager* game = GameManager::Instance();
        if (game == nullptr) {
            co_return;
        }
        if (game->CurrentGameState == GameManager::GameState::InGame) {
            break;
        }
        co_await engine::WaitForEndOfFrame();
        if (!self) {
            co_return;
        }
    }
    UICanvasManager* screens = UICanvasManager::Instance();
    if (screens == nullptr || attachedTask.IsCompleted) {
        co_return;
    }
    // Empty entries and destroyed structures are left out: five entries with one empty and two
    // destroyed give 2.
    const int left =
        static_cast<int>(std::count_if(allStructures.begin(), allStructures.end(),
                                       [](const auto& s) { return s && !s->IsBuildingDestroyed; }));
    if (WorldTaskCanvas* panel = screens->GetCanvasOfType<WorldTaskCanvas>()) {
        panel->ActivateFindItem(left, attachedTask.DisplaySprite);
    }
}

void FindSpecialItemsController::OnBuildingDestroyed(DestructableStructureController* structure) {
    UICanvasManager* screens = UICanvasManager::Instance();
    // The panel's effect needs no structure, so it plays before the checks that guard the effect
    // in the world.
    if (WorldTaskCanvas* panel = screens != nullptr ? screens->GetCanvasOfType<WorldTaskCanvas>() : nullptr) {
        panel->PlayGoldExplode(true);
    }
    GameObjectReferenceManager* references = GameObjectReferenceManager::Instance();
    if (structure == nullptr || references == nullptr || !references->GoldExplode) {
        return;
    }
    engine::Vector3 at = structure->GetTransform().Position();
    // Only x and z come from the structure; a structure at (5, 3, 2) gets its effect at (5, 1.4,
    // 2).
    at.y = kGoldExplodeHeight;
    engine::Instantiate(*references->GoldExplode, at, engine::Quaternion::Identity());
}

// The handlers capture this, so they must come off before the controller is gone. Structures
// destroyed earlier are skipped, and destroyedHandles is still empty if Attach never got past its
// first two frames.
void FindSpecialItemsController::OnDestroy() {
    WorldGameSaveController::OnDestroy();
    for (auto& [structure, handle] : cubeHandles) {
        if (structure) {
            structure->OnColliderCubeRemoved.Remove(handle);
        }
    }
    for (auto& [structure, handle] : destroyedHandles) {
        if (structure) {
            structure->OnBuildingDestroyed.Remove(handle);
        }
    }
}

} // namespace game
