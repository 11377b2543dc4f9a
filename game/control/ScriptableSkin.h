#pragma once

#include <memory>
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteAsset.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// A cosmetic ornament for the vehicle, unlocked in the key-value store (read on every call).
class ScriptableSkin : public engine::ScriptableObject {
public:
    enum class SkinType { Ornament = 0 };

    /// Raised by every unlock (true) and by ClearLevel (false).
    engine::Event<ScriptableSkin*, bool> OnUnlockStatusChanged;
    /// Kind.
    SkinType ThisSkinType = SkinType::Ornament;
    /// Suffix of the stored unlock key.
    std::string SkinTag;
    /// The ornament model attached to the vehicle.
    engine::Ref<engine::Template> ThisPrefab;
    /// Icon.
    std::shared_ptr<const engine::Sprite> DisplaySprite;

    /// True when the stored flag is 1 (asked of the store every time).
    bool IsUnlocked() const;
    /// Stores the unlock (not flushed), raises OnUnlockStatusChanged(true) and answers true, also for a
    /// skin already unlocked.
    bool UnlockThis();
    /// Deletes the unlock (flushed) and raises OnUnlockStatusChanged(false).
    void ClearLevel();

    static void Declare(engine::Declaration<ScriptableSkin>& d) {
        d.Field("ThisSkinType", &ScriptableSkin::ThisSkinType);
        d.Field("SkinTag", &ScriptableSkin::SkinTag);
        d.Field("ThisPrefab", &ScriptableSkin::ThisPrefab);
        d.Field("DisplaySprite", &ScriptableSkin::DisplaySprite);
    }

private:
    std::string StoredKey() const;
};

} // namespace game
