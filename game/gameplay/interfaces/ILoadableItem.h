#pragma once

#include "engine/core/Event.h"

namespace game {

/// A world item the player claims once per level; the level item save records the claim and, on a
/// later visit of the level, tells the item to take itself out.
class ILoadableItem {
public:
    virtual ~ILoadableItem() = default;

    /// Raised by the item when the player claims it, with the item itself.
    engine::Event<ILoadableItem*> OnClaimed;

    /// True when the claim must be written at once; false when a deferred write is enough.
    virtual bool ForceInstantSave() const = 0;
    /// Takes the item out of the level at once, with no reward, sound, effect or event.
    virtual void OnLoadRemoveItem() = 0;
};

} // namespace game
