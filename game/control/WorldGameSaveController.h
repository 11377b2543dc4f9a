#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"

namespace game {

class GameManager;
class SaveableWorldGameplayItem;

/// The level item save: the numbers of the items claimed in a level scene, kept as one comma-joined
/// list in the key-value store until the level is won, and the claimed items removed when the scene
/// starts again. Subclasses keep lists of their own under other keys.
class WorldGameSaveController : public engine::Singleton<WorldGameSaveController> {
public:
    /// Real seconds after the last deferred claim before the list is written.
    static constexpr float kDeferredSaveDelay = 2.0f;
    /// Every this many writes the list drops its repeated numbers.
    static constexpr int kDistinctEveryWrites = 10;

    /// Scene data: the items this save covers.
    std::vector<engine::Ref<SaveableWorldGameplayItem>> allSavableItems;
    /// Scene data: the save also covers the links of its scene that no save lists (the cubes of placed
    /// structures); those without a number are numbered after the highest listed one, in scene order.
    bool collectSceneItems = false;

    /// Key of the stored list.
    virtual std::string SaveString() const;
    /// The claimed numbers, in claim order (loaded ones first).
    const std::vector<int>& LoadList() const { return loadList; }
    /// A deferred write is pending.
    bool WaitingForSave() const { return waitingForSave; }

    /// Reads the stored list, removes the items it names and follows the level win.
    void Load();
    /// Records a claim, written at once when instantSave, else after the deferred delay.
    void OnItemCollected(SaveableWorldGameplayItem& item, bool instantSave);
    /// Writes the list and flushes the store; nothing for an empty list or after ClearSave.
    void Save();
    /// The level is won: the list and its key go, and this scene writes no more.
    void ClearSave();
    /// Empties the item list (level authoring).
    void ClearReferences();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    static void Declare(engine::Declaration<WorldGameSaveController>& d);

protected:
    /// Registers a save with a list of its own in its class's slot (the base slot is the level's main
    /// save); a second live one logs, destroys its object and returns false.
    bool CreateOwnInstance(engine::Ref<WorldGameSaveController>& slot);
    /// The save registered in a subclass's slot, else the first T among the loaded objects (then kept).
    template <typename T>
    static T* FindOwnInstance(engine::Ref<WorldGameSaveController>& slot) {
        if (!slot) {
            if (engine::Engine* engine = engine::Engine::Current()) {
                slot = engine->FindObjectOfType<T>(true);
            }
        }
        return static_cast<T*>(slot.Get());
    }

private:
    void SaveWaitingClaims();
    void CollectSceneItems();

    int indexOn = 0;
    std::vector<int> loadList;
    float saveTime = 0.0f;
    int saveNumber = 0;
    bool waitingForSave = false;
    bool isClearingData = false;
    engine::Ref<GameManager> levelWinSource;
    engine::EventHandle levelWinHandle = 0;
};

} // namespace game
