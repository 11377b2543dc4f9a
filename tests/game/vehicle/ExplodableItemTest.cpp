/*
 * Tests props that wear down, explode, pay out and damage what stands near them. Wear comes from a
 * direct health change or from the vehicle pushing, while an explosion can also be set off by the
 * wrecking ball, by a neighbouring prop or by a direct call. The fixture replaces the game screens
 * with a recorder of payouts and counts claims on the props it makes, so a test can tell one
 * explosion from two. Tests hold props through references that turn false once the prop is
 * destroyed, which is how they see it go.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/ExplodableItem.h"
#include "game/gameplay/MeshLoadContainer.h"
#include "game/gameplay/StructureColliderCube.h"
#include "tests/game/control/RecordingGameScreens.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {
namespace {

using game::ExplodableItem;

/// Where the prop stands: ahead of the vehicle, which faces +z.
constexpr float kPropDistance = 4.0f;
constexpr float kFrame = 1.0f / 60.0f;

class ExplodableItemTest : public VehicleTest {
protected:
    ExplodableItemTest() {
        game::StructureColliderCube::ResetProcessState();
        // Becomes the current screens before a test makes a prop, so the payouts of explosions are
        // recorded here.
        screens = engine::GameObject::Create("Screens")->AddComponent<game_fixtures::RecordingGameScreens>();
        game::IGameScreens::SetCurrent(screens);
    }

    ExplodableItem* Prop(const char* name, engine::Vector3 position) {
        auto* original = engine::Assets::Load<engine::Template>(std::string("templates/explosives/") + name);
        engine::GameObject* made = engine::Instantiate(*original, position, engine::Quaternion::Identity());
        ExplodableItem* item = made->GetComponent<ExplodableItem>();
        // The counter is shared by all props made through this helper, so a chain of two
        // explosions reads as 2.
        item->OnClaimed.Add(item, [this](game::ILoadableItem*) { ++claims; });
        return item;
    }

    game_fixtures::RecordingGameScreens* screens = nullptr;
    int claims = 0;
};

TEST_F(ExplodableItemTest, APropHalfWornAndLeftAloneExplodesFiveSecondsLater) {
    engine::Ref<ExplodableItem> prop(Prop("ExplodableBarrel", {10, 0, 10}));
    RunFrames(1);
    // Just past half worn: it burns on at 0.1 a second, so 4.9 s more.
    prop->IncrementHealth(-0.51f);
    // Health is 0.49 after the hit and loses 0.48 in 4.8 s, about 288 frames, which leaves 0.01.
    // The next 0.2 s covers the remaining 0.1 s of burning with some margin.
    RunFrames(static_cast<int>(4.8f / kFrame));
    ASSERT_TRUE(prop);
    EXPECT_NEAR(prop->Health01(), 0.01f, 0.01f);
    RunFrames(static_cast<int>(0.2f / kFrame));
    EXPECT_FALSE(prop);
    EXPECT_EQ(claims, 1);
    ASSERT_EQ(screens->payouts.size(), 1u);
    EXPECT_FLOAT_EQ(screens->payouts[0].amount, ExplodableItem::kExplosionPayout);
    EXPECT_EQ(screens->payouts[0].source, "Explosion");
}

TEST_F(ExplodableItemTest, PushingWearsTheProp_ItExplodesWakesAndBreaksTheHouseBehindItAndPaysOnce) {
    engine::GameObject::Create("Mesh Loads")->AddComponent<game::MeshLoadContainer>();
    auto* house =
        engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/Structure_House"),
                            engine::Vector3(0, 0, kPropDistance + 2.0f), engine::Quaternion::Identity())
            ->GetComponent<game::DestructableStructureController>();
    engine::Ref<ExplodableItem> prop(Prop("ExplodableBarrel", {0, 0, kPropDistance}));
    RunFrames(3);
    const int cubes = house->CurrentColliders();

    Drag(0, kRadius);
    // Also stops if the prop is gone, so that its health is not read through an empty reference.
    // The assertion after it then requires that the first contact wore the prop without destroying
    // it.
    ASSERT_TRUE(RunUntil([&] { return !prop || prop->Health01() < 1.0f; }, 120));
    ASSERT_TRUE(prop);
    // Worn while the vehicle keeps pushing, slowed to 0.3 of its speed meanwhile.
    EXPECT_LT(movement->CurrentMovementSpeed, movement->MovementSpeed * 0.5f);
    ASSERT_TRUE(RunUntil([&] { return !prop; }, 60));
    Release();
    RunFrames(3);
    EXPECT_LT(house->CurrentColliders(), cubes);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(screens->payouts.size(), 1u);
}

TEST_F(ExplodableItemTest, TwoPropsInEachOthersVolumeExplodeInAChainAndWakeTheStructuresNearby) {
    engine::GameObject::Create("Mesh Loads")->AddComponent<game::MeshLoadContainer>();
    auto* original = engine::Assets::Load<engine::Template>("templates/Structure_House");
    // One house is 6 units from the first prop and the other is 60 units away to the side, so
    // waking the near one must not come from waking every structure.
    auto* near = engine::Instantiate(*original, engine::Vector3(30, 0, 31), engine::Quaternion::Identity())
                     ->GetComponent<game::DestructableStructureController>();
    auto* far = engine::Instantiate(*original, engine::Vector3(-30, 0, 31), engine::Quaternion::Identity())
                    ->GetComponent<game::DestructableStructureController>();
    engine::Ref<ExplodableItem> first(Prop("ExplodableBarrel", {30, 0, 25}));
    engine::Ref<ExplodableItem> second(Prop("ExplodableBarrel", {31.5f, 0, 25}));
    RunFrames(3);
    ASSERT_FALSE(near->IsActive());
    first->Explode();
    // The second call on the same prop must do nothing: two props give two claims and two payouts,
    // where a repeat would make three.
    first->Explode();
    RunFrames(3);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(claims, 2);
    EXPECT_EQ(screens->payouts.size(), 2u);
    EXPECT_TRUE(near->IsActive());
    EXPECT_FALSE(far->IsActive());
}

TEST_F(ExplodableItemTest, OnlyThePlayersVehicleWearsOrSetsOffAProp) {
    struct Case {
        const char* name;
        bool wreckingBall;
    };
    for (const Case& c :
         {Case{"chunk falls on a prop", false}, Case{"chunk falls while the wrecking ball runs", true}}) {
        SCOPED_TRACE(c.name);
        if (c.wreckingBall) {
            player->ActivateWreckingBall();
            RunFrames(1);
            ASSERT_TRUE(player->CurrentWreckingBallStatus());
        }
        engine::Ref<ExplodableItem> prop(Prop("ExplodableCrate", {20, 0, 20}));
        engine::GameObject* chunk = engine::GameObject::Create("Falling chunk");
        chunk->SetLayer(9);
        // Dropped from 3 units up, right above the prop. Under normal gravity the fall takes about
        // 0.8 s, so 90 frames cover the impact and some time at rest on it.
        chunk->GetTransform().SetPosition({20, 3, 20});
        chunk->AddComponent<engine::Rigidbody>();
        chunk->AddComponent<engine::BoxCollider>();
        RunFrames(90);
        ASSERT_TRUE(prop);
        EXPECT_FLOAT_EQ(prop->Health01(), 1.0f);
        // Both objects are removed and a frame is run before the next case, which uses the same
        // spot. Removing a prop this way must not count as a claim either, as the final check
        // shows.
        engine::Object::Destroy(&prop->GetGameObject());
        engine::Object::Destroy(chunk);
        RunFrames(1);
    }
    EXPECT_EQ(claims, 0);
}

TEST_F(ExplodableItemTest, TheWreckingBallSetsAPropOffAtTheFirstTouch) {
    player->ActivateWreckingBall();
    RunFrames(1);
    engine::Ref<ExplodableItem> prop(Prop("ExplodableCrate", {0, 0, kPropDistance}));
    RunFrames(1);
    Drag(0, kRadius);
    // The vehicle drives at the prop with the ball already running; the test waits for the prop to
    // vanish and expects a single claim.
    ASSERT_TRUE(RunUntil([&] { return !prop; }, 120));
    EXPECT_EQ(claims, 1);
}

TEST_F(ExplodableItemTest, APropClaimedBeforeGoesAtLoadWithoutEffects) {
    engine::Ref<ExplodableItem> prop(Prop("ExplodableBarrel", {10, 0, 10}));
    // Stands for loading a save in which the prop is already gone. It must disappear without a
    // claim or a payout, or each load would reward the player again.
    prop->OnLoadRemoveItem();
    RunFrames(2);
    EXPECT_FALSE(prop);
    EXPECT_EQ(claims, 0);
    EXPECT_TRUE(screens->payouts.empty());
}

} // namespace
} // namespace vehicle_fixtures
