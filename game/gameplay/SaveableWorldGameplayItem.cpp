/*
 * Carries news between an item and the world save in both directions. Link finds the claimable
 * item on the same object and subscribes to its claim event, from Awake or from OnItemLoaded,
 * whichever runs first. A claim then goes through ItemCollectedOrRemoved to the save controller,
 * while a load goes through OnItemLoaded to the item.
 */
#include "game/gameplay/SaveableWorldGameplayItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/control/WorldGameSaveController.h"
#include "game/gameplay/interfaces/ILoadableItem.h"

namespace game {

void SaveableWorldGameplayItem::Declare(engine::Declaration<SaveableWorldGameplayItem>& d) {
    d.Field("Index", &SaveableWorldGameplayItem::Index);
    d.Field("SaveController", &SaveableWorldGameplayItem::SaveController);
}

void SaveableWorldGameplayItem::Awake() {
    Link();
}

void SaveableWorldGameplayItem::Link() {
    if (linked) {
        return;
    }
    // Set before the lookup, so an object without an item logs its error once and is not searched
    // again.
    linked = true;
    ILoadableItem* item = GetGameObject().GetComponent<ILoadableItem>();
    if (item == nullptr) {
        engine::Log::Error("Saveable item '" + Name() + "' has no claimable item on its object");
        return;
    }
    loadableItem = item;
    claimHandle =
        item->OnClaimed.Add(this, [this](ILoadableItem* claimed) { ItemCollectedOrRemoved(claimed); });
}

void SaveableWorldGameplayItem::OnDestroy() {
    if (ILoadableItem* item = loadableItem.Get()) {
        item->OnClaimed.Remove(claimHandle);
    }
}

void SaveableWorldGameplayItem::ItemCollectedOrRemoved(ILoadableItem* item) {
    if (!SaveController) {
        SaveController = WorldGameSaveController::Instance();
    }
    WorldGameSaveController* save = SaveController.Get();
    if (save == nullptr) {
        engine::Log::Error("Saveable item '" + Name() + "' was claimed without a level item save");
        return;
    }
    save->OnItemCollected(*this, item != nullptr && item->ForceInstantSave());
}

void SaveableWorldGameplayItem::OnItemLoaded() {
    // Links here as well, so that a load arriving before Awake still reaches the item.
    Link();
    if (ILoadableItem* item = loadableItem.Get()) {
        item->OnLoadRemoveItem();
    }
}

} // namespace game
