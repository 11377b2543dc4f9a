#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace game {

class ILoadableItem;
class WorldGameSaveController;

/// Links the claimable item on the same object to a level item save by its number in that save.
class SaveableWorldGameplayItem : public engine::Behaviour {
public:
    /// The item's number in the save; level content, unique within one save.
    int Index = -1;
    /// The save that records the claim; found on the first claim when unset.
    engine::Ref<WorldGameSaveController> SaveController;

    /// The save lists this item as claimed: the item takes itself out.
    void OnItemLoaded();
    /// The item was claimed: the save records it, at once or deferred as the item asks.
    void ItemCollectedOrRemoved(ILoadableItem* item);

    void Awake() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<SaveableWorldGameplayItem>& d);

private:
    void Link();

    engine::Ref<ILoadableItem> loadableItem;
    engine::EventHandle claimHandle = 0;
    bool linked = false;
};

} // namespace game
