#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ScriptableSkin.h"

namespace game {

/// Which skin of each kind the vehicle wears, at most one per kind, remembered across runs in
/// "ActiveSkins"; a skin unlocked while nothing of its kind is worn is put on at once.
class SkinManager : public engine::Singleton<SkinManager> {
public:
    /// Raised when a skin is put on.
    engine::Event<ScriptableSkin*> OnActiveSkinChanged;
    /// Editor-set: every skin the manager knows.
    std::vector<engine::Ref<ScriptableSkin>> allSkins;

    /// The worn skins, at most one per kind.
    const std::vector<engine::Ref<ScriptableSkin>>& AllActiveSkins() const { return allActiveSkins; }
    /// The first worn skin of a kind, or null.
    ScriptableSkin* TryGetActiveSkinForType(ScriptableSkin::SkinType skinType) const;
    /// Wears the skin in place of any other of its kind, stores the list and raises OnActiveSkinChanged.
    void SetActiveSkin(ScriptableSkin& skin);

    void Awake() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<SkinManager>& d) { d.Field("allSkins", &SkinManager::allSkins); }

private:
    void SkinUnlockStatusChanged(ScriptableSkin* skin);
    void SaveSkinList() const;

    std::vector<engine::Ref<ScriptableSkin>> allActiveSkins;
    std::vector<std::pair<engine::Ref<ScriptableSkin>, engine::EventHandle>> unlockHandles;
};

} // namespace game
