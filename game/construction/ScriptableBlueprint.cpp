/*
 * Answers unlock, build count and cooldown questions for one blueprint, all keyed by BuildingID.
 * Flag and count are read from the preferences on first use and then served from the cached
 * members, so changes must go through the methods here to keep both in step. Cooldowns live in the
 * timer registry instead, and ImportValues overwrites the design values from a text row.
 */
#include "game/construction/ScriptableBlueprint.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "engine/prefs/Prefs.h"
#include "game/construction/ConstructionKeys.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/control/GameManager.h"
#include "game/control/IndividualTimer.h"
#include "game/control/WorldMetaController.h"

namespace game {

namespace {

constexpr int kNoForcedLevel = -1;

// The whole text must be a number: "12" passes, while "12s", " 12" and an empty field fail.
bool ParseInt(const std::string& text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

bool ScriptableBlueprint::IsBlueprintUnlocked() {
    if (unlocked < 0) {
        unlocked =
            engine::Prefs::GetInt(ConstructionKeys::BlueprintUnlockedPrefix + BuildingID, 0) == 1 ? 1 : 0;
    }
    // The comparison is strict: a level of 5 unlocks from level 6 on. This sets only the cache,
    // not the stored flag.
    if (ForceUnlockLevel != kNoForcedLevel && ForceUnlockLevel < GameManager::LevelOnCurrent()) {
        unlocked = 1;
    }
    return unlocked == 1;
}

void ScriptableBlueprint::UnlockThis() {
    // Stored and cached before the event, so a handler that asks already sees it unlocked.
    engine::Prefs::SetInt(ConstructionKeys::BlueprintUnlockedPrefix + BuildingID, 1);
    unlocked = 1;
    OnUnlocked.Invoke(this);
}

void ScriptableBlueprint::LockThis() {
    engine::Prefs::SetInt(ConstructionKeys::BlueprintUnlockedPrefix + BuildingID, 0);
    // The next query reads the stored 0 again, but a passed ForceUnlockLevel still unlocks it.
    unlocked = -1;
}

int ScriptableBlueprint::GetNumberUnlocked() {
    if (numberUnlocked < 0) {
        numberUnlocked = engine::Prefs::GetInt(ConstructionKeys::BlueprintBuildCountPrefix + BuildingID, 0);
    }
    return numberUnlocked;
}

void ScriptableBlueprint::IncrementNumber() {
    // Goes through the getter to load the stored count first; adding to the unread -1 would store
    // 0 over it.
    numberUnlocked = GetNumberUnlocked() + 1;
    engine::Prefs::SetInt(ConstructionKeys::BlueprintBuildCountPrefix + BuildingID, numberUnlocked);
}

// The output is written only on success; on false the caller's pointer keeps its value.
bool ScriptableBlueprint::TryGetCooldownTimer(std::shared_ptr<IndividualTimer>& timer) const {
    WorldMetaController* timers = WorldMetaController::Instance();
    std::shared_ptr<IndividualTimer> found;
    if (timers == nullptr || !timers->TryGetTimer(BuildingID, found)) {
        return false;
    }
    if (found->HasTimeElapsed()) {
        timers->DeleteTimer(BuildingID);
        return false;
    }
    timer = std::move(found);
    return true;
}

std::shared_ptr<IndividualTimer> ScriptableBlueprint::StartCooldownTimer() const {
    auto timer =
        std::make_shared<IndividualTimer>(BuildingID, IndividualTimer::TimerType::ConstructionCooldown);
    // The part of the cooldown that remains: a share of 0.75 turns 90 s into 67.5, floored to 67.
    float share = 1.0f - ConstructionWorldManager::kPowerplantStep *
                             static_cast<float>(ConstructionWorldManager::PowerplantLevel(
                                 &ConstructionWorldManager::PowerplantCooldown));
    timer->StartTimer(static_cast<int>(std::floor(share * static_cast<float>(CooldownTimer))));
    // Without a registry the timer is still returned, but TryGetCooldownTimer will not find it.
    if (WorldMetaController* timers = WorldMetaController::Instance()) {
        timers->AddTimer(timer);
    }
    return timer;
}

void ScriptableBlueprint::ImportValues(const std::string& values) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = values.find('\t'); tab != std::string::npos; tab = values.find('\t', start)) {
        fields.push_back(values.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(values.substr(start));
    // Read into copies first, so a broken row changes nothing.
    float income = 0.0f;
    // Five whole numbers follow the income, so a row needs at least six fields; further ones are
    // only logged.
    int whole[5] = {};
    bool read =
        fields.size() > std::size(whole) && engine::Culture::Current().TryParseFloat(fields[0], income);
    // Stops at the first field that fails; the offset of one skips the income.
    for (std::size_t i = 0; read && i < std::size(whole); ++i) {
        read = ParseInt(fields[i + 1], whole[i]);
    }
    if (!read) {
        engine::Log::Error(
            "ScriptableBlueprint '" + BuildingID +
            "': the row needs income, build time, price, cooldown, population and stars: " + values);
        return;
    }
    IdleIncomeValue = income;
    BuildTimer = whole[0];
    NewBlueprintCost = whole[1];
    CooldownTimer = whole[2];
    PopulationAddition = whole[3];
    NumberStars = whole[4];
    std::string row;
    for (const std::string& field : fields) {
        row += (row.empty() ? "" : " | ") + field;
    }
    engine::Log::Info(row);
}

} // namespace game
