#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/construction/ConstructionBuildingController.h"
#include "game/construction/ScriptableBuildingUpgrade.h"

namespace game {

/// A building's list of upgrades: counts the bought ones and shows what each switches on the model.
class BuildingUpgradeController : public engine::Behaviour {
public:
    /// One upgrade and the parts of the model it switches.
    struct BuildingUpgradeDetails {
        engine::Ref<ScriptableBuildingUpgrade> BuildingUpgrade;
        std::vector<engine::Ref<engine::GameObject>> ActivationObjects;
        std::vector<engine::Ref<engine::GameObject>> DeactivationObjects;

        static void Declare(engine::Declaration<BuildingUpgradeDetails>& d) {
            d.Field("BuildingUpgrade", &BuildingUpgradeDetails::BuildingUpgrade);
            d.Field("ActivationObjects", &BuildingUpgradeDetails::ActivationObjects);
            d.Field("DeactivationObjects", &BuildingUpgradeDetails::DeactivationObjects);
        }
    };

    /// The new count of bought upgrades.
    engine::Event<int> OnPowerUpLevelNumberChanged;
    /// Editor-set: the building of the same object.
    engine::Ref<ConstructionBuildingController> buildingController;
    /// Editor-set: the upgrades the building offers.
    std::vector<BuildingUpgradeDetails> AllBuildingUpgrades;

    /// The building.
    ConstructionBuildingController* BuildingController() const { return buildingController.Get(); }
    /// Upgrades bought.
    int PowerUpLevelNumber() const { return powerUpLevelNumber; }

    /// An upgrade was bought: counts it, bounces the tile (after the start) and switches the model.
    void OnUnlockedBuildingUpgrade(ScriptableBuildingUpgrade* upgrade, BuildingUpgradeController* controller);

    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<BuildingUpgradeController>& d) {
        d.Field("BuildingController", &BuildingUpgradeController::buildingController);
        d.Field("AllBuildingUpgrades", &BuildingUpgradeController::AllBuildingUpgrades);
    }

private:
    void SetPowerUpLevelNumber(int number);
    void StopListening(ScriptableBuildingUpgrade* upgrade);

    /// The OnUnlocked subscription per entry of AllBuildingUpgrades (0: none).
    std::vector<engine::EventHandle> unlockHandles;
    int powerUpLevelNumber = 0;
    bool hasInitialized = false;
};

} // namespace game
