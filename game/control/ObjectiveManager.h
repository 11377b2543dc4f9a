#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/math/Vector2Int.h"
#include "engine/serialization/Declaration.h"
#include "game/control/GameplayTask.h"

namespace game {

class CollectableBlueprint;
class CollectableVehiclePart;
class CollectableWrench;
class DestructableStructureController;

/// The objectives of a demolition level: weighted destruction progress with its 80 % and 100 % tasks
/// and the collapse of the last few cubes, the wrench task, the level's value shared among the
/// structures, progress reports, the placement of blueprints, vehicle parts and gem buildings, and the
/// fitting of the power costs to the level's wrenches.
class ObjectiveManager : public engine::Singleton<ObjectiveManager> {
public:
    /// Path of the table of vehicle parts per level.
    static constexpr const char* kVehiclePartTablePath = "data/VehiclePartLevelNumber";
    /// Gems placed per level, on this many buildings.
    static constexpr int NumGemsPerLevel = 12;
    static constexpr int NumGemsBuildingsPerLevel = 3;
    /// Progress between two reported marks.
    static constexpr float kProgressStep = 0.1f;
    /// Progress that completes the 80 % task.
    static constexpr float kEightyPercent = 0.8f;
    /// Weighted cubes left at which the structures not shown collapse, and below which all do.
    static constexpr float kCollapseHiddenAt = 15.0f;
    static constexpr float kCollapseAllBelow = 5.0f;
    /// Every third level from level 5 on gets no random blueprint.
    static constexpr int kBlueprintLevelCycle = 3;

    /// Raised after every progress refresh.
    engine::Event<float> OnTotalProgressChanged;
    /// Level data: every structure, wrench pickup (structure drops included), blueprint slot and
    /// vehicle-part slot of the level.
    std::vector<engine::Ref<DestructableStructureController>> allStructures;
    std::vector<engine::Ref<CollectableWrench>> allWrenches;
    std::vector<engine::Ref<CollectableBlueprint>> allBlueprints;
    std::vector<engine::Ref<CollectableVehiclePart>> allVehicleParts;
    /// Level data: the three objective tasks.
    GameplayTask eightyPercentTask;
    GameplayTask wrenchTask;
    GameplayTask oneHundredPercentTask;

    /// The (level, parts) row of the level, else the table's last row; (0, 0) without a table.
    static engine::Vector2Int GetVehiclePartsForLevelNumber(int level);
    /// The level of the table's last row (-1 without a table): later levels all use that row.
    static int LastVehiclePartLevel();
    /// A structure's share of the level's value: by its volume among all, equal shares when no
    /// structure has a volume.
    static float LevelValueShare(float levelValue, float netVolume, float totalVolume, int structureCount);

    /// With at most hiddenAt cubes standing the structures not shown collapse; when that leaves fewer
    /// than allBelow (standing is re-read: the collapses count down through it), all collapse.
    static void CollapseLastCubes(const std::vector<engine::Ref<DestructableStructureController>>& structures,
                                  const float& standing, float hiddenAt, float allBelow);

    /// Destruction progress, 1 - standing / total weighted cubes.
    float TotalProgress() const { return totalProgress; }
    /// Collected wrench pickups / all wrench pickups.
    float TotalWrenchProgress() const { return totalWrenchProgress; }

    /// Caps the power costs at what the level's wrenches pay for, stores and applies them; a level
    /// without a wrench structure forgets any stored adjustment.
    void ExecuteWrenchAdjustment();
    /// Applies the stored adjustment to the power costs and the structures' levels.
    void TryApplyLevelAdjustment();
    /// The buildings by StructureLevel, ties in list order.
    std::vector<DestructableStructureController*> GetSortedStructures() const;
    /// A structure lost a cube.
    void DeincrementColliders(DestructableStructureController* structure);
    /// Recomputes the progress, completes tasks, collapses the rest when few cubes stand, reports.
    void RefreshTotalProgress();
    /// Stores and reports the progress when it passed the next mark.
    void SubmitBuildingPercent();
    /// Stores and reports the wrench progress when it grew.
    void SubmitWrenchPercent();
    /// A wrench was collected, or removed at load as collected before.
    void WrenchClaimed(CollectableWrench* wrench);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<ObjectiveManager>& d);

private:
    engine::Routine StartSequence();
    void PlaceBlueprints(int level);
    void PlaceVehicleParts(int level);
    void PlaceGemBuildings(int level);

    float totalProgress = 0.0f;
    float totalWrenchProgress = 0.0f;
    float currentBuildingProgress = -1.0f;
    float nextBuildingProgress = -0.9f;
    float totalNumberColliders = 0.0f;
    float currentNumberColliders = 0.0f;
    int numWrenchesCollected = 0;
    std::vector<std::pair<engine::Ref<CollectableWrench>, engine::EventHandle>> wrenchHandles;
    std::vector<std::pair<engine::Ref<DestructableStructureController>, engine::EventHandle>>
        structureHandles;
};

} // namespace game
