/*
 * Plays the construction scene through the game's own screens: pins are selected on the map, a
 * locked zone is bought and cleaned, and the map is left and entered again. Open(level) comes
 * first in each test, since it writes the save, loads the scene and fills the world, map and
 * screens pointers that the other helpers use. From there a selected pin opens a canvas, the
 * canvas button changes the zone or starts the flight, and frames have to run before the outcome
 * of a flight, a scatter or a closing animation can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/construction/CleanableGroundPiece.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/construction/FlyingNavigationController.h"
#include "game/construction/ScriptableLockCondition.h"
#include "game/construction/TileSectionActivationIndicator.h"
#include "game/construction/VaccumTruckInteractionController.h"
#include "game/control/GameManager.h"
#include "game/gameplay/TrampleEnvironmentItem.h"
#include "game/ui/LargeNotificationCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"
#include "game/ui/canvas/MapFlyButtonController.h"
#include "game/ui/canvas/SimpleZoneEntranceCanvas.h"
#include "game/ui/canvas/ZoneLockedCanvas.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "tests/game/control/GameFixture.h"

namespace {

using ZoneState = game::ConstructionTileGroupManager::TileGroupState;

/// The construction scene as a save on the given day opens it: the map view over three zones, the first
/// one open (every zone of a fresh save starts locked).
class ZoneMapSceneTest : public game_fixtures::GameTest {
protected:
    /// Frames of the scene's start (the zones' and the map's delayed starts) and of a whole scatter.
    static constexpr int kStartFrames = 10;
    /// The share of its speed the truck cleans at, and the frames a zone's clean-up may take.
    static constexpr float kCleaningPace = 0.5f;
    // An upper bound on the driving loop. If the truck cannot get to the last pieces, the loop
    // ends here and the check that no trash is left fails, instead of the test hanging.
    static constexpr int kCleanFrames = 6000;
    /// Roughly the radius the truck turns on at full lock.
    static constexpr float kTurnRadius = 2.0f;

    // Has to run before Zone, the Open<T> check or any use of the pointers, which are null until
    // then. A failed ASSERT returns from this function alone, so the failure is recorded here
    // while the calling test body goes on.
    void Open(int level) {
        // The layers the game sets at start: the vehicle drives through ruins.
        engine::PhysicsSettings::Apply();
        // The day and the stored state are written before the load because the zones read them as
        // they start. The stored 2 makes zone 0 CleanedConstruction; zones 1 and 2 have nothing
        // stored and so come up Locked.
        game::GameManager::SetLevelOnCurrent(level);
        engine::Prefs::SetInt("ConstructionNew_0", 2);
        scenes.LoadScene("Building Zone - Iteration 2");
        RunFrames(kStartFrames);
        // Looked up after the load and the start frames, so that the pointers refer to the objects
        // of the scene just opened.
        world = game::ConstructionWorldManager::Instance();
        map = game::FlyingNavigationController::Instance();
        screens = game::UICanvasManager::Instance();
        ASSERT_NE(world, nullptr);
        ASSERT_NE(map, nullptr);
        ASSERT_NE(screens, nullptr);
        ASSERT_EQ(world->AllTiles.size(), 3u);
    }

    // The index is a position in AllTiles, from 0 to 2 once Open has checked the count. The zone
    // belongs to the scene, so the pointer is good only while the scene stays loaded.
    game::ConstructionTileGroupManager* Zone(int index) const { return world->AllTiles[index].Get(); }

    // Shares its name with the loader above; the explicit template argument picks this one. A
    // canvas that does not exist and one that is switched off both give false, so a test that
    // needs the canvas itself fetches it separately.
    template <typename T>
    bool Open() const {
        T* screen = screens->GetCanvasOfType<T>();
        return screen != nullptr && screen->GetGameObject().ActiveSelf();
    }

    /// The text a label shows, or "hidden".
    static std::string Shown(const engine::Ref<engine::Text>& label) {
        // The reference is tested first, so a pin without such a label also reads as "hidden"
        // instead of being dereferenced.
        return label && label->GetGameObject().ActiveSelf() ? label->GetText() : "hidden";
    }

    /// Trash of the zone still lying on it.
    static std::vector<game::CleanableGroundPiece*> Lying(game::ConstructionTileGroupManager& zone) {
        std::vector<game::CleanableGroundPiece*> lying;
        for (auto* piece : engine::Engine::Current()->FindObjectsOfType<game::CleanableGroundPiece>()) {
            // The search covers the whole scene, so the parent check keeps out the pieces of other
            // zones. The collider tells lying from taken: a piece the truck has touched has lost
            // its collider although its object still exists until it has finished its way.
            // Counting objects alone would keep the driving loop chasing pieces already picked up.
            if (piece->GetTransform().Parent() == &zone.GetTransform() &&
                piece->GetComponent<engine::Collider>() != nullptr) {
                lying.push_back(piece);
            }
        }
        return lying;
    }

    // Borrowed from the scene and filled by Open; the fixture neither creates nor destroys them.
    game::ConstructionWorldManager* world = nullptr;
    game::FlyingNavigationController* map = nullptr;
    game::UICanvasManager* screens = nullptr;
};

TEST_F(ZoneMapSceneTest, TheSceneOpensOnTheMapWithEachZonesPinAndRequirements) {
    Open(0);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
    EXPECT_TRUE(map->Active);
    ASSERT_TRUE(map->playerVehicleObject);
    EXPECT_FALSE(map->playerVehicleObject->ActiveSelf()) << "the vehicle is hidden on the map";
    auto* button = engine::Engine::Current()->FindObjectOfType<game::MapFlyButtonController>(true);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Name(), "MapFlyButton");
    EXPECT_FALSE(button->GetGameObject().ActiveSelf()) << "the map button hides while the map is on";

    struct Case {
        ZoneState state;
        bool lit;
        std::size_t hexTiles;
        std::string unlockZones;
        std::string reachDay;
    };
    // The rows follow the zone index. The day shown is one more than the level compared: zone 1
    // asks for Day 2 and can be bought once Open(1) has set level 1. Zone 0 is open through its
    // stored state alone, with no unlock counted, which is why zone 2 still reads 0/1. Sprite 0
    // marks a requirement not yet met.
    const Case cases[] = {
        {ZoneState::CleanedConstruction, true, 6, "hidden", "hidden"},
        {ZoneState::Locked, false, 4, "hidden", "Reach Day 2 <sprite=0>"},
        {ZoneState::Locked, false, 5, "Unlock Zones 0/1 <sprite=0>", "Reach Day 4 <sprite=0>"},
    };
    for (int z = 0; z < 3; ++z) {
        SCOPED_TRACE(z);
        game::ConstructionTileGroupManager* zone = Zone(z);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->CurrentState(), cases[z].state);
        ASSERT_EQ(zone->HexTiles().size(), cases[z].hexTiles);
        for (engine::GameObject* hex : zone->HexTiles()) {
            // A tile is recognised as dark by sharing the world's one OffMaterial object, so the
            // comparison is by identity. A lit tile may have any other material.
            const auto& materials = hex->GetComponent<engine::MeshRenderer>()->SharedMaterials();
            ASSERT_EQ(materials.size(), 1u);
            EXPECT_EQ(materials[0] == world->OffMaterial, !cases[z].lit) << hex->Name();
        }
        game::TileSectionActivationIndicator* pin = zone->Pin();
        ASSERT_NE(pin, nullptr);
        EXPECT_EQ(pin->Name(), "ZonePin " + std::to_string(z));
        EXPECT_EQ(pin->Manager(), zone);
        EXPECT_TRUE(pin->IsActive());
        EXPECT_EQ(Shown(pin->unlockZoneText), cases[z].unlockZones);
        EXPECT_EQ(Shown(pin->reachLevelText), cases[z].reachDay);
    }
    EXPECT_TRUE(Zone(1)->Pin()->HasUIDisplay()) << "the next zone to aim at shows its requirements";
    EXPECT_FALSE(Zone(2)->Pin()->HasUIDisplay());
}

TEST_F(ZoneMapSceneTest, ALockedZoneUnlocksFromItsScreenAndItsTrashIsCleanedToTheEnd) {
    Open(1);
    game::ConstructionTileGroupManager& zone = *Zone(1);
    // Level 1 satisfies this zone's day requirement. Selecting the pin is enough to open the
    // locked screen and to move the zone from Locked to Selected, the preview state, before
    // anything is bought.
    map->SetCurrentSelection(zone.Pin());
    ASSERT_TRUE(Open<game::ZoneLockedCanvas>());
    auto* locked = screens->GetCanvasOfType<game::ZoneLockedCanvas>();
    EXPECT_EQ(locked->LockCondition(), zone.LockCondition());
    EXPECT_EQ(zone.CurrentState(), ZoneState::Selected);
    ASSERT_TRUE(locked->Purchaseable());
    auto* button = engine::Engine::Current()->FindObjectOfType<game::MapFlyButtonController>(true);
    ASSERT_TRUE(button->indicatorButton);
    EXPECT_TRUE(button->indicatorButton->ActiveSelf()) << "the badge marks a zone that can be unlocked";

    locked->OnBuyButtonPressed();
    // Thirty frames in all, enough for both the scatter and the flight to the zone to finish; the
    // checks below depend on both.
    RunFrames(kStartFrames + 20);
    EXPECT_EQ(zone.CurrentState(), ZoneState::PurchasedCleanUp);
    EXPECT_EQ(game::ConstructionTileGroupManager::CurrentCleanUpTile(), &zone);
    EXPECT_FALSE(map->Active) << "unlocking the selected zone flies there";
    EXPECT_TRUE(map->playerVehicleObject->ActiveSelf());
    EXPECT_FALSE(button->indicatorButton->ActiveSelf());
    EXPECT_EQ(zone.TrashLeft(), game::ConstructionTileGroupManager::kTrashPieces);
    // The pieces are drawn as one mesh named after their zone.
    engine::SkinnedMeshRenderer* combined = zone.CombinedTrash();
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->SharedMesh()->Name(), zone.Name());
    EXPECT_TRUE(combined->UpdateWhenOffscreen());
    // The combined mesh draws the pieces while they lie, so each one's own renderer must be off or
    // it would be drawn twice. The end of the test checks the reverse for pieces that were taken.
    const std::vector<game::CleanableGroundPiece*> scattered = Lying(zone);
    for (game::CleanableGroundPiece* piece : scattered) {
        ASSERT_FALSE(piece->GetComponent<engine::MeshRenderer>()->Enabled()) << piece->Name();
    }
    auto* tasks = screens->GetCanvasOfType<game::WorldTaskCanvas>();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->BarStatus(), game::WorldTaskCanvas::TaskBarStatus::CleanUp);

    // Back on the map, another locked zone's screen flies to the zone being cleaned instead of unlocking.
    button->OnButtonPressed();
    map->SetCurrentSelection(Zone(2)->Pin());
    ASSERT_TRUE(Open<game::ZoneLockedCanvas>());
    // The locked screen has two layouts and swaps them while some zone is being cleaned. The same
    // buy button then flies to that zone, so zone 2 must stay Locked and the vehicle must arrive
    // at the x of zone 1's pin.
    ASSERT_TRUE(locked->cleanUpParentObject);
    EXPECT_TRUE(locked->cleanUpParentObject->ActiveSelf());
    EXPECT_FALSE(locked->regularParent->ActiveSelf());
    locked->OnBuyButtonPressed();
    RunFrames(30);
    EXPECT_FALSE(map->Active);
    EXPECT_EQ(Zone(2)->CurrentState(), ZoneState::Locked);
    EXPECT_FLOAT_EQ(map->playerVehicleObject->GetTransform().Position().x,
                    zone.Pin()->GetTransform().Position().x);

    // Pieces lie on the zone's tiles: within a ring of tiles 6 apart, each 3.5 from centre to corner.
    const engine::Vector3 centre = zone.GetTransform().Position();
    for (game::CleanableGroundPiece* piece : Lying(zone)) {
        const engine::Vector3 at = piece->GetTransform().Position();
        // Heights are set to zero on both sides so that just the distance along the ground counts.
        // The limit is 6 to the neighbouring tile's centre plus 3.5 to its corner, 9.5 in all.
        ASSERT_LT(engine::Vector3::Distance({at.x, 0, at.z}, {centre.x, 0, centre.z}), 9.5f) << piece->Name();
    }
    // The player drives the truck at the nearest piece still lying until the zone is clean.
    auto* truck = engine::Engine::Current()->FindObjectOfType<game::VaccumTruckInteractionController>();
    ASSERT_NE(truck, nullptr);
    game::PlayerVehicleMovementController* movement = game::PlayerController::CurrentMovement();
    ASSERT_EQ(movement, truck->GetComponent<game::PlayerVehicleMovementController>())
        << "the truck is the player";
    int frames = 0;
    // The list is gathered anew after each frame, because a frame may take several pieces and
    // pointers from an earlier list may no longer be lying trash. The loop condition also
    // guarantees that the list is not empty when the nearest piece is picked and dereferenced.
    for (std::vector<game::CleanableGroundPiece*> lying = Lying(zone);
         !lying.empty() && frames < kCleanFrames; lying = Lying(zone), ++frames) {
        const engine::Vector3 at = truck->GetTransform().Position();
        const auto nearest = std::min_element(lying.begin(), lying.end(), [&](auto* a, auto* b) {
            return engine::Vector3::Distance(a->GetTransform().Position(), at) <
                   engine::Vector3::Distance(b->GetTransform().Position(), at);
        });
        // The joystick steers on the ground's plane. A piece inside the truck's turning circle cannot be
        // reached by turning: the driver goes straight on until it is out of it.
        const engine::Transform& body = truck->GetTransform();
        const engine::Vector3 target = (*nearest)->GetTransform().Position();
        // The truck's two turning circles have their centres 2 to its right and 2 to its left. A
        // piece 1 to the right is 1 from the right centre and 3 from the left; the smaller value,
        // 1, is below 2, so the truck drives straight on. A piece 5 ahead is about 5.4 from both
        // centres, so the truck steers at it.
        const float fromCentre = std::min(engine::Vector3::Distance(target, at + body.Right() * kTurnRadius),
                                          engine::Vector3::Distance(target, at - body.Right() * kTurnRadius));
        engine::Vector3 heading = fromCentre < kTurnRadius ? body.Forward() : target - at;
        heading.y = 0.0f;
        movement->ChangeHeading(heading, kCleaningPace);
        RunFrames(1);
    }
    // A pace of zero stops the truck, so that it does not drive on during the frames still to
    // come.
    movement->ChangeHeading(truck->GetTransform().Forward(), 0.0f);
    EXPECT_EQ(zone.TrashLeft(), 0);
    RunFrames(1);
    EXPECT_EQ(zone.CombinedTrash(), nullptr) << "once all is taken, pieces on their way draw themselves";
    EXPECT_EQ(zone.GetComponentInChildren<engine::SkinnedMeshRenderer>(true), nullptr);
    // The zone counts as clean once the last piece is taken, not once it has arrived. Pieces still
    // travelling have no collider, and as the combined mesh is gone they must have their own
    // renderers on again to be seen.
    int onTheirWay = 0;
    for (auto* piece : engine::Engine::Current()->FindObjectsOfType<game::CleanableGroundPiece>()) {
        if (piece->GetComponent<engine::Collider>() == nullptr) {
            ++onTheirWay;
            EXPECT_TRUE(piece->GetComponent<engine::MeshRenderer>()->Enabled()) << piece->Name();
        }
    }
    EXPECT_GT(onTheirWay, 0);
    EXPECT_GT(frames, 1) << "the truck takes what it touches, not the whole zone at once";
    EXPECT_FLOAT_EQ(zone.CurrentProgress(), 1.0f);
    EXPECT_EQ(zone.CurrentState(), ZoneState::CleanedConstruction);
    EXPECT_EQ(game::ConstructionTileGroupManager::CurrentCleanUpTile(), nullptr);
    EXPECT_TRUE(Open<game::LargeNotificationCanvas>());
    EXPECT_EQ(tasks->BarStatus(), game::WorldTaskCanvas::TaskBarStatus::Regular);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

TEST_F(ZoneMapSceneTest, TheMapFliesToAnOpenZoneReleasesTrampledPropsAndComesBackByItsButton) {
    Open(0);
    engine::GameObject* prop = engine::GameObject::Create("Prop");
    engine::GameObject* graphic = engine::GameObject::Create("Graphic");
    graphic->GetTransform().SetParent(&prop->GetTransform(), false);
    auto* plant = prop->AddComponent<game::TrampleEnvironmentItem>();
    plant->trampleItemGFX = &graphic->GetTransform();
    // The vehicle is hidden while the map is on, so the touch is handed over by a direct call,
    // without a physics step. The collider is added to the vehicle itself, so the plant takes the
    // vehicle as what holds it down.
    plant->OnTriggerEnter(*map->playerVehicleObject->AddComponent<engine::BoxCollider>());
    ASSERT_TRUE(plant->IsTrampled());

    game::TileSectionActivationIndicator* pin = Zone(0)->Pin();
    map->SetCurrentSelection(pin);
    ASSERT_TRUE(Open<game::SimpleZoneEntranceCanvas>());
    // An open zone offers the entrance screen where a locked one offers the buying screen; its
    // button starts the flight, and the frames after it let the vehicle arrive.
    screens->GetCanvasOfType<game::SimpleZoneEntranceCanvas>()->OnButtonPressed();
    RunFrames(30);
    EXPECT_FALSE(map->Active);
    EXPECT_FALSE(Open<game::SimpleZoneEntranceCanvas>());
    const engine::Vector3 at = map->playerVehicleObject->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, pin->GetTransform().Position().x);
    EXPECT_FLOAT_EQ(at.z, pin->GetTransform().Position().z);
    EXPECT_FALSE(plant->IsTrampled()) << "leaving the map releases what the vehicle held down";
    EXPECT_TRUE(plant->IsRotating());

    auto* button = engine::Engine::Current()->FindObjectOfType<game::MapFlyButtonController>(true);
    ASSERT_TRUE(button->GetGameObject().ActiveSelf());
    // No frame runs between this press and the checks below: the map, the button, the vehicle and
    // the pin all have to switch within the call.
    button->OnButtonPressed();
    EXPECT_TRUE(map->Active);
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    EXPECT_FALSE(map->playerVehicleObject->ActiveSelf());
    EXPECT_TRUE(pin->IsActive());
}

} // namespace

TEST_F(ZoneMapSceneTest, AZoneScreenOpenedAndClosedInOneFrameIsGoneAfterwards) {
    Open(0);
    // The map flies off as the unlock opens the entrance screen: both in one frame. Before, the screen has
    // been shown and closed once, so its animator rests in its exit clip.
    for (bool sameFrame : {false, true}) {
        SCOPED_TRACE(sameFrame ? "closed in the frame it opened" : "shown a while");
        screens->ActivateCanvas<game::SimpleZoneEntranceCanvas>();
        if (!sameFrame) {
            RunFrames(kStartFrames);
            ASSERT_TRUE(Open<game::SimpleZoneEntranceCanvas>());
        }
        screens->DeactivateCanvas<game::SimpleZoneEntranceCanvas>();
        // Sixty frames give the closing animation time to end; the canvas is expected to be
        // switched off by then in both rounds.
        RunFrames(kStartFrames * 6);
        EXPECT_FALSE(Open<game::SimpleZoneEntranceCanvas>()) << "no empty screen is left over the city";
    }
}
