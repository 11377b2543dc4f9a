/*
 * Exercises the construction scene: its zones, tiles and screens, how a building is bought and
 * finished, and the ways in and out. Most tests boot into the day level and switch scenes by a
 * direct call; one drives and taps its way in, to cover the route a player takes. Inside, tile
 * triggers are raised by hand to open a tile's screen, and building time passes on the wall clock
 * while animations and prompts pass in frames. What the city remembers lives in preferences, so a
 * test that needs an open zone stores it before booting.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/construction/CustomizeableTree.h"
#include "game/construction/FlyingNavigationController.h"
#include "game/construction/TileSectionActivationIndicator.h"
#include "game/control/CurrencyManager.h"
#include "game/control/SceneLoadManager.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UpgradeVehicleCanvas.h"
#include "game/ui/WorldTaskCanvas.h"
#include "game/ui/canvas/BuildingBlueprintButton.h"
#include "game/ui/canvas/BuildingPostConstructionCanvas.h"
#include "game/ui/canvas/ConstructionActiveCanvas.h"
#include "game/ui/canvas/ConstructionModeTutorialDisplayCanvas.h"
#include "game/ui/canvas/ConstructionTimerCanvas.h"
#include "game/ui/canvas/GoldprintActivationCanvas.h"
#include "game/ui/canvas/PowerplantUpgradeCanvas.h"
#include "game/ui/canvas/SelectBlueprintConstructionCanvas.h"
#include "game/ui/canvas/ZoneLockedCanvas.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerInputController.h"
#include "game/vehicle/WorldUpgradeTrigger.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::ConstructionTileLocation;
using game::ConstructionWorldManager;
using game::UICanvasManager;

// The level that a boot without a stored level number lands in, and the one the city's exit
// returns to.
constexpr const char* kWorld = "Harbour Day 1";
// Frames a drive across the level to its upgrade station takes at most.
constexpr int kDriveFrames = 3000;
constexpr int kFinger = 0;
// A prompt is typed out within these frames and closed by a tap away from every button; a first visit
// opens with two.
constexpr int kPromptFrames = 240;
constexpr int kPromptTaps = 4;
constexpr float kPromptTapX = 10.0f;
constexpr float kPromptTapY = 10.0f;

class BuildingZoneSceneTest : public game_fixtures::GameTest {
protected:
    /// A save whose first zone has been unlocked (the tutorial's first step), with its prompt read.
    static void StoreFirstZoneOpen() {
        // These keys must be written before Boot, because the city takes its state from them when
        // its scene starts.
        engine::Prefs::SetInt("ConstUnlock_Zone0", 1);
        engine::Prefs::SetInt("TotalTileSetUnlockNumber", 1);
        engine::Prefs::SetInt("ConstructionNew_0", 2);
    }
    // Takes the short way in through the game manager, without the garage. The last frames let the
    // scene's objects start before a test touches them.
    void Enter() {
        ArriveRemoteStore();
        Boot();
        ASSERT_TRUE(RunUntilWorld(kWorld));
        game::GameManager::Instance()->TransitionToBuildingZone();
        ASSERT_TRUE(RunUntilWorld(game::SceneLoadManager::kBuildingZoneScene));
        RunFrames(5);
    }
    template <typename T>
    bool Open() {
        // A screen missing from the canvas manager counts as closed, so the result is also usable
        // for screens that may not exist.
        T* screen = UICanvasManager::Instance()->GetCanvasOfType<T>();
        return screen != nullptr && screen->GetGameObject().ActiveSelf();
    }
    /// Taps the middle of the shown button of that name under the object.
    void TapButton(engine::GameObject& under, std::string_view name) {
        // Hidden buttons are passed over even if the name fits, since a tap could not reach them.
        // An area from x 100 with width 40 is tapped at x 120.
        for (engine::Button* button : under.GetComponentsInChildren<engine::Button>()) {
            if (button->GetGameObject().Name() == name && button->GetGameObject().ActiveInHierarchy()) {
                const engine::Rect area = button->GetComponent<engine::RectTransform>()->ScreenRect();
                Tap(area.x + area.width / 2.0f, area.y + area.height / 2.0f);
                return;
            }
        }
        // Records the failure without ending the test, so the checks that follow still run and
        // report.
        ADD_FAILURE() << "no button " << name << " under " << under.Name();
    }
    /// Drags the joystick toward the level's upgrade station until its pad opens the garage.
    void DriveIntoTheGarage() {
        // Steers with a touch that goes down at the screen's centre and is then held away from it
        // in the direction of the station. The direction is worked out anew each frame because the
        // vehicle moves and can be turned aside on the way.
        auto* station = engine::Engine::Current()->FindObjectOfType<game::WorldUpgradeTrigger>();
        auto* garage = UICanvasManager::Instance()->GetCanvasOfType<game::UpgradeVehicleCanvas>();
        ASSERT_NE(station, nullptr);
        ASSERT_NE(garage, nullptr);
        const float width = static_cast<float>(engine::Screen::Width());
        const float x = width / 2.0f;
        const float y = static_cast<float>(engine::Screen::Height()) / 2.0f;
        const float reach = width * game::PlayerInputController::kRadiusShare;
        engine::Input::PressTouch(kFinger, x, y);
        for (int frame = 0; frame < kDriveFrames && !garage->GetGameObject().ActiveSelf(); ++frame) {
            engine::Vector3 heading = station->GetTransform().Position() -
                                      game::PlayerController::Instance()->GetTransform().Position();
            // Height is dropped before normalising; otherwise a station above or below the vehicle
            // would shorten the joystick's throw.
            heading.y = 0.0f;
            heading = heading.Normalized() * reach;
            // World x and z become screen x and y. With the station 30 along x and 40 along z, the
            // direction is (0.6, 0.8), and a reach of 100 puts the finger 60 right and 80 up from
            // the centre.
            engine::Input::MoveTouch(kFinger, x + heading.x, y + heading.z);
            RunFrames(1);
        }
        // Lifted even when the garage never opened, so no finger stays down after a failed drive.
        engine::Input::ReleaseTouch(kFinger);
        RunFrames(1);
        ASSERT_TRUE(garage->GetGameObject().ActiveSelf()) << "the station's pad opens the garage";
    }
    // Tiles are numbered across the whole world, not per zone; at() throws for a number that does
    // not exist.
    static ConstructionTileLocation* Tile(int n) {
        return ConstructionWorldManager::Instance()->AllTileLocations.at(n).Get();
    }
};

TEST_F(BuildingZoneSceneTest, TheConstructionSceneStartsWithItsZonesTilesAndScreens) {
    StoreFirstZoneOpen();
    Enter();
    ConstructionWorldManager* world = ConstructionWorldManager::Instance();
    ASSERT_NE(world, nullptr);
    // Removes any prompt still up, so the screen checks below start from a quiet scene.
    world->TutorialDisplayCanvas->ClearAll();
    RunFrames(2);
    EXPECT_EQ(world->NumTiles(), 15);
    // Of the world's 15 tiles only those in the zone opened by the stored save are counted here.
    EXPECT_EQ(engine::Prefs::GetInt("NumTilesPreBuild"), 6) << "the empty tiles of the one open zone";
    EXPECT_TRUE(Open<game::ConstructionTimerCanvas>());
    EXPECT_TRUE(world->TutorialDisplayCanvas->GetGameObject().ActiveSelf());
    auto trees = engine::Engine::Current()->FindObjectsOfType<game::CustomizeableTree>(true);
    ASSERT_FALSE(trees.empty());
    EXPECT_TRUE(trees[0]->allTreeReferences[0].ActivationObject->ActiveSelf()) << "the free style is shown";

    // Raising the trigger's event stands in for a player arriving on the tile. Tile 1 leads to the
    // blueprint screen and tile 0 to the goldprint screen, which replaces it.
    Tile(1)->groundPlayerTrigger->OnActivationStatusChanged.Invoke(true);
    EXPECT_TRUE(Open<game::SelectBlueprintConstructionCanvas>());
    Tile(0)->groundPlayerTrigger->OnActivationStatusChanged.Invoke(true);
    EXPECT_TRUE(Open<game::GoldprintActivationCanvas>());
    RunFrames(20); // the blueprint screen leaves through its exit clip
    EXPECT_FALSE(Open<game::SelectBlueprintConstructionCanvas>());

    Tile(0)->TryStartBuildingForcedBuilding(false);
    RunFrames(180);
    // The building timer follows the wall clock, which running frames does not stand in for. 61
    // seconds take it past the end, and the frames after that let the tile notice and play its
    // finish.
    AdvanceWallClock(61);
    RunFrames(200);
    EXPECT_EQ(Tile(0)->CurrentTileStatus(), ConstructionTileLocation::TileStatus::Completed);
    EXPECT_TRUE(Open<game::PowerplantUpgradeCanvas>());
    EXPECT_NE(Tile(0)->ConstructionBuilding(), nullptr);
    // One less than the 6 before, since tile 0 is no longer empty.
    EXPECT_EQ(engine::Prefs::GetInt("NumTilesPreBuild"), 5);
}

TEST_F(BuildingZoneSceneTest, TheBlueprintScreenBuildsAndTheProgressScreenFinishes) {
    Enter();
    game::ScriptableCurrency* gems = game::CurrencyManager::Instance()->Gems.Get();
    // A round balance from which both payments below can be read off.
    gems->SetValue(500.0f);
    auto cards = UICanvasManager::Instance()
                     ->GetCanvasOfType<game::SelectBlueprintConstructionCanvas>()
                     ->GetGameObject()
                     .GetComponentsInChildren<game::BuildingBlueprintButton>(true);
    // Passing true includes inactive cards, which is needed because the screen has not been opened
    // yet.
    ASSERT_EQ(cards.size(), 5u) << "a card per home and shop";
    game::BuildingBlueprintButton* house = cards.front();
    ASSERT_EQ(house->Blueprint->BuildingName, "House");
    // Unlocking comes before the screen opens; the card can be bought only with its blueprint
    // unlocked and enough gems.
    house->Blueprint->UnlockThis();

    Tile(1)->groundPlayerTrigger->OnActivationStatusChanged.Invoke(true);
    RunFrames(2);
    EXPECT_TRUE(house->GetGameObject().ActiveInHierarchy()) << "a home tile opens on the homes' page";
    // The last card is a shop, so it stays on the page that is not shown.
    EXPECT_FALSE(cards.back()->GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(house->IsPurchaseable());
    house->purchaseableButtonParent->GetComponent<engine::Button>()->Press();
    // The house costs 10 gems: 500 - 10 = 490. Finishing at once then has to take the balance
    // below that.
    EXPECT_FLOAT_EQ(gems->Value(), 490.0f);
    RunFrames(180);
    ASSERT_EQ(Tile(1)->CurrentTileStatus(), ConstructionTileLocation::TileStatus::Building);
    EXPECT_TRUE(Open<game::ConstructionActiveCanvas>());
    auto* progress = UICanvasManager::Instance()->GetCanvasOfType<game::ConstructionActiveCanvas>();
    EXPECT_EQ(progress->numberWorkerText->GetText(), "1/4");
    EXPECT_NE(Tile(1)->CurrentConstructionZone()->ConstructionObject(), nullptr) << "the building rises";
    progress->OnFinishNowButtonPressed();
    EXPECT_LT(gems->Value(), 490.0f);
    RunFrames(200);
    EXPECT_EQ(Tile(1)->CurrentTileStatus(), ConstructionTileLocation::TileStatus::Completed);
    EXPECT_NE(Tile(1)->ConstructionBuilding(), nullptr);
    // The site is removed only after its closing animation, which the 200 frames above leave time
    // for.
    EXPECT_EQ(Tile(1)->CurrentConstructionZone(), nullptr) << "the site left through its exit clip";
    auto* building = UICanvasManager::Instance()->GetCanvasOfType<game::BuildingPostConstructionCanvas>();
    EXPECT_TRUE(building->GetGameObject().ActiveSelf());
    EXPECT_EQ(building->buildingNameText->GetText(), "House");
    EXPECT_EQ(building->rentingNameText->GetText(), "FINDING RENTERS");
    EXPECT_EQ(building->allBuildingUpgradeButtons[0]->displayCost->GetText(), "2")
        << "a tenth of 20,000 an hour";
}

TEST_F(BuildingZoneSceneTest, TheCityIsEnteredByDrivingIntoTheGarageAndTappingItsBlueprintButton) {
    StoreFirstZoneOpen();
    ArriveRemoteStore();
    Boot();
    ASSERT_TRUE(RunUntilWorld(kWorld));
    DriveIntoTheGarage();
    // A failed ASSERT inside the helper returns from the helper alone, so the test has to stop
    // itself before it taps in a garage that is not open.
    if (HasFatalFailure()) {
        return;
    }
    TapButton(UICanvasManager::Instance()->GetCanvasOfType<game::UpgradeVehicleCanvas>()->GetGameObject(),
              "BlueprintButton");
    ASSERT_TRUE(RunUntilWorld(game::SceneLoadManager::kBuildingZoneScene));
    ASSERT_NE(ConstructionWorldManager::Instance(), nullptr);
    // Shows that the state stored before booting also arrives by this route, not just that the
    // scene loads.
    EXPECT_EQ(ConstructionWorldManager::Instance()->AllTiles.at(0)->CurrentState(),
              game::ConstructionTileGroupManager::TileGroupState::CleanedConstruction)
        << "the stored city is there";
}

TEST_F(BuildingZoneSceneTest, AFirstVisitLeavesThroughTheDayPanelsExitOnceItsFirstZoneIsOpen) {
    Enter();
    ConstructionWorldManager* world = ConstructionWorldManager::Instance();
    ASSERT_NE(world, nullptr);
    auto* panel = UICanvasManager::Instance()->GetCanvasOfType<game::WorldTaskCanvas>();
    ASSERT_NE(panel, nullptr);
    // The welcome prompts are read with taps, as a player reads them.
    const auto readPrompts = [&] {
        // Each round lets a prompt finish typing before tapping it away. The bound keeps a prompt
        // that never closes from looping forever; the assertion after the first reading then
        // reports it.
        for (int i = 0; i < kPromptTaps && world->TutorialDisplayCanvas->IsActive(); ++i) {
            RunFrames(kPromptFrames);
            Tap(kPromptTapX, kPromptTapY);
        }
        RunFrames(kPromptFrames);
    };
    readPrompts();
    ASSERT_FALSE(world->TutorialDisplayCanvas->IsActive());
    engine::GameObject* exit = nullptr;
    for (engine::Button* button : panel->GetGameObject().GetComponentsInChildren<engine::Button>(true)) {
        // Searched with inactive buttons included, because the exit is still hidden at this point.
        // TapButton can find it only once it is shown.
        exit = button->GetGameObject().Name() == "ExitButton" ? &button->GetGameObject() : exit;
    }
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->ActiveInHierarchy()) << "the first visit's way back comes with its first zone";
    auto* map = game::FlyingNavigationController::Instance();
    // Selecting the zone's pin directly replaces a tap on the map and brings up the screen for a
    // locked zone.
    map->SetCurrentSelection(world->AllTiles.at(0)->Pin());
    RunFrames(kPromptFrames);
    ASSERT_TRUE(Open<game::ZoneLockedCanvas>());
    TapButton(UICanvasManager::Instance()->GetCanvasOfType<game::ZoneLockedCanvas>()->GetGameObject(),
              "Unlock");
    RunFrames(kPromptFrames);
    // Opening the zone brings prompts of its own, which are read before the exit is looked for.
    readPrompts();
    EXPECT_TRUE(panel->anim->GetBool("Exit Active"));
    ASSERT_TRUE(exit->ActiveInHierarchy()) << "the way back shows once the first zone is open";
    // Tapped like a player would, so the button has to be both visible and reachable for the scene
    // to change.
    TapButton(panel->GetGameObject(), "ExitButton");
    EXPECT_TRUE(RunUntilWorld(kWorld)) << "the exit leads back to the day";
}

} // namespace
