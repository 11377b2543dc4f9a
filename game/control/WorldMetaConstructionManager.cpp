/*
 * Keeps the owned blueprints in step with the key-value store and shows finished buildings one
 * after another. Awake reads the stored positions back and then adds the blueprints that report
 * themselves unlocked; later additions and removals raise OnBlueprintsChanged and rewrite the
 * whole stored text. Separately, EnqueueBuildingDisplay fills a queue that a single routine
 * drains, with isDisplaying marking that the routine exists. The routine first waits for a loaded
 * game, a player controller and an empty list of camera blockers.
 */
#include "game/control/WorldMetaConstructionManager.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"
#include "game/control/SceneLoadManager.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {

constexpr char kSeparator = ',';

} // namespace

void WorldMetaConstructionManager::Awake() {
    if (!CreateSingleton()) {
        return;
    }
    // Loading has to come before the additions: AddBlueprint saves at once, and from a still empty
    // list that would overwrite the stored one.
    LoadBlueprints();
    for (const engine::Ref<ScriptableBlueprint>& blueprint : AllBlueprints) {
        if (blueprint && blueprint->IsBlueprintUnlocked()) {
            AddBlueprint(blueprint.Get());
        }
    }
}

void WorldMetaConstructionManager::LoadBlueprints() {
    std::string stored = engine::Prefs::GetString(ControlKeys::OwnedBPNew);
    std::string_view rest = stored;
    while (!rest.empty()) {
        size_t end = rest.find(kSeparator);
        std::string_view piece = rest.substr(0, end);
        // Without a separator left, end is npos and end + 1 would wrap to 0, leaving rest
        // unchanged and the loop endless.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        int index = -1;
        auto [last, error] = std::from_chars(piece.data(), piece.data() + piece.size(), index);
        // The whole piece must be a number naming a filled position: with five blueprints,
        // "3,4x,9" yields position 3 alone, since "4x" leaves a character unread and 9 is out of
        // range.
        if (error == std::errc() && last == piece.data() + piece.size() && index >= 0 &&
            index < static_cast<int>(AllBlueprints.size()) && AllBlueprints[index]) {
            AllOwnedBlueprints.push_back(AllBlueprints[index]);
        }
    }
}

void WorldMetaConstructionManager::SaveBlueprints() {
    std::string text;
    for (const engine::Ref<ScriptableBlueprint>& blueprint : AllOwnedBlueprints) {
        int index = FindIndex(blueprint.Get());
        if (index < 0) {
            // Stored as 0 it would hand the player the first blueprint of the list on the next load.
            engine::Log::Format(
                engine::LogLevel::Error,
                "WorldMetaConstructionManager: owned blueprint '{}' is not in the list of all "
                "blueprints; not saved",
                blueprint ? blueprint->BuildingID : "");
            continue;
        }
        if (!text.empty()) {
            text += kSeparator;
        }
        text += std::to_string(index);
    }
    engine::Prefs::SetString(ControlKeys::OwnedBPNew, text);
    engine::Prefs::Save();
}

// Returns -1 for null as well as for an unlisted blueprint; null does not match an empty entry of
// AllBlueprints.
int WorldMetaConstructionManager::FindIndex(const ScriptableBlueprint* blueprint) const {
    for (size_t i = 0; i < AllBlueprints.size(); ++i) {
        if (blueprint != nullptr && AllBlueprints[i].Get() == blueprint) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Turns the -1 of FindIndex into 0, so a caller cannot tell a missing blueprint from the first
// one. SaveBlueprints needs that difference and calls FindIndex.
int WorldMetaConstructionManager::GetIndexForBlueprint(const ScriptableBlueprint* blueprint) const {
    return std::max(FindIndex(blueprint), 0);
}

void WorldMetaConstructionManager::AddBlueprint(ScriptableBlueprint* blueprint) {
    if (blueprint == nullptr) {
        return;
    }
    bool owned =
        std::any_of(AllOwnedBlueprints.begin(), AllOwnedBlueprints.end(),
                    [blueprint](const engine::Ref<ScriptableBlueprint>& b) { return b.Get() == blueprint; });
    if (owned) {
        return;
    }
    AllOwnedBlueprints.emplace_back(blueprint);
    OnBlueprintsChanged.Invoke(static_cast<int>(AllOwnedBlueprints.size()));
    SaveBlueprints();
}

void WorldMetaConstructionManager::RemoveBlueprint(ScriptableBlueprint* blueprint) {
    auto it =
        std::find_if(AllOwnedBlueprints.begin(), AllOwnedBlueprints.end(),
                     [blueprint](const engine::Ref<ScriptableBlueprint>& b) { return b.Get() == blueprint; });
    if (it != AllOwnedBlueprints.end()) {
        AllOwnedBlueprints.erase(it);
    }
    OnBlueprintsChanged.Invoke(static_cast<int>(AllOwnedBlueprints.size()));
    SaveBlueprints();
}

void WorldMetaConstructionManager::SetActiveStatus(bool status) {
    IsActive = status;
    OnActiveStatusChanged.Invoke(status);
}

void WorldMetaConstructionManager::AddCameraAnimationBlocker(const void* owner) {
    if (std::find(camBlockers.begin(), camBlockers.end(), owner) == camBlockers.end()) {
        camBlockers.push_back(owner);
    }
}

void WorldMetaConstructionManager::RemoveCameraAnimationBlocker(const void* owner) {
    camBlockers.erase(std::remove(camBlockers.begin(), camBlockers.end(), owner), camBlockers.end());
}

void WorldMetaConstructionManager::EnqueueBuildingDisplay(ConstructionTileLocation* tile) {
    constructableBuildingCompletedQueue.emplace_back(tile);
    // The running display takes later tiles too; a second one would show two buildings at once.
    if (!isDisplaying) {
        // Set before the start, so that a routine running to its end inside StartRoutine leaves
        // the flag false.
        isDisplaying = true;
        StartRoutine(DisplayQueuedBuildings());
    }
}

engine::Routine WorldMetaConstructionManager::DisplayQueuedBuildings() {
    // Tested after each wait, before a member is touched again, because the manager may be
    // destroyed while the routine is suspended.
    engine::Ref<WorldMetaConstructionManager> self(this);
    while (!SceneLoadManager::GameLoaded() || PlayerController::Instance() == nullptr) {
        co_await engine::WaitForEndOfFrame();
        if (!self) {
            co_return;
        }
    }
    while (!camBlockers.empty()) {
        co_await engine::WaitForEndOfFrame();
        if (!self) {
            co_return;
        }
    }
    while (!constructableBuildingCompletedQueue.empty()) {
        engine::Ref<ConstructionTileLocation> tile = constructableBuildingCompletedQueue.front();
        // Taken off before the wait; tiles queued during the display are picked up by the next
        // loop test.
        constructableBuildingCompletedQueue.pop_front();
        if (tile) {
            co_await tile->DisplayThis();
            if (!self) {
                co_return;
            }
        }
    }
    // No wait lies between finding the queue empty and this reset, so no tile can arrive in
    // between and be left without a routine.
    isDisplaying = false;
}

} // namespace game
