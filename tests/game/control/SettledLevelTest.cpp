#include <cstdint>

#include <gtest/gtest.h>

#include "engine/diagnostics/AllocationCounter.h"
#include "game/control/GameManager.h"
#include "tests/game/control/GameFixture.h"

namespace {

class SettledLevelTest : public game_fixtures::GameTest {};

// The shipped first level, waiting for the first touch: once its bodies have come to rest, a frame is all
// per-frame work of the game's objects, and it allocates nothing.
TEST_F(SettledLevelTest, ASettledFrameOfTheFirstLevelAllocatesNothing) {
    // Game time for the level's bodies and the world's one-off work (tutorial, screens) to come to rest.
    constexpr int kSettleFrames = 600;
    constexpr int kCountedFrames = 300;
    // The level's zombies wander at random meanwhile; one walking into a body falls as a ragdoll, a one-off
    // event of a few frames that may allocate. Per-frame work that allocates would show in every frame.
    constexpr int kEventFrames = 10;
    ArriveRemoteStore();
    Boot();
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    RunFrames(kSettleFrames);
    ASSERT_EQ(game::GameManager::Instance()->CurrentGameState, game::GameManager::GameState::PreGame);
    // Bullet's pair cache may still grow while something of the world wanders into new neighbours: its
    // working set, not per-frame work, so only the program's own heap is counted, and on this thread only:
    // the kit's threads talk to the local server meanwhile.
    int allocatingFrames = 0;
    for (int frame = 0; frame < kCountedFrames; ++frame) {
        const std::int64_t before = engine::AllocationCounter::HeapOnThisThread();
        RunFrames(1);
        if (engine::AllocationCounter::HeapOnThisThread() != before) {
            ++allocatingFrames;
        }
    }
    EXPECT_LE(allocatingFrames, kEventFrames);
}

} // namespace
