/*
 * Remembers which level items were claimed and removes them again when the scene restarts. Start
 * picks the level adjustment and then calls Load, which links the items to this controller,
 * filters the stored numbers and replays them through OnItemLoaded. New claims arrive through
 * OnItemCollected and are written at once or after a quiet period watched by Update, while
 * disabling, focus changes and quitting write what still waits. Winning the level deletes the key
 * and blocks further writes from this instance.
 */
#include "game/control/WorldGameSaveController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"
#include "game/control/GameManager.h"
#include "game/control/ObjectiveManager.h"
#include "game/gameplay/SaveableWorldGameplayItem.h"
#include "game/utility/MiscUtility.h"

namespace game {

void WorldGameSaveController::Declare(engine::Declaration<WorldGameSaveController>& d) {
    d.Field("allSavableItems", &WorldGameSaveController::allSavableItems);
    d.Field("collectSceneItems", &WorldGameSaveController::collectSceneItems);
}

std::string WorldGameSaveController::SaveString() const {
    return ControlKeys::SaveString;
}

void WorldGameSaveController::Awake() {
    CreateSingleton();
}

void WorldGameSaveController::Start() {
    if (ObjectiveManager* objectives = ObjectiveManager::Instance()) {
        // The stored list decides between a level with no saved claims and one being resumed. The
        // choice and its adjustment come before Load, which removes the claimed items.
        if (engine::Prefs::GetString(SaveString(), "").empty()) {
            objectives->ExecuteWrenchAdjustment();
        } else {
            objectives->TryApplyLevelAdjustment();
        }
    }
    Load();
}

bool WorldGameSaveController::CreateOwnInstance(engine::Ref<WorldGameSaveController>& slot) {
    WorldGameSaveController* registered = slot.Get();
    // Only a different live instance is refused; the holder of the slot may call this again and
    // still gets true.
    if (registered != nullptr && registered != this) {
        engine::Log::Error("Instance of this singleton already exists! New: " + Name() +
                           " | Existing: " + registered->Name());
        engine::Object::Destroy(&GetGameObject());
        return false;
    }
    slot = this;
    return true;
}

void WorldGameSaveController::CollectSceneItems() {
    int next = 0;
    for (const engine::Ref<SaveableWorldGameplayItem>& item : allSavableItems) {
        if (item) {
            // Numbering continues after the highest listed number: with 0 and 4 listed, the first
            // two unnumbered items get 5 and 6. With nothing listed it starts at 0.
            next = std::max(next, item->Index + 1);
        }
    }
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return;
    }
    // Creation order is the order of the scene file, so the numbers repeat on every load of the scene.
    for (SaveableWorldGameplayItem* item : engine->FindObjectsOfType<SaveableWorldGameplayItem>(true)) {
        const bool listed = std::any_of(allSavableItems.begin(), allSavableItems.end(),
                                        [item](const auto& entry) { return entry.Get() == item; });
        // An item already linked to a controller stays with it, and items of other loaded scenes
        // are left out, so one claim is not recorded in two lists.
        if (listed || item->SaveController ||
            item->GetGameObject().GetScene() != GetGameObject().GetScene()) {
            continue;
        }
        if (item->Index == -1) {
            item->Index = next++;
        }
        allSavableItems.emplace_back(item);
    }
}

void WorldGameSaveController::Load() {
    if (collectSceneItems) {
        CollectSceneItems();
    }
    const std::string stored = engine::Prefs::GetString(SaveString(), "");
    for (const engine::Ref<SaveableWorldGameplayItem>& item : allSavableItems) {
        if (item) {
            // All links are set before the removals below, since removing one item can claim
            // others.
            item->SaveController = this;
        }
    }
    std::vector<int> loaded;
    for (int number : MiscUtility::ParseIntegerList(stored)) {
        // Keeps only numbers that an item of the level carries: a stored 3,99,7 with items 3 and 7
        // yields 3 and 7.
        const bool known = std::any_of(allSavableItems.begin(), allSavableItems.end(),
                                       [number](const auto& item) { return item && item->Index == number; });
        if (known) {
            loaded.push_back(number);
        } else {
            // A list from other content (or a damaged one) must not stay in the save for ever.
            engine::Log::Warning("Level item save '" + Name() + "': stored item " + std::to_string(number) +
                                 " matches no item of the level; skipped");
        }
    }
    loadList.insert(loadList.end(), loaded.begin(), loaded.end());
    // A removal can claim more items (a structure collapsing its last cubes), which grows the list.
    const std::vector<int> removed = loadList;
    // Replays the latest claim first. The inner loop does not stop at a match, so every live item
    // sharing the number is told, and a number repeated in the list can reach OnItemLoaded more
    // than once.
    for (auto number = removed.rbegin(); number != removed.rend(); ++number) {
        for (auto item = allSavableItems.rbegin(); item != allSavableItems.rend(); ++item) {
            if (*item && (*item)->Index == *number) {
                (*item)->OnItemLoaded();
            }
        }
    }
    // The handle test keeps a second Load from subscribing twice. The manager is remembered so
    // that OnDestroy unsubscribes from the same one.
    if (GameManager* game = GameManager::Instance(); game != nullptr && levelWinHandle == 0) {
        levelWinSource = game;
        levelWinHandle = game->OnLevelWin.Add(this, [this] { ClearSave(); });
    }
}

void WorldGameSaveController::OnItemCollected(SaveableWorldGameplayItem& item, bool instantSave) {
    loadList.push_back(item.Index);
    if (instantSave) {
        Save();
        return;
    }
    // Real time: a pause must not hold back the write of the claims made before it.
    saveTime = engine::Time::UnscaledTime();
    waitingForSave = true;
}

void WorldGameSaveController::Update() {
    // Claims at 10.0 and 11.5 seconds are written together once the clock passes 13.5, because the
    // second one moved saveTime.
    if (waitingForSave && engine::Time::UnscaledTime() > saveTime + kDeferredSaveDelay) {
        Save();
    }
}

void WorldGameSaveController::Save() {
    // After a win isClearingData stays set, so a late claim cannot bring the deleted key back.
    if (loadList.empty() || isClearingData) {
        return;
    }
    waitingForSave = false;
    saveNumber += 1;
    // Repeats are tolerated between these passes and dropped on the tenth, twentieth and later
    // such writes. The first occurrence keeps its place, so 4,7,4 becomes 4,7 and the claim order
    // survives.
    if (saveNumber % kDistinctEveryWrites == 0) {
        std::vector<int> distinct;
        for (int number : loadList) {
            if (std::find(distinct.begin(), distinct.end(), number) == distinct.end()) {
                distinct.push_back(number);
            }
        }
        loadList = std::move(distinct);
    }
    std::string text;
    for (std::size_t i = 0; i < loadList.size(); ++i) {
        text += (i > 0 ? "," : "") + std::to_string(loadList[i]);
    }
    engine::Prefs::SetString(SaveString(), text);
    engine::Prefs::Save();
}

void WorldGameSaveController::SaveWaitingClaims() {
    // Every deferred claim restarts the wait, so any claim still waiting is written now: otherwise a
    // quit, a scene change or a kill loses it and the item comes back (and pays out) again.
    if (waitingForSave) {
        Save();
    }
}

void WorldGameSaveController::ClearSave() {
    saveNumber = 0;
    loadList.clear();
    waitingForSave = false;
    engine::Prefs::DeleteKey(SaveString());
    engine::Prefs::Save();
    isClearingData = true;
}

void WorldGameSaveController::ClearReferences() {
    allSavableItems.clear();
    indexOn = 0;
}

void WorldGameSaveController::OnDisable() {
    SaveWaitingClaims();
}

void WorldGameSaveController::OnApplicationFocus(bool) {
    // The argument does not matter: gaining or losing focus writes only when a claim is waiting.
    SaveWaitingClaims();
}

void WorldGameSaveController::OnApplicationQuit() {
    SaveWaitingClaims();
}

void WorldGameSaveController::OnDestroy() {
    // The handler captures this, so it must not outlive the controller; a manager that is already
    // gone needs no removal.
    if (GameManager* game = levelWinSource.Get()) {
        game->OnLevelWin.Remove(levelWinHandle);
    }
}

} // namespace game
