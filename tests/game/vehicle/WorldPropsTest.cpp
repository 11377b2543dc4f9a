/*
 * Checks props that react to the vehicle or dress the level: plants that bend and spring back, a
 * movement blocker, a conveyor item, a building's upgrade animation and small display helpers. The
 * tests build a prop from a template or by hand, drive the vehicle or another object against it,
 * and read its state after a set number of frames. Sixty frames make one second, and the frame
 * counts and distances are worked out from that. Where a prop should destroy itself, a Ref is kept
 * to see it go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/spline/Spline.h"
#include "game/gameplay/BuildingUpgradeAnimationController.h"
#include "game/gameplay/ConveyerItem.h"
#include "game/gameplay/GrassSpotActivator.h"
#include "game/gameplay/OnEnableMovementBlocker.h"
#include "game/gameplay/OnOffGameObjectDecider.h"
#include "game/gameplay/ScaleTargetObject.h"
#include "game/gameplay/TrampleEnvironmentItem.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {
namespace {

using engine::Vector3;

class WorldPropsTest : public VehicleTest {
protected:
    game::TrampleEnvironmentItem* Plant(Vector3 at) {
        engine::GameObject* made =
            engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/TramplePlant"));
        made->GetTransform().SetPosition(at);
        return made->GetComponent<game::TrampleEnvironmentItem>();
    }
    /// Which way the plant's graphic points.
    static Vector3 Up(const game::TrampleEnvironmentItem& plant) { return plant.trampleItemGFX->Up(); }
};

// The plant stands 10 units ahead of a vehicle that starts at the origin facing +z. The waits
// carry frame limits, 300 being five seconds, so a plant that never reacts fails the test instead
// of hanging it.
TEST_F(WorldPropsTest, TheVehicleTramplesAPlantThatSpringsBackWithAWobble) {
    game::TrampleEnvironmentItem* plant = Plant({0, 0, 10});
    movement->ChangeHeading(Vector3::Forward(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return plant->IsTrampled(); }, 300));
    RunFrames(20);
    // Up has length 1, so a z above 0.5 means that the plant leans more than 30 degrees from
    // upright.
    EXPECT_GT(Up(*plant).z, 0.5f); // lying away from the vehicle, which comes from -z
    ASSERT_TRUE(RunUntil([&] { return !plant->IsTrampled() && plant->IsRotating(); }, 600));
    Release();
    movement->ChangeHeading(Vector3::Forward(), 0.0f);
    RunUntil([&] { return player->GetTransform().Position().z > 25.0f; }, 1);
    // Released: it swings past upright before it settles.
    float lowest = 1.0f;
    RunUntil(
        [&] {
            lowest = std::min(lowest, plant->CurrentValue());
            return !plant->IsRotating() || plant->IsTrampled();
        },
        600);
    // Below -0.5, the first swing past upright still has more than half the size of the bend.
    EXPECT_LT(lowest, -0.5f);
}

TEST_F(WorldPropsTest, APlantPressedAgainWhileSpringingBackBendsFromWhereItIsAndRestartsTheSpring) {
    game::TrampleEnvironmentItem* plant = Plant({20, 0, 20});
    // The plant's trigger spans x 19.4 to 20.6; the foot is 1 wide.
    engine::GameObject* foot = Box("Foot", {18, 0.5f, 20}, {1, 1, 1}, 0);
    // Kinematic, so gravity and contacts do not move the foot and its place is the one the test
    // sets.
    foot->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    // Walks the foot to a point at 6 units a second, then waits some frames.
    const auto step = [&](Vector3 to, int frames) {
        engine::Transform& t = foot->GetTransform();
        // 0.1 a frame at 60 frames a second gives the 6 units. MoveTowards stops exactly on the
        // target, so the distance does reach 0 and the loop ends.
        while (Vector3::Distance(t.Position(), to) > 0.0f) {
            t.SetPosition(Vector3::MoveTowards(t.Position(), to, 0.1f));
            RunFrames(1);
        }
        RunFrames(frames);
    };
    RunFrames(2);
    step({19, 0.5f, 20}, 30);
    ASSERT_TRUE(plant->IsTrampled());
    EXPECT_GT(Up(*plant).x, 0.5f); // away from the foot, which came from -x
    // The foot leaves the trigger at about x 21.1, so the plant has been springing for the rest of
    // the walk and the 30 frames after it.
    step({22, 0.5f, 20}, 30);
    ASSERT_TRUE(plant->IsRotating());
    EXPECT_LT(plant->CurrentValue(), 1.0f);
    // Walk back in: the frame it is pressed again it bends on from its pose then, without a jump.
    Vector3 before = Up(*plant);
    // The pose is stored before each step, so when the loop ends it holds the one from just before
    // the press. The limit at x 19 ends the loop if the plant never notices the foot.
    while (!plant->IsTrampled() && foot->GetTransform().Position().x > 19.0f) {
        before = Up(*plant);
        foot->GetTransform().SetPosition(foot->GetTransform().Position() + Vector3{-0.1f, 0, 0});
        RunFrames(1);
    }
    ASSERT_TRUE(plant->IsTrampled());
    EXPECT_FALSE(plant->IsRotating());
    // A dot product above 0.8 means that the two directions are less than 37 degrees apart.
    EXPECT_GT(Vector3::Dot(Up(*plant), before), 0.8f); // one frame of bending, not a snap
    // No extra frames follow the walk, so the value is read early in the new spring. Near 1 shows
    // that it started over and did not go on from where the earlier one was broken off.
    step({22, 0.5f, 20}, 0);
    EXPECT_TRUE(plant->IsRotating());
    EXPECT_NEAR(plant->CurrentValue(), 1.0f, 0.05f);
}

// The blocker is added to an inactive object, so it takes effect when the object is shown. The
// shown case comes first and the hidden one second, which also proves that hiding it lets the
// vehicle go again.
TEST_F(WorldPropsTest, AShownBlockerHoldsTheVehicle) {
    engine::GameObject* hold = engine::GameObject::Create("Hold");
    hold->SetActive(false);
    hold->AddComponent<game::OnEnableMovementBlocker>();
    struct Case {
        bool shown;
        bool moves;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        hold->SetActive(c.shown);
        EXPECT_EQ(movement->IsStopped(), c.shown);
        const float before = player->GetTransform().Position().z;
        movement->ChangeHeading(Vector3::Forward(), 1.0f);
        RunFrames(30);
        // The heading is dropped to zero strength so that the drive does not carry over into the
        // next case.
        movement->ChangeHeading(Vector3::Forward(), 0.0f);
        // The start is read anew in each case, and half a unit separates a held vehicle from a
        // moving one.
        EXPECT_EQ(player->GetTransform().Position().z > before + 0.5f, c.moves);
    }
}

TEST_F(WorldPropsTest, AConveyorItemGrowsInRidesItsPathOnceInAboutThreeSecondsAndGoes) {
    auto* path = engine::GameObject::Create("Path")->AddComponent<engine::Spline>();
    // The path is 10 units long and runs along x, so the item's x shows directly how much of it
    // has been travelled.
    path->SetPoints({{0, 0, 40}, {10, 0, 40}});
    engine::GameObject* made =
        engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/ConveyorItem"));
    // Turns false once the item is destroyed, which the plain pointer cannot tell.
    engine::Ref<engine::GameObject> item(made);
    made->GetComponent<game::ConveyerItem>()->BeginTravel(path);
    EXPECT_EQ(made->GetTransform().LocalScale(), Vector3::Zero());
    RunFrames(60); // one second
    EXPECT_NEAR(made->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // The speed is a share of the path per second, so after one second the item has covered 10
    // times that share.
    EXPECT_NEAR(made->GetTransform().Position().x, 10.0f * game::ConveyerItem::kTravelSpeed, 0.2f);
    // The item must still be there after 170 frames (2.83 seconds) and gone after 185 (3.08
    // seconds).
    RunFrames(110);
    EXPECT_TRUE(item);
    RunFrames(15);
    EXPECT_FALSE(item);
}

TEST_F(WorldPropsTest, ABuildingPlaysItsUpgradeAnimationOnEachLevelChangeOfItsUpgrades) {
    game::ScriptableUpgrade first;
    game::ScriptableUpgrade second;
    engine::GameObject* building = engine::GameObject::Create("Building");
    auto* anim = building->AddComponent<engine::Animator>();
    // The trigger leads from Idle to Rise, and Rise returns to Idle when it has played through. At
    // 0.1 seconds it lasts 6 frames, so the 20 frames waited below are enough.
    anim->SetController(engine::AnimatorController::Parse(R"({
      "parameters": [{"name": "Upgrade", "type": "trigger"}],
      "layers": [{"name": "Base", "defaultState": "Idle",
        "states": [{"name": "Idle", "loop": true}, {"name": "Rise", "length": 0.1}],
        "transitions": [{"from": "Idle", "to": "Rise", "conditions": [{"parameter": "Upgrade", "mode": "if"}]},
                        {"from": "Rise", "to": "Idle", "exitTime": 1.0}]}]})",
                                                          "Building"));
    auto* controller = building->AddComponent<game::BuildingUpgradeAnimationController>();
    controller->anim = anim;
    controller->allUpgrades = {&first, &second};
    RunFrames(1);
    for (game::ScriptableUpgrade* upgrade : {&first, &second}) {
        // Clearing the level serves as the level change that the controller listens for.
        upgrade->ClearLevel();
        RunFrames(1);
        EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Rise"));
        RunFrames(20);
        EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    }
    // The upgrades outlive the building, so its controller must take its listeners off them when
    // it is destroyed. Otherwise a later level change would call into an object that is gone.
    engine::Object::DestroyImmediate(building);
    EXPECT_EQ(first.OnLevelChanged.Count(), 0u);
    EXPECT_EQ(second.OnLevelChanged.Count(), 0u);
}

TEST_F(WorldPropsTest, PresentationHelpers) {
    // A stretcher twice as far from its target is twice its size, and faces it.
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform().SetPosition({0, 0, 30});
    engine::GameObject* stretcher = engine::GameObject::Create("Stretcher");
    stretcher->GetTransform().SetPosition({0, 0, 20});
    stretcher->GetTransform().SetLocalScale({1, 2, 1});
    auto* scale = stretcher->AddComponent<game::ScaleTargetObject>();
    scale->targetTransform = &target->GetTransform();
    // Awake is called by hand once the target is set, so the distance of 10 and the scale (1, 2,
    // 1) are what later stretching is measured from.
    scale->Awake();
    // Now 20 away along +x: the scale doubles to 2 and 4, and the stretcher's forward turns from
    // +z to +x.
    target->GetTransform().SetPosition({20, 0, 20});
    RunFrames(1);
    EXPECT_NEAR(stretcher->GetTransform().LocalScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(stretcher->GetTransform().LocalScale().y, 4.0f, 1e-4f);
    EXPECT_NEAR(stretcher->GetTransform().Forward().x, 1.0f, 1e-4f);

    // The on-off switch mirrors its tracked object's own flag, and only when it is switched on.
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* tracked = engine::GameObject::Create("Tracked");
    tracked->GetTransform().SetParent(&parent->GetTransform());
    engine::GameObject* follower = engine::GameObject::Create("Follower");
    parent->SetActive(false);
    engine::GameObject* deciderObject = engine::GameObject::Create("Decider");
    deciderObject->SetActive(false);
    auto* decider = deciderObject->AddComponent<game::OnOffGameObjectDecider>();
    decider->allObjectsToTrack.push_back({tracked, follower});
    // The follower is hidden first, so finding it shown afterwards proves that the switch did it.
    follower->SetActive(false);
    deciderObject->SetActive(true);
    EXPECT_TRUE(follower->ActiveSelf()); // its own flag is on, though its parent is off
    tracked->SetActive(false);
    EXPECT_TRUE(follower->ActiveSelf());
    // Switching the decider off and on makes it read the flag again. The change above went
    // unnoticed while it stayed on.
    deciderObject->SetActive(false);
    deciderObject->SetActive(true);
    EXPECT_FALSE(follower->ActiveSelf());

    // The grass picker shows exactly one variant and paints them all, hidden ones included.
    engine::GameObject* spot = engine::GameObject::Create("Spot");
    auto* grass = spot->AddComponent<game::GrassSpotActivator>();
    std::vector<engine::MeshRenderer*> renderers;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* variant = engine::GameObject::Create("Variant");
        variant->GetTransform().SetParent(&spot->GetTransform());
        renderers.push_back(variant->AddComponent<engine::MeshRenderer>());
    }
    // The pick is random, so it is repeated. A variant left showing from an earlier round would
    // raise the count to 2.
    for (int round = 0; round < 10; ++round) {
        grass->ActivateRandom();
        EXPECT_EQ(std::count_if(renderers.begin(), renderers.end(),
                                [](engine::MeshRenderer* r) { return r->GetGameObject().ActiveSelf(); }),
                  1);
    }
    auto paint = std::make_shared<engine::Material>("Standard");
    grass->SetMaterials(paint);
    for (engine::MeshRenderer* renderer : renderers) {
        // Pointers are compared: the renderers must share the one material, not hold copies of it.
        EXPECT_EQ(renderer->SharedMaterial(), paint);
    }
}

} // namespace
} // namespace vehicle_fixtures
