/*
 * Checks that work posted to the MainThreadQueue from any thread runs on the main thread, once, in
 * posting order and in a later frame. It also covers work that throws, work that posts more work
 * and posts made around the engine's end. Tests hold the queue through a shared pointer, so it
 * stays usable after the engine is gone.
 */
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/MainThreadQueue.h"
#include "tests/support/EngineTest.h"

namespace {

using MainThreadQueueTest = testing_support::EngineTest;

TEST_F(MainThreadQueueTest, EightThreadsPostWhileFramesRunNothingLostOrRunTwice) {
    constexpr int kThreads = 8;
    constexpr int kPosts = 2000;
    std::shared_ptr<engine::MainThreadQueue> queue = engine::MainThreadQueue::Current();
    // Touched only on the main thread, by the posted work itself.
    std::vector<int> runs(kThreads * kPosts, 0);
    // Starts at -1 so that a thread's first post, i = 0, counts as in order. Order is checked per
    // thread only, since the threads interleave freely.
    std::vector<int> lastSeen(kThreads, -1);
    int outOfOrder = 0;
    int offMain = 0;
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ++started;
            for (int i = 0; i < kPosts; ++i) {
                // t and i are copied because the work runs after the loop has moved on. Each pair
                // has its own slot: t = 3, i = 5 counts in runs[6005].
                queue->Post([&, t, i] {
                    ++runs[t * kPosts + i];
                    outOfOrder += i != lastSeen[t] + 1 ? 1 : 0;
                    lastSeen[t] = i;
                    offMain += queue->IsMainThread() ? 0 : 1;
                });
            }
        });
    }
    int frames = 0;
    // Frames keep running until every thread has started, so that posting and draining overlap.
    while (started < kThreads || frames < 3) {
        RunFrames(1);
        ++frames;
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // After the joins no post can follow, so one more frame empties the queue.
    RunFrames(1);
    for (int count : runs) {
        ASSERT_EQ(count, 1);
    }
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(offMain, 0);
}

TEST_F(MainThreadQueueTest, RunsInTheNextFrameInPostingOrder) {
    std::shared_ptr<engine::MainThreadQueue> queue = engine::MainThreadQueue::Current();
    std::vector<std::string> calls;
    queue->Post([&] {
        calls.push_back("first");
        // Posting from inside running work waits for the next frame, so work that reposts itself
        // cannot hold up a frame.
        queue->Post([&] { calls.push_back("posted while running"); });
    });
    // The exception is logged and the work behind it still runs.
    queue->Post([] { throw std::runtime_error("bad work"); });
    queue->Post([&] { calls.push_back("second"); });
    EXPECT_TRUE(calls.empty());
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(log.Count("bad work"), 1);
    RunFrames(1);
    EXPECT_EQ(calls.back(), "posted while running");
}

TEST_F(MainThreadQueueTest, WorkPostedAfterTheEngineEndedIsDropped) {
    std::shared_ptr<engine::MainThreadQueue> queue = engine::MainThreadQueue::Current();
    bool ran = false;
    queue->Post([&] { ran = true; });
    engine.reset();
    queue->Post([&] { ran = true; });
    // Called by hand, as no engine is left to run frames. Neither the work pending at the end nor
    // the later post may run.
    queue->RunPending();
    EXPECT_FALSE(ran);
}

} // namespace
