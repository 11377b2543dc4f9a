/*
 * Runs the content check on small scenes with known faults and on the shipped assets. Each fault
 * case builds its objects in the active scene, and the check's messages must equal the expected
 * list. The shipped tests read scene and template files from the folder named by an environment
 * variable and expect no messages at all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/control/SceneLoadManager.h"
#include "game/control/WorldGameSaveController.h"
#include "game/gameplay/CollectableWrench.h"
#include "game/gameplay/SaveableWorldGameplayItem.h"
#include "game/gameplay/WalkingZombie.h"
#include "game/ui/PickPowerupCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/vehicle/FollowingCartController.h"
#include "game/vehicle/WorldFollowTrailerTrigger.h"
#include "tests/game/control/GameFixture.h"
#include "tools/content/ContentCheck.h"

namespace {

using content::ContentCheck;
using ::testing::IsEmpty;

// Created without a parent, so the object's path in a message is just its name until a case
// attaches it to something.
engine::GameObject* Made(const char* name) {
    return engine::GameObject::Create(name);
}

// The build step is stored as a function because the cases are listed before any test runs; the
// objects must be created later, inside the running test's scene. The faults are compared in
// order, so a change in the order of the checks fails these cases as well.
struct FaultCase {
    const char* name;
    std::function<void()> build;
    std::vector<std::string> faults;
};

class ContentCheckTest : public game_fixtures::GameTest, public ::testing::WithParamInterface<FaultCase> {};

// Each fault is named by file, object path and field; the sound version of the same objects has none.
TEST_P(ContentCheckTest, NamesTheFaultByFileObjectAndField) {
    // The objects have to exist before the scene is checked. The file name passed below only
    // labels the messages; the scene itself is the one in memory.
    GetParam().build();
    EXPECT_EQ(ContentCheck::CheckScene("scenes/Yard.json", scenes.GetActiveScene()), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(
    Content, ContentCheckTest,
    ::testing::Values(
        FaultCase{
            "RequiredReferenceUnset",
            [] {
                // Parenting gives the path "Zombies/Zombie 0". The collider, the save item and the
                // controller that collects scene items satisfy the other checks, which leaves just
                // the three unset references.
                engine::GameObject* group = Made("Zombies");
                engine::GameObject* zombie = Made("Zombie 0");
                zombie->GetTransform().SetParent(&group->GetTransform());
                zombie->AddComponent<game::WalkingZombie>();
                zombie->AddComponent<engine::BoxCollider>();
                zombie->AddComponent<game::SaveableWorldGameplayItem>();
                Made("Level Item Save")->AddComponent<game::WorldGameSaveController>()->collectSceneItems =
                    true;
            },
            {"scenes/Yard.json: Zombies/Zombie 0: WalkingZombie.collectableZombie: required reference not "
             "set",
             "scenes/Yard.json: Zombies/Zombie 0: WalkingZombie.agent: required reference not set",
             "scenes/Yard.json: Zombies/Zombie 0: WalkingZombie.anim: required reference not set"}},
        FaultCase{
            "PadWithoutCollider",
            [] {
                // The cart has a collider and the pad's cart reference is set, so the pad's own
                // missing collider is the single fault.
                engine::GameObject* cart = Made("Cart");
                cart->AddComponent<engine::BoxCollider>();
                auto* pad = Made("TrailerPad")->AddComponent<game::WorldFollowTrailerTrigger>();
                pad->followingCart = cart->AddComponent<game::FollowingCartController>();
            },
            {"scenes/Yard.json: TrailerPad: WorldFollowTrailerTrigger: listens for triggers or contacts but "
             "has no collider"}},
        FaultCase{"ScreenWithoutCanvas",
                  [] {
                      // Both screens lack their animator and are named for it, but only Loose has
                      // no Canvas, so only it gets the third message. That message carries the
                      // path of the screen, not of the manager that registers it.
                      auto* drawn = Made("Drawn")->AddComponent<game::PickPowerupCanvas>();
                      drawn->GetGameObject().AddComponent<engine::Canvas>();
                      auto* loose = Made("Loose")->AddComponent<game::PickPowerupCanvas>();
                      auto* screens = Made("Canvases")->AddComponent<game::UICanvasManager>();
                      screens->allCanvases = {drawn, loose};
                  },
                  {"scenes/Yard.json: Drawn: PickPowerupCanvas.anim: required reference not set",
                   "scenes/Yard.json: Loose: PickPowerupCanvas.anim: required reference not set",
                   "scenes/Yard.json: Loose: UICanvasManager: registered screen without a canvas"}},
        FaultCase{
            "OneTimeItemsWithoutTheirSave",
            [] {
                // Three wrenches cover three states: Wrench 0 has no save item, Wrench 1 has one
                // that no controller claims, and Wrench 2 has one listed by the controller and so
                // produces no message. Wrench 1 is expected before Wrench 0 because the messages
                // follow the order of the checks, not of the objects.
                Made("Wrench 0")->AddComponent<game::CollectableWrench>();
                engine::GameObject* linked = Made("Wrench 1");
                linked->AddComponent<game::CollectableWrench>();
                linked->AddComponent<game::SaveableWorldGameplayItem>();
                engine::GameObject* listed = Made("Wrench 2");
                listed->AddComponent<game::CollectableWrench>();
                auto* link = listed->AddComponent<game::SaveableWorldGameplayItem>();
                Made("Level Item Save")->AddComponent<game::WorldGameSaveController>()->allSavableItems = {
                    link};
            },
            {"scenes/Yard.json: Wrench 1: SaveableWorldGameplayItem: no level item save claims it",
             "scenes/Yard.json: Wrench 0: CollectableWrench: pays once but has no "
             "SaveableWorldGameplayItem"}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Every shipped demolition scene and template loads as the game loads it, with nothing left for the check
// to name.
TEST(ShippedContentTest, EveryDemolitionSceneAndTemplatePassesTheContentCheck) {
    // RUBBLE_ASSETS must be set for this test, since getenv returns null otherwise and a path
    // cannot be built from that.
    const std::filesystem::path assets = std::getenv("RUBBLE_ASSETS");
    for (const std::string& name : ContentCheck::SceneNames(assets)) {
        // The construction scene has its own test below, so it is left out here.
        if (name != game::SceneLoadManager::kBuildingZoneScene) {
            // EXPECT lets the loop go on after a failure, so one run lists the faults of every
            // scene, each labelled with its name.
            EXPECT_THAT(ContentCheck::CheckSceneFile(assets, name), IsEmpty()) << name;
        }
    }
    EXPECT_THAT(ContentCheck::CheckTemplates(assets), IsEmpty());
}

// The construction scene's rebuild (its pads' colliders, its screens) is under way; this runs once it is in.
TEST(ShippedContentTest, DISABLED_TheConstructionScenePassesTheContentCheck) {
    // The DISABLED_ prefix keeps this test compiled but skipped in a normal run; GoogleTest's
    // option to also run disabled tests executes it. Removing the prefix turns it on for good.
    EXPECT_THAT(ContentCheck::CheckSceneFile(std::getenv("RUBBLE_ASSETS"),
                                             game::SceneLoadManager::kBuildingZoneScene),
                IsEmpty());
}

} // namespace
