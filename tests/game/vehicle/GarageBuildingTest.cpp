/*
 * Tests the garage building, the vehicle model shown in it, and what happens when the vehicle
 * roster is too short. The fixture sets up a roster of two vehicles, the second with one of its
 * four parts collected, and can build garages by hand at chosen positions. In the main test a
 * chosen vehicle goes from the selection, through the unlock animation, to a model under the
 * garage's display transform. Prefs carry both the part count and the fact that the garage has
 * been opened, so later garages depend on what an earlier one stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/assets/Template.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/control/resources/GameObjectReferenceManager.h"
#include "game/ui/UpgradeVehicleCanvas.h"
#include "game/vehicle/GameplayGarageController.h"
#include "game/vehicle/ScriptableVehicle.h"
#include "game/vehicle/UnlockableVehicleDisplay.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {
namespace {

using engine::GameObject;
using engine::Vector3;
using game::GameplayGarageController;
using game::ScriptableVehicle;

/// A roster of a starter and a vehicle of four parts whose model fades the parts not collected.
class GarageBuildingTest : public VehicleTest {
protected:
    GarageBuildingTest()
        : model("templates/FourParts", engine::Json::parse(R"({"name": "FourParts", "components": [
              {"type": "UnlockableVehicleDisplay"}]})")) {
        starter.VehicleString = "Starter";
        fourParts.VehicleString = "FourParts";
        fourParts.AllParts = {&parts[0], &parts[1], &parts[2], &parts[3]};
        fourParts.GameplayVehicle = &model;
        fourParts.SpawnOffset = {0, 0, 1};
        fourParts.DisplayScaleValue = 0.5f;
        // One collected part of four; the fading test relies on this number.
        engine::Prefs::SetInt("FourParts", 1);
        roster = MakeRoster({&starter, &fourParts});
    }

    game::VehicleUnlockManager* MakeRoster(std::vector<ScriptableVehicle*> vehicles) {
        GameObject* object = GameObject::Create("Roster");
        // The roster checks its vehicles when it wakes, so the list is filled while the object is
        // inactive. Otherwise even a full roster would be reported as short.
        object->SetActive(false);
        auto* made = object->AddComponent<game::VehicleUnlockManager>();
        made->allVehicles.assign(vehicles.begin(), vehicles.end());
        object->SetActive(true);
        return made;
    }

    /// A garage building as the level's template makes it, at a position.
    GameplayGarageController* MakeGarage(Vector3 position) {
        GameObject* object = GameObject::Create("Garage");
        object->SetActive(false);
        object->GetTransform().SetPosition(position);
        auto* garage = object->AddComponent<GameplayGarageController>();
        garage->anim = object->AddComponent<engine::Animator>();
        garage->anim->SetController(engine::LoadAnimatorController("animators/Garage"));
        // Builds the chain garage, spawn point, display. The spawn point can take a vehicle's
        // offset while the display animates below it, and the shown model becomes a child of the
        // display.
        GameObject* spawn = GameObject::Create("Spawn");
        spawn->GetTransform().SetParent(&object->GetTransform(), false);
        garage->spawnTransform = &spawn->GetTransform();
        GameObject* display = GameObject::Create("Display");
        display->GetTransform().SetParent(&spawn->GetTransform(), false);
        garage->animationParent = &display->GetTransform();
        garage->vehicleAnim = display->AddComponent<engine::Animator>();
        garage->vehicleAnim->SetController(engine::LoadAnimatorController("animators/GarageVehicle"));
        garage->virtualCamera = object->AddComponent<engine::VirtualCamera>();
        object->SetActive(true);
        // Gives the new garage a frame to start before a test uses it.
        RunFrames(1);
        return garage;
    }

    // The model and the parts are declared before the vehicle that points to them, so they are
    // destroyed after it.
    engine::Template model;
    game::ScriptableVehiclePart parts[4];
    ScriptableVehicle starter;
    ScriptableVehicle fourParts;
    game::VehicleUnlockManager* roster = nullptr;
};

TEST_F(GarageBuildingTest, TheFirstShowPlaysTheUnlockAndLaterGaragesStartOpen) {
    GameplayGarageController* garage = MakeGarage({0, 0, 30});
    // The roster already allows a garage, but this building has not played its unlock yet; the two
    // states are separate.
    ASSERT_TRUE(roster->IsGarageUnlocked());
    EXPECT_FALSE(garage->IsUnlocked());
    // A selection outside the vehicle tab is ignored.
    garage->SetSelectedVehicle(&fourParts);
    EXPECT_EQ(garage->CurrentVehicle(), nullptr);

    // The vehicle tab opens: the unlock plays, and a vehicle chosen meanwhile waits for the door.
    garage->SetActivationStatus(true);
    EXPECT_TRUE(garage->virtualCamera->Enabled());
    // The building counts as unlocked as soon as the tab opens, though the door is still moving.
    // That is why the selection below is kept and CurrentVehicle stays null for now.
    EXPECT_TRUE(garage->IsUnlocked());
    garage->SetSelectedVehicle(&fourParts);
    EXPECT_EQ(garage->CurrentVehicle(), nullptr);
    RunUntil([&] { return garage->CurrentVehicle() != nullptr; }, 300);
    EXPECT_TRUE(garage->GarageOpen());
    EXPECT_EQ(engine::Prefs::GetInt(GameplayGarageController::ShowGarageKey, 0), 1);
    ASSERT_NE(garage->CurrentVehicle(), nullptr);
    EXPECT_EQ(garage->CurrentVehicle()->GetTransform().Parent(), garage->animationParent.Get());
    // The garage stands at z = 30 and the vehicle's spawn offset adds 1, giving 31. The scale of
    // 0.5 comes from the vehicle's display value.
    EXPECT_EQ(garage->spawnTransform->Position(), Vector3(0, 0, 31));
    EXPECT_EQ(garage->CurrentVehicle()->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(garage->vehicleAnim->GetCurrentAnimatorStateInfo(0).IsName("Spawn"));
    // None empties the garage.
    engine::Ref<GameObject> shown(garage->CurrentVehicle());
    garage->SetSelectedVehicle(nullptr);
    RunFrames(1);
    EXPECT_FALSE(shown);

    // Once opened, a garage of a later scene starts open without the animation; the nearest one serves.
    GameplayGarageController* nearer = MakeGarage({0, 0, 10});
    EXPECT_TRUE(nearer->IsUnlocked());
    EXPECT_TRUE(nearer->GarageOpen());
    EXPECT_EQ(GameplayGarageController::GetNearestGarageToPlayer(), nearer);
    // Destroyed at once, without a frame in between, so the garage has to leave the shared list
    // right then for the older one to be found as nearest.
    engine::Object::DestroyImmediate(&nearer->GetGameObject());
    EXPECT_EQ(GameplayGarageController::GetNearestGarageToPlayer(), garage);
    EXPECT_EQ(GameplayGarageController::Garages().size(), 1u);
}

TEST_F(GarageBuildingTest, AShownVehicleFadesThePartsNotCollected) {
    auto fade = std::make_shared<engine::Material>("Transparent", "Fade");
    GameObject::Create("References")->AddComponent<game::GameObjectReferenceManager>()->FadeMaterial = fade;
    auto plain = std::make_shared<engine::Material>("Standard", "Plain");
    GameObject* object = GameObject::Create("Model");
    object->SetActive(false);
    auto* display = object->AddComponent<game::UnlockableVehicleDisplay>();
    display->vehicle = &fourParts;
    std::vector<engine::MeshRenderer*> renderers;
    for (int i = 0; i < 4; ++i) {
        GameObject* part = GameObject::Create("Part" + std::to_string(i));
        part->GetTransform().SetParent(&object->GetTransform(), false);
        auto* renderer = part->AddComponent<engine::MeshRenderer>();
        // Two material slots show that fading replaces each slot of a renderer, not just the
        // first.
        renderer->SetSharedMaterials({plain, plain});
        renderers.push_back(renderer);
        // One group per part, in the order of AllParts, since a part's index decides which group
        // fades.
        display->allRenderers.push_back({{renderer}});
    }
    object->SetActive(true);
    display->Initialize();
    for (int i = 0; i < 4; ++i) {
        // With one part collected, index 0 keeps its plain material and indexes 1 to 3 get the
        // fade material. The comparison is by pointer, so the very same shared materials are
        // expected.
        const auto expected = i < 1 ? plain : fade;
        EXPECT_EQ(renderers[i]->SharedMaterials(),
                  (std::vector<std::shared_ptr<engine::Material>>{expected, expected}))
            << i;
    }

    // A model whose groups do not match the parts is reported.
    GameObject* wrong = GameObject::Create("WrongModel");
    wrong->SetActive(false);
    // This model has no renderer groups against four parts, and waking it is enough to log the
    // mismatch with the object's name.
    wrong->AddComponent<game::UnlockableVehicleDisplay>()->vehicle = &fourParts;
    wrong->SetActive(true);
    EXPECT_EQ(log.Count("Renderer part mis-match WrongModel"), 1);
}

TEST_F(GarageBuildingTest, AShortRosterIsReportedAndTheGarageScreenReadsOnlyWhatIsThere) {
    // The fixture's full roster is removed first, so that the short one made next is the roster in
    // use.
    engine::Object::DestroyImmediate(&roster->GetGameObject());
    MakeRoster({&fourParts});
    EXPECT_EQ(log.Count("The vehicle roster of Roster has 1 vehicles: the garage needs a starting vehicle "
                        "and a second one to unlock"),
              1);
    GameObject* object = GameObject::Create("GarageScreen");
    auto* screen = object->AddComponent<game::UpgradeVehicleCanvas>();
    RunFrames(1);
    // Opening the screen with a single vehicle must not reach for the second; it stays open and
    // its tutorial remains at step 0.
    screen->Activate();
    EXPECT_EQ(screen->TutorialStep(), 0);
    EXPECT_TRUE(object->ActiveSelf());
}

} // namespace
} // namespace vehicle_fixtures
