/*
 * Follows a chunk from the moment its cube breaks: it waits according to its height, falls, comes
 * to rest and settles, unless a vehicle collects it or it is lost below the level. Build takes one
 * list of chunk heights per cube, and Break kills the first cube and hands back its chunks. Most
 * checks depend on counted frames of 1/60 second, so changing a height or a frame count shifts the
 * moment that is tested.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/gameplay/StandInVehicle.h"
#include "tests/game/gameplay/StructureFixture.h"

namespace {

using game::DestructableStructureController;
using game::FallingBuildingPiece;
using game_fixtures::StandInVehicle;

class FallingChunkTest : public game_fixtures::StructureTest {
protected:
    /// Breaks the structure's first cube and answers its chunks.
    std::vector<FallingBuildingPiece*> Break(DestructableStructureController& structure) {
        // The chunks are gathered before the kill, because the cube leaves the structure's list
        // when it dies and can no longer be reached through it.
        std::vector<FallingBuildingPiece*> chunks;
        for (const auto& piece : structure.allColliderCubes.front()->allBuildingPieces) {
            chunks.push_back(piece.Get());
        }
        structure.allColliderCubes.front()->KillThis();
        return chunks;
    }
    // A chunk still waiting for its release is not falling either, so ground contact, the grounded
    // collider and the carried layer are needed to tell a settled one apart.
    static bool Settled(const FallingBuildingPiece& chunk) {
        return chunk.IsGrounded && !chunk.IsFalling() && chunk.GroundedCollider() != nullptr &&
               chunk.GetGameObject().Layer() == game::CollectablePiece::kCarriedLayer;
    }
};

TEST_F(FallingChunkTest, ChunksFallAfterTheirHeightOverTwentySeconds) {
    // One cube with two chunks: height 20 waits 20 / 20 = 1 s, height 0 does not wait.
    DestructableStructureController* structure = Build({{20.0f, 0.0f}});
    RunFrames(1);
    structure->SetEnabledStatus(true, false, 0);
    const auto chunks = Break(*structure);
    EXPECT_TRUE(chunks[0]->IsDust);
    EXPECT_TRUE(chunks[1]->IsDust);
    RunFrames(1);
    EXPECT_FALSE(chunks[0]->IsFalling());
    EXPECT_TRUE(chunks[1]->IsFalling());
    EXPECT_TRUE(chunks[1]->HasDisconnected);
    RunFrames(50); // 0.85 s
    EXPECT_FALSE(chunks[0]->IsFalling());
    // 1 + 50 + 12 = 63 frames, or 1.05 s.
    RunFrames(12); // past 1 s
    EXPECT_TRUE(chunks[0]->IsFalling());
}

TEST_F(FallingChunkTest, AGroundedChunkSettlesAfterTwoSeconds) {
    DestructableStructureController* structure = Build({{0.5f}});
    RunFrames(1);
    structure->SetEnabledStatus(true, false, 0);
    FallingBuildingPiece* chunk = Break(*structure).front();
    RunFrames(100); // 1.67 s: long asleep, still counting
    EXPECT_TRUE(chunk->IsGrounded);
    EXPECT_TRUE(chunk->IsFalling());
    // 130 frames in all, about 2.17 s: the release delay of 0.5 / 20 = 0.025 s and the two seconds
    // on the ground fit in.
    RunFrames(30);
    EXPECT_TRUE(Settled(*chunk));
    // Settling takes the chunk out of the simulation: its body no longer moves by physics and its
    // original collider is given up.
    EXPECT_TRUE(chunk->Rigidbody->IsKinematic());
    EXPECT_FALSE(chunk->Collider);
}

TEST_F(FallingChunkTest, AChunkOffTheGroundIsCaughtAtHeightZeroAndSettlesAsleep) {
    DestructableStructureController* structure = Build({{3.0f}}, {500, 0, 0});
    RunFrames(1);
    structure->SetEnabledStatus(true, false, 0);
    FallingBuildingPiece* chunk = Break(*structure).front();
    // The 300 frames are a limit of 5 s, not a fixed wait; the release alone takes 3 / 20 = 0.15
    // s.
    ASSERT_TRUE(RunUntil([&] { return Settled(*chunk); }, 300));
    EXPECT_FLOAT_EQ(chunk->GetTransform().Position().y, 0.0f);
    EXPECT_FALSE(chunk->IsBeingInstantDestroyed);
}

TEST_F(FallingChunkTest, AChunkLostBelowTheLevelIsParkedAndSwitchedOff) {
    DestructableStructureController* structure = Build({{3.0f}}, {500, 0, 0});
    RunFrames(1);
    structure->SetEnabledStatus(true, false, 0);
    FallingBuildingPiece* chunk = Break(*structure).front();
    RunFrames(12); // released after 0.15 s
    ASSERT_TRUE(chunk->IsFalling());
    // Placed below the level by hand, because a chunk falling normally is caught at height zero,
    // as in the test above.
    chunk->GetTransform().SetPosition({500, -6, 0});
    RunFrames(1);
    EXPECT_TRUE(chunk->IsBeingInstantDestroyed);
    EXPECT_FALSE(chunk->GetGameObject().ActiveSelf());
    EXPECT_EQ(chunk->GetTransform().Position(), FallingBuildingPiece::kParkedPosition);
    chunk->InstantDestroyThis(); // a second removal is ignored
    // A removed chunk must not start falling again when it is activated late.
    chunk->ActivateThis();
    EXPECT_FALSE(chunk->IsFalling());
}

TEST_F(FallingChunkTest, TheCollectionSphereTakesAFallingChunkAfterOneSecondAndASettledOneAtOnce) {
    DestructableStructureController* structure = Build({{0.5f}, {0.5f}});
    // The vehicle stands beside the first cube from the start, so the chunk's second in the sphere
    // begins about when it is released.
    StandInVehicle* vehicle = StandInVehicle::Create({0, 0.5f, -2.5f});
    RunFrames(1);
    structure->SetEnabledStatus(true, false, 0);
    FallingBuildingPiece* falling = Break(*structure).front();
    RunFrames(55); // 0.9 s in the sphere
    EXPECT_FALSE(falling->Collected);
    // 65 frames, about 1.08 s, now past the one second.
    RunFrames(10);
    EXPECT_TRUE(falling->Collected);
    ASSERT_EQ(vehicle->cargo.size(), 1u);
    EXPECT_EQ(vehicle->cargo[0].Get(), falling);
    // A carried chunk has no physics parts left, so it cannot collide with the vehicle that holds
    // it.
    EXPECT_EQ(falling->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(falling->GetComponent<engine::Collider>(), nullptr);

    // Full cargo: the chunk stays; once there is room, a settled chunk is taken at the first touch.
    vehicle->cargoCapacity = 1;
    // Moved out of reach so the second chunk can settle without being touched.
    vehicle->GetTransform().SetPosition({30, 0.5f, 0});
    // The first cube has left the list, so this breaks the second one.
    FallingBuildingPiece* settled = Break(*structure).front();
    ASSERT_TRUE(RunUntil([&] { return Settled(*settled); }, 300));
    vehicle->GetTransform().SetPosition({3, 0.5f, -2.5f});
    RunFrames(5);
    EXPECT_FALSE(settled->Collected);
    vehicle->cargoCapacity = 2;
    // The vehicle drives off and returns, so the chunk is touched anew now that there is room.
    vehicle->GetTransform().SetPosition({30, 0.5f, 0});
    RunFrames(5);
    vehicle->GetTransform().SetPosition({3, 0.5f, -2.5f});
    // Two frames are enough here, since a settled chunk does not need the second in the sphere.
    RunFrames(2);
    EXPECT_TRUE(settled->Collected);
}

TEST_F(FallingChunkTest, ARoofFollowsItsSupporter) {
    DestructableStructureController* structure = Build({{0.5f}, {3.0f}, {0.5f}}, {0, 0, 40});
    FallingBuildingPiece* supporter = structure->allColliderCubes[0]->allBuildingPieces[0].Get();
    FallingBuildingPiece* roof = structure->allColliderCubes[1]->allBuildingPieces[0].Get();
    FallingBuildingPiece* orphan = structure->allColliderCubes[2]->allBuildingPieces[0].Get();
    // The roof flags and the link must be set before the first frame, because a roof without a
    // supporter is removed at start.
    roof->IsRoof = true;
    roof->connectedPiece = supporter;
    orphan->IsRoof = true; // no supporter: removed at start
    RunFrames(1);
    structure->SetEnabledStatus(true, false, 0);
    EXPECT_TRUE(orphan->IsBeingInstantDestroyed);
    // The roof's own cube stays whole. At height 3 the roof would wait 0.15 s, or 9 frames, by
    // itself; falling within 3 frames shows that it goes with its supporter.
    structure->allColliderCubes.front()->KillThis();
    RunFrames(3);
    EXPECT_TRUE(supporter->IsFalling());
    EXPECT_TRUE(roof->IsFalling());
    EXPECT_TRUE(roof->IsDust);
}

} // namespace
