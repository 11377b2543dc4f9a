/*
 * Keeps the list of worn skins, at most one per kind once Awake has run, and stores their tags in
 * Prefs as one comma-separated string. Awake merges the stored tags into the list from the scene
 * and subscribes to each skin's unlock event. That event leads to SetActiveSkin only while no skin
 * of the kind is worn; SetActiveSkin replaces, saves and then notifies.
 */
#include "game/control/SkinManager.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

namespace game {

namespace {

constexpr const char* kActiveSkinsKey = "ActiveSkins";

// "a,b" gives two tags. The comma is the separator, so a SkinTag must not contain one.
std::vector<std::string> SplitTags(const std::string& stored) {
    std::vector<std::string> tags;
    std::stringstream stream(stored);
    std::string tag;
    while (std::getline(stream, tag, ',')) {
        tags.push_back(tag);
    }
    return tags;
}

} // namespace

void SkinManager::Awake() {
    // When this returns false nothing has been subscribed yet, so OnDestroy finds no handles to
    // remove.
    if (!CreateSingleton()) {
        return;
    }
    engine::Engine::Current()->DontDestroyOnLoad(&GetGameObject());
    const std::vector<std::string> tags = SplitTags(engine::Prefs::GetString(kActiveSkinsKey, ""));
    for (const engine::Ref<ScriptableSkin>& skin : allSkins) {
        if (!skin) {
            continue;
        }
        unlockHandles.emplace_back(skin,
                                   skin->OnUnlockStatusChanged.Add([this](ScriptableSkin* changed, bool) {
                                       SkinUnlockStatusChanged(changed);
                                   }));
        const bool stored = std::find(tags.begin(), tags.end(), skin->SkinTag) != tags.end();
        const bool listed =
            std::find(allActiveSkins.begin(), allActiveSkins.end(), skin) != allActiveSkins.end();
        // Appending puts a stored skin behind those already listed, so it wins over them in the
        // pass below. The listed check prevents a double entry.
        if (stored && !listed) {
            allActiveSkins.push_back(skin);
        }
    }
    // One skin per kind: the one that stands last wins.
    for (std::size_t i = 0; i < allActiveSkins.size(); ++i) {
        const ScriptableSkin::SkinType kind = allActiveSkins[i]->ThisSkinType;
        const bool later =
            std::any_of(allActiveSkins.begin() + static_cast<std::ptrdiff_t>(i) + 1, allActiveSkins.end(),
                        [kind](const engine::Ref<ScriptableSkin>& s) { return s->ThisSkinType == kind; });
        if (later) {
            allActiveSkins.erase(allActiveSkins.begin() + static_cast<std::ptrdiff_t>(i));
            // Steps back because the next element moved into slot i. At i = 0 the unsigned index
            // wraps and ++i brings it back to 0: with A and B of one kind, A goes and B is checked
            // next.
            --i;
        }
    }
}

void SkinManager::OnDestroy() {
    // The handlers capture this, so they must be removed before the manager is gone.
    for (auto& [skin, handle] : unlockHandles) {
        if (skin) {
            skin->OnUnlockStatusChanged.Remove(handle);
        }
    }
    unlockHandles.clear();
}

ScriptableSkin* SkinManager::TryGetActiveSkinForType(ScriptableSkin::SkinType skinType) const {
    for (const engine::Ref<ScriptableSkin>& skin : allActiveSkins) {
        if (skin && skin->ThisSkinType == skinType) {
            return skin.Get();
        }
    }
    return nullptr;
}

void SkinManager::SetActiveSkin(ScriptableSkin& skin) {
    // Dropping empty references here matters too: SaveSkinList dereferences every entry without a
    // check.
    std::erase_if(allActiveSkins, [&skin](const engine::Ref<ScriptableSkin>& worn) {
        return !worn || worn->ThisSkinType == skin.ThisSkinType;
    });
    allActiveSkins.emplace_back(&skin);
    SaveSkinList();
    OnActiveSkinChanged.Invoke(&skin);
}

void SkinManager::SkinUnlockStatusChanged(ScriptableSkin* skin) {
    if (skin != nullptr && TryGetActiveSkinForType(skin->ThisSkinType) == nullptr) {
        SetActiveSkin(*skin);
    }
}

void SkinManager::SaveSkinList() const {
    std::string tags;
    for (const engine::Ref<ScriptableSkin>& skin : allActiveSkins) {
        if (!tags.empty()) {
            tags += ",";
        }
        tags += skin->SkinTag;
    }
    engine::Prefs::SetString(kActiveSkinsKey, tags);
}

} // namespace game
