/*
 * Runs the objectives of a level from its load to its last cube. Awake counts or follows the
 * wrenches; the routine begun in Start then sums the weighted cubes, gives each structure its
 * share of the level's value, follows cube removals and, two frame ends later, fills the
 * blueprint, vehicle-part and gem places. Each removed cube lowers the standing count and leads to
 * a refresh, which completes tasks, may collapse the remains and reports progress. Prefs keep the
 * reported marks and the chosen gem buildings across loads. The wrench adjustment is a separate
 * path that callers start themselves.
 */
#include "game/control/ObjectiveManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/culture/Culture.h"
#include "engine/math/SeededRandom.h"
#include "engine/prefs/Prefs.h"
#include "game/construction/ScriptableBlueprint.h"
#include "game/control/ControlKeys.h"
#include "game/control/GameAnalyticsEventManager.h"
#include "game/control/GameManager.h"
#include "game/control/IGameScreens.h"
#include "game/control/SceneLoadManager.h"
#include "game/control/VehiclePartLevelTable.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/control/WorldMetaConstructionManager.h"
#include "game/control/WrenchAdjustment.h"
#include "game/gameplay/CollectableBlueprint.h"
#include "game/gameplay/CollectableWrench.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/utility/MiscUtility.h"
#include "game/vehicle/CollectableVehiclePart.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerUpgradeController.h"
#include "game/vehicle/ScriptableUpgrade.h"

namespace game {

namespace {

/// The rows of the table, read once per process; a broken table is reported once and reads empty.
const std::vector<engine::Vector2Int>& VehiclePartRows() {
    // Static because the function returns a reference: a local empty vector would be gone before
    // the caller reads it.
    static const std::vector<engine::Vector2Int> empty;
    const VehiclePartLevelTable* table =
        engine::Assets::Load<VehiclePartLevelTable>(ObjectiveManager::kVehiclePartTablePath);
    if (table == nullptr) {
        return empty;
    }
    // Remembers the last table examined, so an error is logged once rather than at every lookup,
    // while a different table object is examined anew.
    static const VehiclePartLevelTable* checked = nullptr;
    if (checked != table) {
        checked = table;
        if (table->VehiclePartLevelNumber.empty()) {
            engine::Log::Error(std::string("The vehicle part table ") +
                               ObjectiveManager::kVehiclePartTablePath +
                               " has no rows: no level hands out parts");
        } else if (table->VehiclePartLevelNumber.back().y <= 0) {
            // The last row also serves the levels the table doesn't list, so a count of 0 here
            // reaches far beyond its own level; a 0 in an earlier row concerns that level alone.
            engine::Log::Error(std::string("The vehicle part table ") +
                               ObjectiveManager::kVehiclePartTablePath +
                               " ends on a row of no parts: no later level hands out parts");
        }
    }
    return table->VehiclePartLevelNumber;
}

/// The player's power upgrade, or null.
ScriptableUpgrade* PowerUpgrade() {
    PlayerController* player = PlayerController::Instance();
    PlayerUpgradeController* upgrades = player != nullptr ? player->GetPlayerUpgradeController() : nullptr;
    return upgrades != nullptr ? upgrades->PowerUpgrade.Get() : nullptr;
}

/// The progress in whole tenths as the reports write it ("0", "0.1" ... "1").
std::string Tenths(float progress) {
    // Rounds down, so 0.79 is written as 0.7 rather than 0.8. The invariant culture keeps the same
    // decimal sign on every device, so equal progress gives equal event names.
    return engine::Culture::Invariant().FormatFloat(std::floor(10.0f * progress) / 10.0f);
}

} // namespace

// Binds the level data to the members by name. The counters and event handles stay out because
// Awake and StartSequence rebuild them at each load.
void ObjectiveManager::Declare(engine::Declaration<ObjectiveManager>& d) {
    d.Field("allStructures", &ObjectiveManager::allStructures);
    d.Field("allWrenches", &ObjectiveManager::allWrenches);
    d.Field("allBlueprints", &ObjectiveManager::allBlueprints);
    d.Field("allVehicleParts", &ObjectiveManager::allVehicleParts);
    d.Field("eightyPercentTask", &ObjectiveManager::eightyPercentTask);
    d.Field("wrenchTask", &ObjectiveManager::wrenchTask);
    d.Field("oneHundredPercentTask", &ObjectiveManager::oneHundredPercentTask);
}

engine::Vector2Int ObjectiveManager::GetVehiclePartsForLevelNumber(int level) {
    const std::vector<engine::Vector2Int>& rows = VehiclePartRows();
    // The first matching row wins. A gap in the table also falls to the last row: with rows (3, 1)
    // and (6, 2), level 4 gets (6, 2), so the x of the result need not be the level asked for.
    for (const engine::Vector2Int& row : rows) {
        if (row.x == level) {
            return row;
        }
    }
    return rows.empty() ? engine::Vector2Int(0, 0) : rows.back();
}

float ObjectiveManager::LevelValueShare(float levelValue, float netVolume, float totalVolume,
                                        int structureCount) {
    // A value of 1000 with 20 of 80 volume units gives 250. If no structure has volume, four
    // structures get 250 each.
    if (totalVolume > 0.0f) {
        return levelValue * netVolume / totalVolume;
    }
    // Dividing by a zero volume would give every chunk, and then the stored cash, a NaN value.
    return structureCount > 0 ? levelValue / static_cast<float>(structureCount) : 0.0f;
}

int ObjectiveManager::LastVehiclePartLevel() {
    const std::vector<engine::Vector2Int>& rows = VehiclePartRows();
    return rows.empty() ? -1 : rows.back().x;
}

void ObjectiveManager::Awake() {
    for (const engine::Ref<CollectableWrench>& wrench : allWrenches) {
        if (!wrench) {
            continue;
        }
        // A wrench claimed before this point is counted directly, as its event may already have
        // been raised; the others are counted when the event comes. Handling both cases here keeps
        // each wrench from being missed or counted twice.
        if (wrench->IsClaimed) {
            WrenchClaimed(wrench.Get());
        } else {
            wrenchHandles.emplace_back(wrench, wrench->OnWrenchCollected.Add(
                                                   this, [this](CollectableWrench* w) { WrenchClaimed(w); }));
        }
    }
}

void ObjectiveManager::OnEnable() {
    const ScriptableGameWorld* current = SceneLoadManager::CurrentGameWorld();
    const ScriptableGameWorld* next = SceneLoadManager::NextGameWorld();
    IGameScreens* screens = IGameScreens::Current();
    if (current != nullptr && next != nullptr && screens != nullptr) {
        screens->InitializePreGame(current->DisplaySprite, next->DisplaySprite);
    }
}

void ObjectiveManager::OnDestroy() {
    // The handlers capture this object, so they must be gone before it is. A wrench or structure
    // may have been destroyed first, hence the test of each reference.
    for (auto& [wrench, handle] : wrenchHandles) {
        if (wrench) {
            wrench->OnWrenchCollected.Remove(handle);
        }
    }
    for (auto& [structure, handle] : structureHandles) {
        if (structure) {
            structure->OnColliderCubeRemoved.Remove(handle);
        }
    }
}

void ObjectiveManager::Start() {
    StartRoutine(StartSequence());
}

engine::Routine ObjectiveManager::StartSequence() {
    // The object can be destroyed while the routine waits. This reference tells so after each
    // wait, and no member may be touched before it has been tested.
    engine::Ref<ObjectiveManager> self(this);
    const std::string placeholder = "$WRENCH_VALUE";
    if (const std::size_t at = wrenchTask.DisplayString.find(placeholder); at != std::string::npos) {
        wrenchTask.DisplayString.replace(at, placeholder.size(), std::to_string(allWrenches.size()));
    }
    const int level = GameManager::LevelOnCurrent();
    // A level never reported reads -1, which puts the next mark at -0.9, so even a progress of 0
    // passes it and is reported. With 0.3 stored, the next report waits for 0.4.
    currentBuildingProgress =
        engine::Prefs::GetFloat(ControlKeys::Building_Percent_ + std::to_string(level), -1.0f);
    nextBuildingProgress = currentBuildingProgress + kProgressStep;
    float totalVolume = 0.0f;
    int structureCount = 0;
    // The volumes need a pass of their own: the second loop hands out shares and needs the
    // finished total for the very first structure.
    for (const engine::Ref<DestructableStructureController>& structure : allStructures) {
        if (structure) {
            totalVolume += structure->NetVolume();
            ++structureCount;
        }
    }
    const GameManager* game = GameManager::Instance();
    const float levelValue = game != nullptr ? game->GetLevelValue(-1) : 0.0f;
    for (const engine::Ref<DestructableStructureController>& structure : allStructures) {
        if (!structure) {
            continue;
        }
        totalNumberColliders += structure->TotalWeightedNumberOfColliders;
        structureHandles.emplace_back(
            structure, structure->OnColliderCubeRemoved.Add(
                           this, [this](DestructableStructureController* s) { DeincrementColliders(s); }));
        // Must be the same weight that DeincrementColliders takes off per cube; otherwise the
        // standing count would not come down to 0 when the last cube falls. The total added above
        // arrives already weighted.
        const float weight =
            structure->IsBuilding ? DestructableStructureController::BuildingColliderWeight : 1.0f;
        currentNumberColliders += weight * static_cast<float>(structure->CurrentColliders());
        structure->SetValue(LevelValueShare(levelValue, structure->NetVolume(), totalVolume, structureCount),
                            false);
    }
    wrenchTask.Initialize();
    eightyPercentTask.Initialize();
    oneHundredPercentTask.Initialize();
    // The progress is still 0 here, so this only reports a level's first visit. The refresh two
    // calls below then works out the real value, which can be above 0 if cubes were already
    // missing at load.
    SubmitBuildingPercent();
    SubmitWrenchPercent();
    RefreshTotalProgress();
    co_await engine::WaitForEndOfFrame();
    if (!self) {
        co_return;
    }
    co_await engine::WaitForEndOfFrame();
    if (!self) {
        co_return;
    }
    PlaceBlueprints(level);
    PlaceVehicleParts(level);
    PlaceGemBuildings(level);
}

void ObjectiveManager::CollapseLastCubes(
    const std::vector<engine::Ref<DestructableStructureController>>& structures, const float& standing,
    float hiddenAt, float allBelow) {
    // With limits 15 and 5 and 14 cubes standing, the hidden structures collapse first; if that
    // leaves 4, the rest follow, while exactly 5 stay up. The count comes in by reference so that
    // the second test sees what the first collapse removed.
    if (standing > hiddenAt) {
        return;
    }
    for (const engine::Ref<DestructableStructureController>& structure : structures) {
        if (structure) {
            structure->CollapseThis(true);
        }
    }
    // Re-read: the collapses above removed cubes through nested refreshes.
    if (standing < allBelow) {
        for (const engine::Ref<DestructableStructureController>& structure : structures) {
            if (structure) {
                structure->CollapseThis(false);
            }
        }
    }
}

void ObjectiveManager::RefreshTotalProgress() {
    // A level without cubes has nothing left to break.
    totalProgress = totalNumberColliders > 0.0f ? 1.0f - currentNumberColliders / totalNumberColliders : 1.0f;
    // Nothing here remembers that the mark was passed, so each later refresh calls the task again.
    if (totalProgress >= kEightyPercent) {
        eightyPercentTask.TaskCompleted();
    }
    // Passes the member itself, not a copy. Each cube that falls in the collapse can re-enter this
    // method through DeincrementColliders, so the standing count and progress may have changed by
    // the time the call returns; the lines below read the members again.
    CollapseLastCubes(allStructures, currentNumberColliders, kCollapseHiddenAt, kCollapseAllBelow);
    if (totalProgress >= 1.0f) {
        oneHundredPercentTask.TaskCompleted();
    }
    SubmitBuildingPercent();
    OnTotalProgressChanged.Invoke(totalProgress);
}

void ObjectiveManager::DeincrementColliders(DestructableStructureController* structure) {
    // A null structure counts as an ordinary one, with weight 1.
    const bool building = structure != nullptr && structure->IsBuilding;
    currentNumberColliders -= building ? DestructableStructureController::BuildingColliderWeight : 1.0f;
    RefreshTotalProgress();
}

void ObjectiveManager::SubmitBuildingPercent() {
    // The next mark lies one step above the last reported progress, not on a fixed tenth. After a
    // report at 0.25 the next comes at 0.35 or later; if it comes at 0.37, 0.37 is stored, the
    // event says 0.3 and the mark moves to 0.47.
    if (totalProgress < nextBuildingProgress) {
        return;
    }
    const int level = GameManager::LevelOnCurrent();
    engine::Prefs::SetFloat(ControlKeys::Building_Percent_ + std::to_string(level), totalProgress);
    GameAnalyticsEventManager::DesignEvent("BLDG:" + std::to_string(level) + ":" + Tenths(totalProgress));
    currentBuildingProgress = totalProgress;
    nextBuildingProgress = totalProgress + kProgressStep;
}

void ObjectiveManager::SubmitWrenchPercent() {
    const int level = GameManager::LevelOnCurrent();
    const std::string key = ControlKeys::Wrench_Percent_ + std::to_string(level);
    // Only a new best is stored and reported. Wrenches claimed on an earlier visit are counted
    // again at load, and this test keeps them from being reported twice: with one of three stored,
    // the next event comes at two of three and reads 0.6.
    if (totalWrenchProgress <= engine::Prefs::GetFloat(key, -1.0f)) {
        return;
    }
    engine::Prefs::SetFloat(key, totalWrenchProgress);
    GameAnalyticsEventManager::DesignEvent("WRE:" + std::to_string(level) + ":" +
                                           Tenths(totalWrenchProgress));
}

void ObjectiveManager::WrenchClaimed(CollectableWrench* wrench) {
    // Unsubscribing here lets a wrench count just once even if its event is raised again. A wrench
    // claimed before Awake has no entry, so the loop finds nothing for it.
    for (auto& [follow, handle] : wrenchHandles) {
        if (follow.Get() == wrench) {
            wrench->OnWrenchCollected.Remove(handle);
            handle = 0;
        }
    }
    numWrenchesCollected += 1;
    totalWrenchProgress = allWrenches.empty() ? 1.0f
                                              : static_cast<float>(numWrenchesCollected) /
                                                    static_cast<float>(allWrenches.size());
    SubmitWrenchPercent();
    if (totalWrenchProgress >= 1.0f) {
        wrenchTask.TaskCompleted();
    }
}

std::vector<DestructableStructureController*> ObjectiveManager::GetSortedStructures() const {
    std::vector<DestructableStructureController*> buildings;
    for (const engine::Ref<DestructableStructureController>& structure : allStructures) {
        if (structure && structure->IsBuilding) {
            buildings.push_back(structure.Get());
        }
    }
    // The stable sort keeps buildings of equal level in list order, so the result doesn't change
    // between calls.
    std::stable_sort(buildings.begin(), buildings.end(),
                     [](const auto* a, const auto* b) { return a->StructureLevel < b->StructureLevel; });
    return buildings;
}

void ObjectiveManager::PlaceBlueprints(int level) {
    std::vector<CollectableBlueprint*> slots;
    for (const engine::Ref<CollectableBlueprint>& slot : allBlueprints) {
        if (slot) {
            slot->GetGameObject().SetActive(false);
            slots.push_back(slot.Get());
        }
    }
    std::vector<ScriptableBlueprint*> commercial;
    std::vector<ScriptableBlueprint*> residential;
    std::vector<ScriptableBlueprint*> chosen;
    if (WorldMetaConstructionManager* meta = WorldMetaConstructionManager::Instance()) {
        for (const engine::Ref<ScriptableBlueprint>& entry : meta->AllBlueprints) {
            ScriptableBlueprint* blueprint = entry.Get();
            if (blueprint == nullptr) {
                continue;
            }
            // The random pools take only locked blueprints bound to no level (-1). One bound to
            // this level goes straight to the chosen list below, whether unlocked or not.
            const bool pooled = !blueprint->IsBlueprintUnlocked() && blueprint->ForceUnlockLevel == -1;
            if (pooled && blueprint->ThisBlueprintType == ScriptableBlueprint::BlueprintType::Commercial) {
                commercial.push_back(blueprint);
            } else if (pooled &&
                       blueprint->ThisBlueprintType == ScriptableBlueprint::BlueprintType::Residential) {
                residential.push_back(blueprint);
            }
            if (blueprint->ForceUnlockLevel == level) {
                chosen.push_back(blueprint);
            }
        }
    }
    // Level 2 is still allowed because it lies below the cycle length; levels 5, 8 and 11 are not.
    // This limits the random pick alone: a blueprint bound to such a level is still placed.
    const bool randomAllowed = level % kBlueprintLevelCycle != 2 || level < kBlueprintLevelCycle;
    // Seeding with the level gives the same slot order at every load of that level, provided the
    // slot list is unchanged.
    engine::SeededRandom shuffle(level);
    MiscUtility::Shuffle(slots, &shuffle);
    if (randomAllowed && chosen.empty()) {
        const std::vector<ScriptableBlueprint*>* pool = nullptr;
        if (!commercial.empty() && !residential.empty()) {
            // Two draws in three take a residential blueprint.
            pool = engine::SeededRandom(level).Next(0, 3) == 2 ? &commercial : &residential;
        } else if (!commercial.empty()) {
            pool = &commercial;
        } else if (!residential.empty()) {
            pool = &residential;
        }
        if (pool != nullptr) {
            // Seeded with the frame count, unlike the draws above, so the blueprint can differ
            // between loads of the same level.
            engine::SeededRandom member(engine::Time::FrameCount());
            chosen.push_back((*pool)[static_cast<std::size_t>(member.Next(static_cast<int>(pool->size())))]);
        }
    }
    // Slots beyond the chosen blueprints are removed, and blueprints beyond the slots are left
    // out.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i < chosen.size()) {
            slots[i]->Initialize(chosen[i]);
        } else {
            slots[i]->RemoveThis();
        }
    }
}

void ObjectiveManager::PlaceVehicleParts(int level) {
    std::vector<CollectableVehiclePart*> candidates;
    for (const engine::Ref<CollectableVehiclePart>& slot : allVehicleParts) {
        if (slot) {
            slot->GetGameObject().SetActive(false);
            candidates.push_back(slot.Get());
        }
    }
    VehicleUnlockManager* roster = VehicleUnlockManager::Instance();
    if (roster == nullptr) {
        if (!candidates.empty()) {
            engine::Log::Error("Level objectives: no vehicle roster, so no vehicle part is placed");
        }
        return;
    }
    const int parts = GetVehiclePartsForLevelNumber(level).y;
    // Parts already taken come off the level's count: 3 parts with 1 taken leave two passes. The
    // lower bound of 0 keeps a negative stored number from adding parts.
    for (int pass = 0;
         pass < parts - std::max(0, engine::Prefs::GetInt(ControlKeys::NumVehicleTakenOnLevel, 0)); ++pass) {
        if (candidates.empty()) {
            break;
        }
        // The generator is made anew in each pass, so the draw depends only on the level and the
        // number of slots left.
        const int index = engine::SeededRandom(level).Next(static_cast<int>(candidates.size()));
        ScriptableVehicle* vehicle = nullptr;
        ScriptableVehiclePart* part = nullptr;
        // A pass for which the roster has no part is used up without a slot. A filled slot leaves
        // the candidates, so no slot gets two parts.
        if (roster->TryGetNextVehicle(vehicle, part)) {
            CollectableVehiclePart* slot = candidates[static_cast<std::size_t>(index)];
            slot->GetGameObject().SetActive(true);
            slot->Initialize(vehicle, part);
            candidates.erase(candidates.begin() + index);
        }
    }
}

void ObjectiveManager::PlaceGemBuildings(int level) {
    if (level <= 0) {
        return;
    }
    std::vector<DestructableStructureController*> eligible;
    for (const engine::Ref<DestructableStructureController>& structure : allStructures) {
        if (structure && structure->IsBuilding && !structure->ForceNoGems) {
            eligible.push_back(structure.Get());
        }
    }
    if (eligible.empty()) {
        return;
    }
    // The buildings are drawn once and kept as a list of ids, so a reload doesn't move the gems.
    // They are drawn again only when the stored string is empty.
    if (engine::Prefs::GetString(ControlKeys::GemBLDGS, "").empty()) {
        std::vector<DestructableStructureController*> shuffled = eligible;
        MiscUtility::Shuffle(shuffled);
        std::string ids;
        for (int i = 0; i < NumGemsBuildingsPerLevel; ++i) {
            // Wraps around when fewer buildings are eligible than needed: with A and B, the ids
            // become A, B, A.
            const auto* pick = shuffled[static_cast<std::size_t>(i) % shuffled.size()];
            ids += (i > 0 ? "," : "") + std::to_string(pick->GameAnalyticsStructureEventNumberID);
        }
        engine::Prefs::SetString(ControlKeys::GemBLDGS, ids);
    }
    // 12 gems on 3 buildings make 4 each. The division is whole, so the gem count should stay a
    // multiple of the building count or the remainder is lost.
    const int gemsPerBuilding = NumGemsPerLevel / NumGemsBuildingsPerLevel;
    // An id listed twice adds its gems twice, so the list A, B, A gives A two lots of 4 and B one.
    // An id that matches no eligible building adds nothing.
    for (int id : MiscUtility::ParseIntegerList(engine::Prefs::GetString(ControlKeys::GemBLDGS, ""))) {
        for (DestructableStructureController* structure : eligible) {
            if (structure->GameAnalyticsStructureEventNumberID == id) {
                structure->AddGemDropNumber(gemsPerBuilding);
            }
        }
    }
}

void ObjectiveManager::ExecuteWrenchAdjustment() {
    ScriptableUpgrade* power = PowerUpgrade();
    if (power == nullptr) {
        engine::Log::Error("Level objectives: no power upgrade, so the wrench adjustment is skipped");
        return;
    }
    std::vector<int> wrenchLevels;
    for (const engine::Ref<DestructableStructureController>& structure : allStructures) {
        if (structure && structure->HasWrench()) {
            // Uses the relative level because TryApplyLevelAdjustment overwrites the structure
            // level, and a later computation would otherwise build on its own earlier result.
            wrenchLevels.push_back(structure->RelativeStructureLevel);
        }
    }
    if (wrenchLevels.empty()) {
        // Otherwise a reload would apply the adjustment of the level played before.
        power->OverrideUpgradeCost.reset();
        WrenchAdjustment::Clear();
        return;
    }
    const std::optional<WrenchAdjustment::Result> result = WrenchAdjustment::Compute(*power, wrenchLevels);
    // Without a result, the stored adjustment and the costs in force stay as they were.
    if (!result) {
        return;
    }
    // Has to come before the next call, which reads the adjustment back from storage instead of
    // taking it as an argument.
    WrenchAdjustment::Store(*result);
    TryApplyLevelAdjustment();
}

void ObjectiveManager::TryApplyLevelAdjustment() {
    const std::optional<WrenchAdjustment::Result> stored = WrenchAdjustment::ReadStored();
    ScriptableUpgrade* power = PowerUpgrade();
    if (!stored || power == nullptr) {
        return;
    }
    const int powerLevel = power->GetUpgradeLevel();
    power->OverrideUpgradeCost = stored->costs;
    for (const engine::Ref<DestructableStructureController>& structure : allStructures) {
        // Structures with a negative level are left out of the adjustment.
        if (structure && structure->StructureLevel >= 0) {
            // With an adder of 4, a relative level of 3 and a clamped maximum of 6, the sum 7 is
            // cut to 5. Starting from the relative level keeps a repeated call from adding the
            // adder again.
            structure->SetStructureLevel(std::min(stored->levelAdder + structure->RelativeStructureLevel,
                                                  power->ClampedMaxLevel() - 1));
            // Comes after the new level is set, so the structure reacts to the player's power with
            // its adjusted level.
            structure->OnPlayerLevelChanged(powerLevel);
        }
    }
}

} // namespace game
