/*
 * Builds a playable construction mode out of hand-made assets. The constructor makes templates,
 * blueprints, trees and upgrades once per fixture. Build stores the zone specs and hands over to
 * BuildScene, which creates the managers, canvases, player and world in that order, so the world
 * wakes with the others in place. Restart destroys those objects through the shared list of roots
 * and runs BuildScene again on the same assets and specs. Pointers to scene objects taken before a
 * Restart are therefore dead after it.
 */
#include "tests/game/construction/ConstructionFixture.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/prefs/Prefs.h"
#include "game/RegisterGameTypes.h"
#include "game/control/SceneLoadManager.h"
#include "game/ui/canvas/BankCanvas.h"
#include "game/ui/canvas/BuildingPostConstructionCanvas.h"
#include "game/ui/canvas/CityHallCanvas.h"
#include "game/ui/canvas/ConstructionActiveCanvas.h"
#include "game/ui/canvas/ConstructionTimerDisplay.h"
#include "game/ui/canvas/GoldprintActivationCanvas.h"
#include "game/ui/canvas/PostConstructionCanvas.h"
#include "game/ui/canvas/PowerplantUpgradeCanvas.h"
#include "game/ui/canvas/SelectBlueprintConstructionCanvas.h"
#include "game/vehicle/PlayerController.h"

namespace construction_test {

namespace {

/// A tile's pad, as wide as the scene's: the vehicle stays on it while it brakes.
constexpr engine::Vector3 kPadSize{4.0f, 1.0f, 4.0f};

// Makes a screen under the given root and enters it in the registry by hand; OpenTileScreen goes
// through the registry, so a screen left out of it would go unnoticed. BuildScene calls this while
// the root is inactive, so no screen wakes before all are registered.
template <typename T>
T* AddScreen(const char* name, engine::GameObject* root, game::UICanvasManager* registry) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform().SetParent(&root->GetTransform());
    T* made = object->AddComponent<T>();
    registry->allCanvases.emplace_back(made);
    return made;
}

} // namespace

engine::GameObject* Child(const std::string& name, engine::GameObject& parent, bool active) {
    engine::GameObject* made = engine::GameObject::Create(name);
    made->GetTransform().SetParent(&parent.GetTransform());
    made->SetActive(active);
    return made;
}

ConstructionFixture::ConstructionFixture() {
    // The templates below name their components by string, so the types have to be registered
    // first.
    game::RegisterGameTypes();
    engine::PhysicsSettings::Apply();
    buildingTemplate = std::make_unique<engine::Template>(
        "templates/TestBuilding",
        engine::Json::parse(
            R"({"name": "Building", "components": [{"type": "ConstructionBuildingController"}]})"));
    // A site of four worker rigs.
    siteTemplate = std::make_unique<engine::Template>("templates/TestSite", engine::Json::parse(R"({
        "name": "Site",
        "components": [{"type": "ConstructionAnimationZone", "fields": {"allWorkers": [
            {"BoneRootParentObject": {"ref": 1}}, {"BoneRootParentObject": {"ref": 2}},
            {"BoneRootParentObject": {"ref": 3}}, {"BoneRootParentObject": {"ref": 4}}]}}],
        "children": [{"name": "Worker0", "id": 1}, {"name": "Worker1", "id": 2}, {"name": "Worker2", "id": 3},
                     {"name": "Worker3", "id": 4}]})"));
    timerLabelTemplate = std::make_unique<engine::Template>(
        "templates/TestTimerLabel",
        engine::Json::parse(
            R"({"name": "TimerLabel", "components": [{"type": "ConstructionTimerDisplay"}]})"));
    // One blueprint per building type, in an order tests rely on when they index the list: House
    // is 0, Shop 1 and Plant 2. They hold plain pointers to the templates, which the fixture owns
    // and must keep alive.
    for (auto [id, type] : {std::pair{"House", ScriptableBlueprint::BlueprintType::Residential},
                            std::pair{"Shop", ScriptableBlueprint::BlueprintType::Commercial},
                            std::pair{"Plant", ScriptableBlueprint::BlueprintType::Gold}}) {
        auto blueprint = std::make_unique<ScriptableBlueprint>();
        blueprint->BuildingID = id;
        blueprint->ThisBlueprintType = type;
        blueprint->BuildTimer = 600;
        blueprint->IdleIncomeValue = 250000.0f;
        blueprint->BuildingPrefab = buildingTemplate.get();
        blueprint->ConstructionObject = siteTemplate.get();
        blueprints.push_back(std::move(blueprint));
    }
    for (auto [id, cost] : {std::pair{"Oak", 0}, std::pair{"Palm", 50}, std::pair{"Pine", 500}}) {
        auto tree = std::make_unique<game::ScriptableCustomTree>();
        tree->ID = id;
        tree->DisplayName = std::string(id) + " trees";
        tree->Cost = cost;
        trees.push_back(std::move(tree));
    }
    buildSpeed.UpgradeString = "PowerplantBuildSpeed";
    cooldown.UpgradeString = "PowerplantCooldown";
    totalIncome.UpgradeString = "PowerplantTotalIncome";
}

ConstructionFixture::~ConstructionFixture() {
    // The flag is static and would otherwise carry over into the next test.
    game::SceneLoadManager::SetGameLoaded(false);
}

void ConstructionFixture::Build(const std::vector<ZoneSpec>& specs) {
    zoneSpecs = specs;
    BuildScene();
}

// Acts like quitting and starting the game again: scene objects go, saved prefs stay. Objects a
// test made by itself are not among the roots and survive.
void ConstructionFixture::Restart() {
    // Destroyed immediately, so no old manager is still around when BuildScene creates its
    // successor.
    for (engine::GameObject* root : roots) {
        engine::Object::DestroyImmediate(root);
    }
    roots.clear();
    zones.clear();
    // The upgrade assets outlive the scene; their cached levels are read again as the game would on a
    // new process.
    for (game::ScriptableUpgrade* upgrade : {&buildSpeed, &cooldown, &totalIncome}) {
        // Handlers added during the old scene would otherwise stay on the asset and could reach
        // objects that were just destroyed. Handlers a test added itself are dropped too.
        upgrade->OnLevelChanged.Clear();
    }
    BuildScene();
}

void ConstructionFixture::BuildScene() {
    game::SceneLoadManager::SetGameLoaded(true);
    engine::GameObject* persistent = engine::GameObject::Create("Persistent");
    roots.push_back(persistent);
    // Each group is switched off while it is put together, so its components wake only when their
    // lists and references are filled.
    persistent->SetActive(false);
    timers = persistent->AddComponent<game::WorldMetaController>();
    meta = persistent->AddComponent<game::WorldMetaConstructionManager>();
    for (auto& blueprint : blueprints) {
        meta->AllBlueprints.emplace_back(blueprint.get());
    }
    persistent->SetActive(true);

    engine::GameObject* canvases = engine::GameObject::Create("Canvases");
    roots.push_back(canvases);
    canvases->SetActive(false);
    screens = canvases->AddComponent<game::UICanvasManager>();
    AddScreen<game::SelectBlueprintConstructionCanvas>("SelectBlueprint", canvases, screens);
    AddScreen<game::GoldprintActivationCanvas>("Goldprint", canvases, screens);
    AddScreen<game::ConstructionActiveCanvas>("ConstructionActive", canvases, screens);
    AddScreen<game::PostConstructionCanvas>("PostConstruction", canvases, screens);
    AddScreen<game::BuildingPostConstructionCanvas>("BuildingPostConstruction", canvases, screens);
    AddScreen<game::PowerplantUpgradeCanvas>("PowerplantUpgrade", canvases, screens);
    AddScreen<game::CityHallCanvas>("CityHall", canvases, screens);
    AddScreen<game::BankCanvas>("Bank", canvases, screens);
    labels = AddScreen<game::ConstructionTimerCanvas>("Labels", canvases, screens);
    labels->timerDisplayObject = timerLabelTemplate.get();
    prompts = AddScreen<game::ConstructionModeTutorialDisplayCanvas>("Prompts", canvases, screens);
    canvases->SetActive(true);

    player = CityVehicle::Create();
    roots.push_back(player.object);

    engine::GameObject* scene = engine::GameObject::Create("World");
    roots.push_back(scene);
    scene->SetActive(false);
    engine::GameObject* managerObject = engine::GameObject::Create("ConstructionWorldManager");
    // Parented before the component is added: under the inactive scene root the manager does not
    // wake until the whole world is ready.
    managerObject->GetTransform().SetParent(&scene->GetTransform());
    world = managerObject->AddComponent<game::ConstructionWorldManager>();
    world->TutorialDisplayCanvas = prompts;
    for (auto& tree : trees) {
        world->AllTrees.emplace_back(tree.get());
    }
    world->powerplantBuildSpeed = &buildSpeed;
    world->powerplantCooldown = &cooldown;
    world->powerplantTotalIncome = &totalIncome;
    // Counts on across zones, so tile numbers are unique in the world. Zones of 4 and 2 tiles get
    // the indices 0 to 3 and 4 to 5, and Record takes the same numbers.
    int index = 0;
    for (const ZoneSpec& spec : zoneSpecs) {
        engine::GameObject* zoneObject = engine::GameObject::Create(fmt::format("Zone{}", zones.size()));
        zoneObject->GetTransform().SetParent(&scene->GetTransform());
        auto* zone = zoneObject->AddComponent<ConstructionTileGroupManager>();
        // The zone is not in the list yet, so the list's size is its own index.
        zone->TileGroupIndex = static_cast<int>(zones.size());
        // Written on every build, so after a Restart each zone is back in the state of its spec,
        // whatever happened in play. The records of the tiles are not touched here and do carry
        // over.
        engine::Prefs::SetInt(fmt::format("ConstructionNew_{}", zone->TileGroupIndex),
                              static_cast<int>(spec.state));
        zone->SetState(spec.state, true);
        for (int i = 0; i < spec.tiles; ++i, ++index) {
            engine::GameObject* tileObject = engine::GameObject::Create(fmt::format("Tile{}", index));
            tileObject->GetTransform().SetParent(&zoneObject->GetTransform());
            auto* tile = tileObject->AddComponent<ConstructionTileLocation>();
            tile->TileIndex = index;
            tile->ThisBlueprintType = spec.type;
            tile->forcedBlueprint = spec.forced;
            tileObject->SetLayer(engine::LayerMask::NameToLayer("TilePad"));
            auto* pad = tileObject->AddComponent<engine::BoxCollider>();
            // A trigger, not a solid box, so the vehicle can drive onto the pad.
            pad->SetIsTrigger(true);
            pad->SetSize(kPadSize);
            tile->groundPlayerTrigger = tileObject->AddComponent<game::WorldGroundPlayerTrigger>();
            engine::GameObject* camera = engine::GameObject::Create(fmt::format("Tile{}Camera", index));
            camera->GetTransform().SetParent(&tileObject->GetTransform());
            camera->SetActive(false);
            tile->cam = camera;
            engine::GameObject* spawn = engine::GameObject::Create(fmt::format("Tile{}Spawn", index));
            spawn->GetTransform().SetParent(&tileObject->GetTransform());
            // One object serves as the place for both the building and its timer label.
            tile->constructedBuildingSpawnTransform = &spawn->GetTransform();
            tile->timerAttachmentTransform = &spawn->GetTransform();
            zone->AllTiles.emplace_back(tile);
        }
        // Despite its name, the world's AllTiles holds zones; the single tiles are in each zone's
        // own AllTiles.
        world->AllTiles.emplace_back(zone);
        zones.push_back(zone);
    }
    scene->SetActive(true);
    // The world manager counts the empty tiles three frames after its start.
    RunFrames(4);
}

// Gives an empty string when no tile screen is open, the screen's name when exactly one is, and
// "several" from the second on. The timer labels and the prompts are left out, because they may be
// active without a tile screen being open.
std::string ConstructionFixture::OpenTileScreen() const {
    std::string open;
    for (const auto& canvas : screens->AllCanvases()) {
        if (canvas.Get() == labels || canvas.Get() == prompts || !canvas->GetGameObject().ActiveSelf()) {
            continue;
        }
        open = open.empty() ? canvas->Name() : "several";
    }
    return open;
}

// Returns the raw saved text of tile n, or an empty string if nothing is stored for it.
std::string ConstructionFixture::Record(int n) {
    return engine::Prefs::GetString(fmt::format("ConstructionTileLoad_{}", n), "");
}

void ConstructionFixture::PassWallClock(double seconds) {
    AdvanceWallClock(seconds);
    // One frame has to run after the jump, so that the game can react to the new time before the
    // test looks.
    RunFrames(1);
}

} // namespace construction_test
