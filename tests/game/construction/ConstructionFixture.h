#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/construction/ScriptableBlueprint.h"
#include "game/construction/ScriptableCustomTree.h"
#include "game/control/WorldMetaConstructionManager.h"
#include "game/control/WorldMetaController.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/canvas/ConstructionModeTutorialDisplayCanvas.h"
#include "game/ui/canvas/ConstructionTimerCanvas.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "tests/game/construction/CityVehicle.h"
#include "tests/support/EngineTest.h"

namespace construction_test {

using game::ConstructionTileGroupManager;
using game::ConstructionTileLocation;
using game::ScriptableBlueprint;
using TileStatus = ConstructionTileLocation::TileStatus;
using ZoneState = ConstructionTileGroupManager::TileGroupState;

/// A new object under `parent`, shown or hidden.
engine::GameObject* Child(const std::string& name, engine::GameObject& parent, bool active = true);

/// One zone of the world: its state and how many tiles it has.
struct ZoneSpec {
    ZoneState state = ZoneState::CleanedConstruction;
    int tiles = 1;
    /// The kind of blueprint its tiles take, and the preset one of gold tiles.
    ScriptableBlueprint::BlueprintType type = ScriptableBlueprint::BlueprintType::Residential;
    ScriptableBlueprint* forced = nullptr;
};

/// A construction scene: the persistent timer registry and construction meta, the screen registry with
/// the tile screens, the labels holder and the prompt box, the player, zones of tiles with pads and
/// cameras, and the world manager. Restart() tears the scene down and builds it again on the same store.
class ConstructionFixture : public testing_support::EngineTest {
protected:
    ConstructionFixture();
    ~ConstructionFixture() override;

    /// Builds the scene with the zones (every tile numbered in order from 0).
    void Build(const std::vector<ZoneSpec>& zones);
    /// The next run: every object gone, the same scene built again from the store.
    void Restart();

    /// Tile n of the scene.
    ConstructionTileLocation* Tile(int n) const { return world->AllTileLocations.at(n).Get(); }
    /// The name of the one tile screen open, "" when none, "several" when more.
    std::string OpenTileScreen() const;
    /// The stored record of tile n.
    static std::string Record(int n);
    /// Runs a frame after moving the wall clock.
    void PassWallClock(double seconds);

    std::unique_ptr<engine::Template> buildingTemplate;
    std::unique_ptr<engine::Template> siteTemplate;
    std::unique_ptr<engine::Template> timerLabelTemplate;
    std::vector<std::unique_ptr<ScriptableBlueprint>> blueprints;
    std::vector<std::unique_ptr<game::ScriptableCustomTree>> trees;
    game::ScriptableUpgrade buildSpeed;
    game::ScriptableUpgrade cooldown;
    game::ScriptableUpgrade totalIncome;
    std::vector<ZoneSpec> zoneSpecs;

    game::WorldMetaController* timers = nullptr;
    game::WorldMetaConstructionManager* meta = nullptr;
    game::UICanvasManager* screens = nullptr;
    game::ConstructionModeTutorialDisplayCanvas* prompts = nullptr;
    game::ConstructionTimerCanvas* labels = nullptr;
    CityVehicle player;
    std::vector<ConstructionTileGroupManager*> zones;
    game::ConstructionWorldManager* world = nullptr;

private:
    void BuildScene();
    std::vector<engine::GameObject*> roots;
};

} // namespace construction_test
