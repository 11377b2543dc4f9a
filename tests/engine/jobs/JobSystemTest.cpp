/*
 * Runs parallel loops on the job system and checks that every index is visited once, that handles
 * can be completed in any order, and that bad input is logged without stalling a job. The bodies
 * write to locals captured by reference, so Complete must return before those locals are read or
 * go out of scope.
 */
#include <atomic>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/jobs/JobSystem.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::JobSystem;

TEST(JobSystemTest, EveryIndexRunsExactlyOnceBeforeCompleteReturns) {
    struct Case {
        int length;
        int batchSize;
    };
    // Lengths 9, 10 and 11 with batch size 10 sit just below, on and above a batch boundary, where
    // an index is most easily lost or run twice.
    const Case cases[] = {{1, 1}, {9, 10}, {10, 10}, {11, 10}, {1000, 1}, {1000, 64}, {5000, 10}};
    for (const Case& c : cases) {
        std::vector<std::atomic<int>> visits(c.length);
        engine::JobHandle handle = JobSystem::ScheduleParallelFor(
            c.length, c.batchSize, [&visits](int i) { visits[i].fetch_add(1); });
        handle.Complete();
        EXPECT_TRUE(handle.IsCompleted());
        for (int i = 0; i < c.length; ++i) {
            ASSERT_EQ(visits[i].load(), 1)
                << "length " << c.length << " batch " << c.batchSize << " index " << i;
        }
    }
}

TEST(JobSystemTest, SeveralJobsInFlightCompleteInAnyOrder) {
    std::vector<int> first(300, 0);
    std::vector<int> second(300, 0);
    // Plain ints are enough because each index writes only its own slot and Complete comes before
    // the reads.
    engine::JobHandle a = JobSystem::ScheduleParallelFor(300, 7, [&first](int i) { first[i] = i; });
    engine::JobHandle b = JobSystem::ScheduleParallelFor(300, 7, [&second](int i) { second[i] = 2 * i; });
    b.Complete();
    a.Complete();
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(first[i], i);
        ASSERT_EQ(second[i], 2 * i);
    }
}

TEST(JobSystemTest, BadItemsAndArgumentsAreLoggedAndTheJobStillCompletes) {
    testing_support::LogCapture log;
    std::atomic<int> ran{0};
    // The counter is raised before the throw, so item 13 is included in the 20.
    engine::JobHandle handle = JobSystem::ScheduleParallelFor(20, 0, [&ran](int i) {
        ran.fetch_add(1);
        if (i == 13) {
            throw std::runtime_error("item 13 failed");
        }
    });
    handle.Complete();
    EXPECT_EQ(ran.load(), 20);
    EXPECT_EQ(log.Count("JobSystem: batch size 0 is not positive; using 1"), 1);
    EXPECT_EQ(log.Count("item 13 failed"), 1);

    // A job of length zero is complete at once and never calls its body.
    engine::JobHandle empty = JobSystem::ScheduleParallelFor(0, 10, [](int) { FAIL(); });
    EXPECT_TRUE(empty.IsCompleted());
    empty.Complete();
    EXPECT_GE(JobSystem::WorkerCount(), 1);
}

} // namespace
