/*
 * Keeps a powerup's state in Prefs under a key chosen by its kind and mirrors it in Active and
 * EndTime. Initialize loads the state, ActivateThisUpgrade writes it, and OnUpdate or
 * EndThisPowerup removes it. Each sets the fields before raising OnActiveStatusChanged, so
 * listeners read the new state.
 */
#include "game/control/ScriptablePowerup.h"

#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"
#include "game/control/GameManager.h"

namespace game {

void ScriptablePowerup::Declare(engine::Declaration<ScriptablePowerup>& d) {
    d.Field("DisplayID", &ScriptablePowerup::DisplayID);
    d.Field("ValueDisplay", &ScriptablePowerup::ValueDisplay);
    d.Field("DisplaySprite", &ScriptablePowerup::DisplaySprite);
    d.Field("ThisType", &ScriptablePowerup::ThisType);
    d.Field("PowerupPrefab", &ScriptablePowerup::PowerupPrefab);
}

std::string ScriptablePowerup::StoredKey() const {
    switch (ThisType) {
    case PowerupType::Timer:
        return ControlKeys::PowerupEndTimePrefix + DisplayID;
    case PowerupType::Day:
        return ControlKeys::PowerupDayPrefix + DisplayID;
    case PowerupType::Forever:
        break;
    }
    return ControlKeys::PowerupForeverPrefix + DisplayID;
}

void ScriptablePowerup::Initialize() {
    if (ThisType == PowerupType::Timer) {
        // A missing key reads as -1, which is not above a play time of 0 or more, so the powerup
        // loads as inactive.
        EndTime = engine::Prefs::GetFloat(StoredKey(), -1.0f);
        Active = EndTime > GameManager::CurrentPlaytime();
    } else {
        Active = engine::Prefs::GetInt(StoredKey(), 0) == 1;
    }
    OnActiveStatusChanged.Invoke(Active, this);
}

void ScriptablePowerup::OnUpdate() {
    // An end equal to the current play time counts as over. Once Active is cleared below, later
    // frames return here, so the event is raised once per expiry.
    if (ThisType != PowerupType::Timer || !Active || EndTime > GameManager::CurrentPlaytime()) {
        return;
    }
    Active = false;
    engine::Prefs::DeleteKey(StoredKey());
    OnActiveStatusChanged.Invoke(false, this);
}

void ScriptablePowerup::OnDayEnd() {
    if (ThisType != PowerupType::Day) {
        return;
    }
    engine::Prefs::DeleteKey(StoredKey());
    engine::Prefs::Save();
}

void ScriptablePowerup::EndThisPowerup() {
    engine::Prefs::DeleteKey(StoredKey());
    if (ThisType == PowerupType::Day) {
        // The key is already deleted above; for a day powerup this call adds the Save.
        OnDayEnd();
    } else if (ThisType == PowerupType::Timer) {
        EndTime = 0.0f;
    }
    Active = false;
    OnActiveStatusChanged.Invoke(false, this);
}

void ScriptablePowerup::ActivateThisUpgrade(float totalTimeInSeconds) {
    if (ThisType == PowerupType::Timer) {
        // Started at play time 100 for 30 seconds, it ends at 130; started again at 110, it ends
        // at 140, and the 20 seconds left are not added.
        EndTime = GameManager::CurrentPlaytime() + totalTimeInSeconds;
        engine::Prefs::SetFloat(StoredKey(), EndTime);
    } else {
        engine::Prefs::SetInt(StoredKey(), 1);
    }
    Active = true;
    OnActiveStatusChanged.Invoke(true, this);
}

} // namespace game
