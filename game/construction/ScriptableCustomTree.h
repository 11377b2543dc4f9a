#pragma once

#include <optional>
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Event.h"
#include "engine/serialization/Declaration.h"
#include "game/construction/UnlockFlag.h"

namespace game {

/// A tree style of the whole city, bought once with gems.
class ScriptableCustomTree : public engine::ScriptableObject {
public:
    /// Raised by UnlockThis.
    engine::Event<ScriptableCustomTree*> OnUnlocked;
    /// Shown name; also the analytics item id of its payment.
    std::string DisplayName;
    /// Stored id; the unlock flag is "Unlocked_" + ID.
    std::string ID;
    /// Price in gems; 0 or less is free.
    int Cost = 0;

    /// The stored flag, read once; always true when free.
    bool IsUnlocked();
    /// Stores the flag, caches it and raises OnUnlocked.
    void UnlockThis();
    /// Stores 0 and forgets the cache.
    void LockThis();

    static void Declare(engine::Declaration<ScriptableCustomTree>& d) {
        d.Field("DisplayName", &ScriptableCustomTree::DisplayName);
        DeclareUnlockId(d, "ID", &ScriptableCustomTree::ID);
        d.Field("Cost", &ScriptableCustomTree::Cost);
    }

private:
    std::optional<bool> isUnlocked;
};

} // namespace game
