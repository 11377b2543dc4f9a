/*
 * Exercises the walking zombie from its first decision to its end on the vehicle fixture's flat
 * level. A zombie starts as an agent on the navigation mesh, and a hit turns it into a ragdoll
 * hanging under a separate collectable body, which the vehicle can then load as cargo. The fixture
 * seeds the random generator and builds the mesh before a test body runs, so zombies must be
 * created after that. Tests advance the engine frame by frame and read the state between frames,
 * usually letting one frame pass before they touch a zombie's body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "game/gameplay/CollectableZombie.h"
#include "game/gameplay/RubblePile.h"
#include "game/gameplay/WalkingZombie.h"
#include "game/vehicle/PlayerResourceController.h"
#include "game/vehicle/VechicleGraphicsController.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {
namespace {

using engine::Vector3;

// Distance on the ground plane: both heights are set to zero, so a zombie standing slightly above
// its destination does not count as further away.
float Flat(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

/// Zombies from the game's template on the fixture's flat level, its navigation mesh built.
class ZombieTest : public VehicleTest {
protected:
    // The fixed seed makes the random destinations repeat from run to run. The mesh is built
    // before any zombie exists, so an agent finds it from its first frame.
    ZombieTest() {
        engine::Random::InitState(39);
        BuildMesh();
    }

    void BuildMesh() { ASSERT_TRUE(engine::NavMesh::BuildFromScene(engine->ActiveScene())); }

    // Makes one zombie from the template and moves it to the given point before a frame runs, so
    // its first update already sees that place. The returned pointer is plain and must not be used
    // once the object is destroyed.
    game::WalkingZombie* Zombie(Vector3 at) {
        engine::GameObject* made =
            engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/Zombie"));
        made->GetTransform().SetPosition(at);
        return made->GetComponent<game::WalkingZombie>();
    }

    /// Runs until the zombie is knocked down; its body's rigidbody then holds the hit.
    Vector3 KnockDownVelocity(game::WalkingZombie* zombie) {
        // Stops at the first frame in which the flag is set, so the velocity is read before
        // gravity and contacts have had long to change it. The limit is 120 frames.
        EXPECT_TRUE(RunUntil([&] { return zombie->IsRagdoll; }, 120));
        return zombie->collectableZombie->Rigidbody->Velocity();
    }
};

TEST_F(ZombieTest, ZombiesPickDestinationsOnTheMeshTowardsTheVehicle) {
    struct Case {
        const char* name;
        Vector3 start;
        Vector3 spot; // where the destinations gather
    };
    // In the first case the vehicle is 40 units away and the destinations gather five units
    // nearer, at z = -35. In the second the zombie is about 4.2 units away, and they gather on the
    // vehicle itself.
    const Case cases[] = {
        {"far: five units closer", {0, 0, -40}, {0, 0, -35}},
        {"near: around the vehicle", {3, 0, 3}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<game::WalkingZombie*> zombies;
        // Destinations are random, so eight zombies from one start sample the spread instead of a
        // single lucky draw.
        for (int i = 0; i < 8; ++i) {
            zombies.push_back(Zombie(c.start));
        }
        RunFrames(1);
        EXPECT_FALSE(zombies[0]->IsPathing()); // the first decision comes after a second
        // Waits on the last zombie made; the loop below then requires that the other seven have
        // decided by the same frame.
        ASSERT_TRUE(RunUntil([&] { return zombies.back()->IsPathing(); }, 90));
        for (game::WalkingZombie* zombie : zombies) {
            ASSERT_TRUE(zombie->IsPathing());
            // The half unit on top of the radius leaves room for a picked point that is moved onto
            // the mesh.
            EXPECT_LE(Flat(zombie->agent->Destination(), c.spot), game::WalkingZombie::kWanderRadius + 0.5f);
            EXPECT_GE(zombie->RepathTimer(), game::WalkingZombie::kWalkMin - 0.1f);
            // Clears the level for the next case, whose zombies would otherwise share it with
            // these. The pointer is not used again after this.
            engine::Object::DestroyImmediate(&zombie->GetGameObject());
        }
    }
}

TEST_F(ZombieTest, AZombieWalksToItsDestinationOnItsAnimation) {
    game::WalkingZombie* zombie = Zombie({0, 0, -40});
    ASSERT_TRUE(RunUntil([&] { return zombie->IsPathing(); }, 90));
    const Vector3 destination = zombie->agent->Destination();
    const float before = Flat(zombie->GetTransform().Position(), destination);
    RunFrames(120);
    const Vector3 now = zombie->GetTransform().Position();
    // After 120 frames the zombie must be at least 1.5 units nearer, which rules out one that
    // plays its animation on the spot.
    EXPECT_LT(Flat(now, destination), before - 1.5f);
    EXPECT_NEAR(now.y, 0.0f, 0.3f); // kept at the mesh's height
}

TEST_F(ZombieTest, WithoutAMeshPointTheZombieIdlesAndTriesAgain) {
    // Removes the mesh that the fixture's constructor built, so no destination can be found.
    engine::NavMesh::Clear();
    game::WalkingZombie* zombie = Zombie({0, 0, -40});
    RunFrames(1);
    const float first = zombie->RepathTimer();
    // A timer that is higher than before has been set anew, which marks the moment of a failed
    // decision. The retry delay is checked right then, while hardly any of it has run off.
    ASSERT_TRUE(RunUntil([&] { return zombie->RepathTimer() > first; }, 90));
    EXPECT_FALSE(zombie->IsPathing());
    EXPECT_NEAR(zombie->RepathTimer(), game::WalkingZombie::kRetryDelay, 0.05f);
}

TEST_F(ZombieTest, WhatHitsAZombieThrowsItByItsKind) {
    struct Case {
        const char* name;
        int layer;
        bool trigger;
        bool sphere;
        Vector3 expected; // hit vector for a zombie at the origin of its spot, the volume 1 unit to -x
    };
    // Share of each axis in a unit vector halfway between sideways and up. A strength of 5 gives
    // about 3.54 along x and the same along y.
    const float up = std::sqrt(0.5f);
    // The sphere row follows from the values set below: radius 2 times x scale 1.5 gives a
    // strength of 3. The volume stands on the -x side, so each push points to +x.
    const Case cases[] = {
        {"explosion sphere: radius times x scale", 14, true, true, {3.0f, 0, 0}},
        {"explosion box: the default strength", 14, true, false, {4.26f, 0, 0}},
        {"solid: away and up", 0, false, false, {5.0f * up, 5.0f * up, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::WalkingZombie* zombie = Zombie({20, 0, 20});
        // Lets the agent settle on the mesh first, so that the volume is placed relative to where
        // the zombie really stands.
        RunFrames(1);
        const Vector3 spot = zombie->GetTransform().Position(); // on the mesh, a little above the ground
        engine::GameObject* volume = engine::GameObject::Create("volume");
        volume->SetLayer(c.layer);
        volume->GetTransform().SetPosition(spot + Vector3{-1, 0, 0});
        if (c.sphere) {
            volume->GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
            auto* sphere = volume->AddComponent<engine::SphereCollider>();
            sphere->SetRadius(2.0f);
            sphere->SetIsTrigger(c.trigger);
        } else {
            auto* box = volume->AddComponent<engine::BoxCollider>();
            // The box is 1.2 wide and centred one unit away, so it spans 1.6 to 0.4 units to the
            // zombie's -x side: close enough to touch it without covering its centre.
            box->SetSize({1.2f, 4, 1.2f});
            box->SetIsTrigger(c.trigger);
        }
        const Vector3 velocity = KnockDownVelocity(zombie);
        EXPECT_NEAR(velocity.x, c.expected.x, 0.25f);
        EXPECT_NEAR(velocity.y, c.expected.y, 0.25f);
        EXPECT_NEAR(velocity.z, c.expected.z, 0.25f);
        engine::Object::DestroyImmediate(volume);
        // After the knock-down the zombie hangs under its body, so destroying the body's object
        // removes both before the next case.
        engine::Object::DestroyImmediate(&zombie->collectableZombie->GetGameObject());
    }
}

TEST_F(ZombieTest, TriggersThatAreNotExplosionsAndIgnoredCollidersLeaveItStanding) {
    game::WalkingZombie* zombie = Zombie({20, 0, 20});
    // Layer 0 gives a trigger that is no explosion, and the ignored layer gives a solid box. Both
    // stand on the zombie at once, so either one knocking it down fails the test.
    for (int layer : {0, game::WalkingZombie::kIgnoredLayer}) {
        engine::GameObject* volume = engine::GameObject::Create("volume");
        volume->SetLayer(layer);
        volume->GetTransform().SetPosition({20, 1, 20});
        volume->AddComponent<engine::BoxCollider>()->SetIsTrigger(layer == 0);
    }
    RunFrames(10);
    EXPECT_FALSE(zombie->IsRagdoll);
}

TEST_F(ZombieTest, TheVehicleKnocksAZombieIntoARagdollAndCarriesItsBodyOff) {
    game::WalkingZombie* zombie = Zombie({0, 0, 7});
    int claims = 0;
    zombie->OnClaimed.Add([&](game::ILoadableItem*) { ++claims; });
    RunFrames(1);
    // Taken while the zombie still walks: the body exists from the start but stays disabled, and
    // the limbs stay kinematic, until the hit.
    game::CollectableZombie* body = zombie->collectableZombie.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->Enabled());
    ASSERT_EQ(zombie->Rigidbodies().size(), 7u); // the hips and six limbs
    for (const auto& limb : zombie->Rigidbodies()) {
        EXPECT_TRUE(limb->IsKinematic());
    }

    // Drives forward along +z, towards the zombie waiting seven units ahead.
    movement->ChangeHeading(Vector3::Forward(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return zombie->IsRagdoll; }, 300));
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(body->Enabled());
    // The hierarchy turns round at the hit: the body becomes a root object and the zombie its
    // child, so moving or destroying the body carries the zombie along.
    EXPECT_EQ(body->GetTransform().Parent(), nullptr);
    EXPECT_EQ(zombie->GetTransform().Parent(), &body->GetTransform());
    // The agent and the zombie's own rigidbody must be gone, or they would compete with the body's
    // physics for its position.
    EXPECT_EQ(zombie->GetComponent<engine::NavMeshAgent>(), nullptr);
    EXPECT_EQ(zombie->GetComponent<engine::Rigidbody>(), nullptr);
    for (const auto& limb : zombie->Rigidbodies()) {
        EXPECT_FALSE(limb->IsKinematic());
    }
    for (const auto& collider : zombie->AllRigidbodyColliders()) {
        EXPECT_TRUE(collider->Enabled());
    }
    const Vector3 thrown = body->Rigidbody->Velocity();
    EXPECT_GT(thrown.y, 1.0f);
    EXPECT_GT(thrown.z, 1.0f); // away from the vehicle
    EXPECT_FLOAT_EQ(body->Value(), manager->GetLevelValue(-1) * game::CollectableZombie::kLevelValueShare);
    // The limbs hang together on their joints while the body flies.
    RunFrames(10);
    const Vector3 hips = body->GetTransform().Position();
    for (const auto& limb : zombie->Rigidbodies()) {
        EXPECT_LT(Vector3::Distance(limb->GetTransform().Position(), hips), 1.5f);
    }

    game::PlayerResourceController* cargo = player->GetPlayerResourceController();
    // The vehicle keeps its heading and has up to 1200 frames to reach the thrown body and load
    // it.
    ASSERT_TRUE(RunUntil([&] { return body->Collected; }, 1200));
    EXPECT_EQ(cargo->CurrentNumberPieces(), 1);
    EXPECT_EQ(body->GetGameObject().Layer(), game::CollectablePiece::kCarriedLayer);
    // A carried body keeps no physics parts, so it cannot push against the vehicle that holds it.
    EXPECT_TRUE(body->GetComponentsInChildren<engine::Rigidbody>(true).empty());
    EXPECT_TRUE(body->GetComponentsInChildren<engine::Joint>(true).empty());
    EXPECT_TRUE(body->GetComponentsInChildren<engine::BoxCollider>(true).empty());
    // Loading the body raises no second claim; the one from the knock-down is all there is.
    EXPECT_EQ(claims, 1);
}

TEST_F(ZombieTest, AFullCargoLeavesTheBodyLyingUntilALaterTouchFindsRoom) {
    game::PlayerResourceController* cargo = player->GetPlayerResourceController();
    // Fills the cargo with plain pieces until it refuses more, whatever its capacity is.
    while (cargo->CanCollectAnotherPiece()) {
        cargo->CollectPiece(engine::GameObject::Create("Rubble")->AddComponent<game::CollectablePiece>(),
                            false, false);
    }
    game::WalkingZombie* zombie = Zombie({20, 0, 20});
    RunFrames(1);
    game::CollectableZombie* body = zombie->collectableZombie.Get();
    // A zero hit vector knocks the zombie down without throwing it, so the body comes to rest
    // close to where it stood.
    zombie->RagdollThis({0, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return !body->IsFalling(); }, 600));
    const Vector3 lying = body->GetTransform().Position();
    // Moves the vehicle 20 units off before bringing it to 2.5 units from the body. Without
    // leaving first, the second call would continue the old contact instead of making a new one.
    const auto touch = [&] {
        player->GetTransform().SetPosition(lying + Vector3{0, 0, -20});
        RunFrames(5);
        player->GetTransform().SetPosition({lying.x, 0, lying.z - 2.5f});
        RunFrames(5);
    };
    touch();
    EXPECT_FALSE(body->Collected);
    game::CollectablePiece* taken = nullptr;
    // Taking one piece off the first pile frees the room that the second touch needs.
    ASSERT_TRUE(player->GetVechicleGraphicsController()->Piles.at(0)->TryTakeTopPiece(taken));
    touch();
    EXPECT_TRUE(body->Collected);
}

TEST_F(ZombieTest, TheLevelSaveRemovesAClaimedZombieWithItsBody) {
    game::WalkingZombie* zombie = Zombie({30, 0, -30});
    RunFrames(1);
    // Both references are expected to turn false once their objects are destroyed, which a plain
    // pointer could not show.
    engine::Ref<game::WalkingZombie> ref(zombie);
    engine::Ref<game::CollectableZombie> body = zombie->collectableZombie;
    game::ILoadableItem* item = zombie;
    EXPECT_FALSE(item->ForceInstantSave());
    item->OnLoadRemoveItem();
    // The second call checks that removing an item twice is harmless.
    item->OnLoadRemoveItem();
    EXPECT_TRUE(zombie->IsBeingInstantDestroyed);
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(body);
}

TEST_F(ZombieTest, AFallenBodyLostBelowTheLevelTakesItsZombieWithIt) {
    game::WalkingZombie* zombie = Zombie({30, 0, 30});
    RunFrames(1);
    engine::Ref<game::CollectableZombie> body = zombie->collectableZombie;
    engine::Ref<game::WalkingZombie> ref(zombie);
    zombie->RagdollThis({0, 0, 0});
    // Nothing holds the hips above the level: the body drops through a hole in the ground.
    body->GetTransform().SetPosition({30, -6, 30});
    body->Rigidbody = nullptr;
    RunFrames(3);
    EXPECT_FALSE(body);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace vehicle_fixtures
