/*
 * Reads and writes a skin's unlock flag in Prefs; the object holds no copy of it, and both changes
 * reach Prefs before the listeners are told.
 */
#include "game/control/ScriptableSkin.h"

#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"

namespace game {

std::string ScriptableSkin::StoredKey() const {
    return ControlKeys::SkinPrefix + SkinTag;
}

bool ScriptableSkin::IsUnlocked() const {
    return engine::Prefs::GetInt(StoredKey(), 0) == 1;
}

bool ScriptableSkin::UnlockThis() {
    engine::Prefs::SetInt(StoredKey(), 1);
    OnUnlockStatusChanged.Invoke(this, true);
    return true;
}

void ScriptableSkin::ClearLevel() {
    engine::Prefs::DeleteKey(StoredKey());
    engine::Prefs::Save();
    OnUnlockStatusChanged.Invoke(this, false);
}

} // namespace game
