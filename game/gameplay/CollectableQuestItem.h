#pragma once

#include "game/gameplay/GroundCollectable.h"
#include "game/gameplay/interfaces/ILoadableItem.h"

namespace game {

class AudioSourceWrapper;

/// A quest item lying in a level, taken to a quest giver. Its claim is saved at once.
class CollectableQuestItem : public GroundCollectable, public ILoadableItem {
public:
    /// Collected on this level.
    bool IsCollected = false;
    /// The find sound; detached when collected so that it outlives the item.
    engine::Ref<AudioSourceWrapper> wrapper;

    bool ForceInstantSave() const override { return true; }
    void OnLoadRemoveItem() override;

    static void Declare(engine::Declaration<CollectableQuestItem>& d);

protected:
    void CollectThis() override;
};

} // namespace game
