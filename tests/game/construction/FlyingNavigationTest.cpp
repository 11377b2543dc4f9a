/*
 * Drives the map view with scripted touches and direct calls, and checks which pin is selected,
 * where the vehicle goes and where the guiding arrow points. The fixture builds a camera, a plain
 * object as the vehicle, the map controller and two zones with a pin each; the tests then
 * alternate input or calls with frames. Selection is the shared state: it decides the zone's look,
 * the flight's goal and where the vehicle lands when the map closes. The arrow tests add their own
 * arrow, either attached to the map or run alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Prefs.h"
#include "game/RegisterGameTypes.h"
#include "game/construction/ConstructionModeTutorialArrowController.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/construction/FlyingNavigationController.h"
#include "game/construction/ScriptableLockCondition.h"
#include "game/construction/TileSectionActivationIndicator.h"
#include "game/control/GameManager.h"
#include "tests/game/construction/CityVehicle.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Input;
using engine::Vector3;
using game::TileSectionActivationIndicator;

/// The map view over an unlocked zone's pin and a locked zone's pin, seen by a camera looking straight
/// down at the vehicle, which may roam 50 units each way.
class FlyingNavigationTest : public testing_support::EngineTest {
protected:
    FlyingNavigationTest() {
        game::RegisterGameTypes();
        engine::PhysicsSettings::Apply();
        // Written before Pin() creates the zones. Both zones get the same lock level, so the flag
        // stored for index 0 is what lets Open Zone come up unlocked.
        engine::Prefs::SetInt("ConstructionNew_0", 2);
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 60, 0});
        // A quarter turn about x points the view straight down, so the ground plane fills the
        // screen and pins can be hit by touch.
        cameraObject->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        camera = cameraObject->AddComponent<engine::Camera>();
        construction_test::CityVehicle::Create();
        vehicle = engine::GameObject::Create("Vehicle");
        engine::GameObject* mapObject = engine::GameObject::Create("Map");
        map = mapObject->AddComponent<game::FlyingNavigationController>();
        map->playerVehicleObject = vehicle;
        // The second vector is the full size, so 100 gives a range of -50 to 50 on x and z.
        map->flyingBounds = engine::Bounds({0, 0, 0}, {100, 10, 100});
        unlockedPin = Pin("Open Zone", 0, {12, 0, 12});
        lockedPin = Pin("Locked Zone", 1, {-12, 0, -12});
        RunFrames(3);
    }

    // Makes a zone with its pin as a child and returns the pin. The zone stays inactive until
    // index, condition and pin are set, so it starts with all of them in place. Conditions are
    // added in the order of the calls: conditions[1] belongs to the locked pin, and
    // conditions.back() to the pin made last.
    TileSectionActivationIndicator* Pin(const char* name, int index, Vector3 at) {
        // Zones keep raw pointers to their conditions. Holding these by unique_ptr keeps the
        // addresses valid when the vector grows.
        conditions.push_back(std::make_unique<game::ScriptableLockCondition>());
        conditions.back()->ID = name;
        // The day reached is 0, so a level of 9 keeps the zone from being unlockable until a test
        // lowers it.
        conditions.back()->LevelOnCondition = 9;
        engine::GameObject* zoneObject = engine::GameObject::Create(name);
        zoneObject->SetActive(false);
        engine::GameObject* pinObject = engine::GameObject::Create("Pin");
        pinObject->GetTransform().SetParent(&zoneObject->GetTransform(), false);
        pinObject->GetTransform().SetPosition(at);
        // The touch has to hit a collider, so the pin gets a box of 4 units a side.
        pinObject->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 4});
        auto* pin = pinObject->AddComponent<TileSectionActivationIndicator>();
        auto* zone = zoneObject->AddComponent<game::ConstructionTileGroupManager>();
        zone->TileGroupIndex = index;
        zone->isTrashTile = false;
        zone->lockCondition = conditions.back().get();
        zone->tileSectionActivationIndicator = pin;
        zoneObject->SetActive(true);
        return pin;
    }

    // Uses the camera and pin as they stand at the call, so ask right before the touch.
    Vector3 ScreenOf(const TileSectionActivationIndicator* pin) const {
        return camera->WorldToScreenPoint(pin->GetTransform().Position());
    }

    /// A finger down at the point, moved by the offset in the next frame, held for the frames, lifted.
    void Touch(Vector3 at, Vector3 offset, int heldFrames) {
        // The finger is down for the press frame, the move frame and the held frames: 11 held
        // frames make 13 before the lift. The last frame lets the map handle the lift before the
        // test looks.
        Input::PressTouch(0, at.x, at.y);
        RunFrames(1);
        Input::MoveTouch(0, at.x + offset.x, at.y + offset.y);
        RunFrames(1);
        RunFrames(heldFrames);
        Input::ReleaseTouch(0);
        RunFrames(1);
    }

    std::vector<std::unique_ptr<game::ScriptableLockCondition>> conditions;
    engine::Camera* camera = nullptr;
    engine::GameObject* vehicle = nullptr;
    game::FlyingNavigationController* map = nullptr;
    TileSectionActivationIndicator* unlockedPin = nullptr;
    TileSectionActivationIndicator* lockedPin = nullptr;
};

TEST_F(FlyingNavigationTest, TapsSelectPinsAndHoldsAndMissesClearTheSelection) {
    ASSERT_TRUE(map->Active);
    EXPECT_FALSE(vehicle->ActiveSelf()) << "hidden on the map";
    // Tapped means the touched pin is selected, Kept that the earlier selection stays, Cleared
    // that nothing is selected.
    enum class After { Tapped, Kept, Cleared };
    struct Case {
        const char* name;
        bool onPin;
        Vector3 offset;
        int heldFrames;
        After after;
    };
    // The cases sit on the limit between tap and drag: 19 px still selects, 20 px already pans and
    // leaves the selection alone.
    const Case cases[] = {
        {"a tap", true, {0, 0, 0}, 0, After::Tapped},
        {"19 px is still a tap", true, {19, 0, 0}, 0, After::Tapped},
        {"20 px is a drag", true, {20, 0, 0}, 0, After::Kept},
        {"0.2 s is a hold", true, {0, 0, 0}, 11, After::Cleared},
        {"a press on nothing", false, {0, 0, 0}, 0, After::Cleared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the other pin makes the three outcomes distinct: a tap changes the
        // selection, a drag keeps it and a miss or hold empties it.
        map->SetCurrentSelection(lockedPin);
        Touch(c.onPin ? ScreenOf(unlockedPin) : Vector3{540, 300, 0}, c.offset, c.heldFrames);
        TileSectionActivationIndicator* expected = c.after == After::Tapped ? unlockedPin
                                                   : c.after == After::Kept ? lockedPin
                                                                            : nullptr;
        EXPECT_EQ(map->CurrentSelection(), expected);
        EXPECT_EQ(unlockedPin->IsSelected(), expected == unlockedPin);
        EXPECT_EQ(lockedPin->IsSelected(), expected == lockedPin);
    }
}

TEST_F(FlyingNavigationTest, DraggingPansAgainstTheFingerInsideTheBounds) {
    const Vector3 centre{540, 960, 0};
    Touch(centre, {100, 0, 0}, 0);
    const float moved = vehicle->GetTransform().Position().x;
    EXPECT_LT(moved, 0.0f) << "against the finger";
    // About -7.41 units for a drag of 100 px to the right.
    EXPECT_NEAR(moved, -0.1f * 100 * 100 / 135.0f, 0.01f);
    // At the rate measured above, 300 px is about 22 units, so 40 drags would run far past the
    // limit and must stop at -50 on both axes.
    for (int i = 0; i < 40; ++i) {
        Touch(centre, {300, 300, 0}, 0);
    }
    EXPECT_FLOAT_EQ(vehicle->GetTransform().Position().x, -50.0f);
    EXPECT_FLOAT_EQ(vehicle->GetTransform().Position().z, -50.0f);
    // Panning stays in the ground plane and leaves the height alone.
    EXPECT_FLOAT_EQ(vehicle->GetTransform().Position().y, 0.0f);
}

TEST_F(FlyingNavigationTest, FramesTheSelectionAndFliesToIt) {
    map->SetCurrentSelection(lockedPin);
    // Selecting starts a flight over several frames; by now the vehicle has to have arrived.
    RunFrames(120);
    EXPECT_NEAR(vehicle->GetTransform().Position().x, -12.0f, 0.01f);
    // The pin is at z = -12 and the vehicle stops 25 units before it, at -37, while x matches the
    // pin.
    EXPECT_NEAR(vehicle->GetTransform().Position().z, -37.0f, 0.01f) << "a locked zone is framed short";
    EXPECT_EQ(lockedPin->Manager()->CurrentState(),
              game::ConstructionTileGroupManager::TileGroupState::Selected);

    // Choosing another pin has to return the earlier zone from Selected to Locked.
    map->SetCurrentSelection(unlockedPin);
    EXPECT_EQ(lockedPin->Manager()->CurrentState(),
              game::ConstructionTileGroupManager::TileGroupState::Locked);
    // No frames run in between: the jump lands at once and on the pin itself at (12, 12), without
    // the distance kept for a locked zone. It also closes the map, shows the vehicle and empties
    // the selection.
    map->JumpToCurrentPositionAndActivate();
    EXPECT_FALSE(map->Active);
    EXPECT_TRUE(vehicle->ActiveSelf());
    EXPECT_EQ(map->CurrentSelection(), nullptr);
    EXPECT_FLOAT_EQ(vehicle->GetTransform().Position().x, 12.0f);
    EXPECT_FLOAT_EQ(vehicle->GetTransform().Position().z, 12.0f);
    map->JumpToCurrentPositionAndActivate(); // without a selection: nothing
    EXPECT_FALSE(map->Active);
}

TEST_F(FlyingNavigationTest, EnteringTheMapPointsItsArrowAtTheZoneToGoToNext) {
    engine::GameObject* arrowObject = engine::GameObject::Create("Arrow");
    auto* arrow = arrowObject->AddComponent<game::ConstructionModeTutorialArrowController>();
    map->tutorialArrow = arrow;
    auto* world = engine::GameObject::Create("World")->AddComponent<game::ConstructionWorldManager>();
    TileSectionActivationIndicator* farPin = Pin("Far Zone", 2, {40, 0, 40});
    // Refers to the condition Pin() has just added, so the far zone is unlockable from day 0.
    conditions.back()->LevelOnCondition = 0;
    world->AllTiles = {unlockedPin->Manager(), lockedPin->Manager(), farPin->Manager()};
    RunFrames(2);
    struct Case {
        const char* name;
        int nearLevel; // the near locked zone's required level (the day reached is 0)
        bool cleaning; // the far zone is being cleaned
        TileSectionActivationIndicator* target;
    };
    // From the origin the locked pin is about 17 units away and the far one about 57. With both
    // unlockable the near one wins; at level 9 it drops out, and a zone being cleaned goes before
    // either.
    const Case cases[] = {
        {"the nearest unlockable zone", 0, false, lockedPin},
        {"the only unlockable zone", 9, false, farPin},
        {"the zone being cleaned before a nearer unlockable one", 0, true, farPin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conditions[1]->LevelOnCondition = c.nearLevel;
        // Set in each round, so that no state is carried over from the round before.
        farPin->Manager()->SetState(c.cleaning
                                        ? game::ConstructionTileGroupManager::TileGroupState::PurchasedCleanUp
                                        : game::ConstructionTileGroupManager::TileGroupState::Locked,
                                    true);
        // The target is chosen in this call, without a frame in between. In the first round the
        // map is already active, and the call must still choose.
        map->SetActiveStatus(true);
        EXPECT_EQ(arrow->TileSectionActivationIndicatorTarget.Get(), c.target);
        EXPECT_TRUE(arrowObject->ActiveSelf());
        // Hiding for a while keeps the target, so the arrow can be shown again; after leaving the
        // map the target is gone and the same call shows nothing.
        map->SetArrowTempActiveStatus(false);
        EXPECT_FALSE(arrowObject->ActiveSelf());
        map->SetArrowTempActiveStatus(true);
        EXPECT_TRUE(arrowObject->ActiveSelf());
        map->SetActiveStatus(false);
        EXPECT_EQ(arrow->TileSectionActivationIndicatorTarget.Get(), nullptr) << "leaving clears it";
        EXPECT_FALSE(arrowObject->ActiveSelf());
        map->SetArrowTempActiveStatus(true);
        EXPECT_FALSE(arrowObject->ActiveSelf()) << "shown again only with a target";
    }
}

// Here the arrow runs without the map and takes its target directly. Both pins lie along +x from
// the vehicle, so the arrow must face (1, 0, 0) in both cases.
TEST_F(FlyingNavigationTest, TheMapsArrowKeepsNearTheVehicleAndDropsOntoAClosePin) {
    engine::GameObject* arrowObject = engine::GameObject::Create("Arrow");
    engine::GameObject* pointer = engine::GameObject::Create("Pointer");
    pointer->GetTransform().SetParent(&arrowObject->GetTransform(), false);
    auto* arrow = arrowObject->AddComponent<game::ConstructionModeTutorialArrowController>();
    arrow->pointTransform = &pointer->GetTransform();
    arrow->playerVehicleTransform = &vehicle->GetTransform();
    struct Case {
        const char* name;
        Vector3 pin;
        Vector3 arrow;   // where the arrow settles (the vehicle stays at the origin)
        Vector3 pointer; // where the pointer settles, in the world
    };
    // For the pin at 30 the arrow stops at 12 and the pointer stays with it. For the pin at 2 the
    // arrow stands halfway, at 1, and the pointer leaves it to hang 8.5 units above the pin.
    const Case cases[] = {
        {"a far pin: 12 units out toward it", {30, 0, 0}, {12, 0, 0}, {12, 0, 0}},
        {"a close pin: the pointer drops onto it", {2, 0, 0}, {1, 0, 0}, {2, 8.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lockedPin->GetTransform().SetPosition(c.pin);
        arrow->SetTarget(lockedPin);
        // Long enough for arrow and pointer to settle within the 0.01 tolerance, also when coming
        // from the previous case.
        RunFrames(300);
        EXPECT_NEAR(Vector3::Distance(arrowObject->GetTransform().Position(), c.arrow), 0.0f, 0.01f);
        EXPECT_NEAR(Vector3::Distance(pointer->GetTransform().Position(), c.pointer), 0.0f, 0.01f);
        EXPECT_NEAR(Vector3::Distance(arrowObject->GetTransform().Forward(), {1, 0, 0}), 0.0f, 0.01f);
    }
    arrow->SetTarget(nullptr);
    EXPECT_FALSE(arrowObject->ActiveSelf());
}

} // namespace
