#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialAsset.h"
#include "engine/serialization/Declaration.h"
#include "game/construction/UnlockFlag.h"

namespace game {

/// A building paint with a stored unlock flag.
class ScriptablePaint : public engine::ScriptableObject {
public:
    /// Raised by UnlockThis.
    engine::Event<> OnUnlocked;
    /// Shown name.
    std::string DisplayName;
    /// 0 or less: free.
    int UnlockTimeInSeconds = 0;
    /// The paint's material.
    std::shared_ptr<engine::Material> Material;
    /// Stored id; the unlock flag is "Unlocked_" + ID.
    std::string ID;
    /// Price.
    int Cost = 0;

    /// The stored flag, read once; always true when free.
    bool IsUnlocked();
    /// Stores the flag, caches it and raises OnUnlocked.
    void UnlockThis();
    /// Stores 0 and forgets the cache.
    void LockThis();

    static void Declare(engine::Declaration<ScriptablePaint>& d) {
        d.Field("DisplayName", &ScriptablePaint::DisplayName);
        d.Field("UnlockTimeInSeconds", &ScriptablePaint::UnlockTimeInSeconds);
        d.Field("Material", &ScriptablePaint::Material);
        DeclareUnlockId(d, "ID", &ScriptablePaint::ID);
        d.Field("Cost", &ScriptablePaint::Cost);
    }

private:
    std::optional<bool> isUnlocked;
};

} // namespace game
