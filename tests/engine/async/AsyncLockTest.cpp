/*
 * Checks that AsyncLock admits one holder at a time, wakes waiters on release and ignores a
 * release without a holder. Small coroutines take the lock, note their steps in a shared list and
 * release it by hand, so the order of the notes shows who held it when.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/AsyncLock.h"
#include "engine/async/Delay.h"
#include "engine/async/Task.h"
#include "engine/async/Worker.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AsyncLock;
using engine::Task;
using Calls = std::vector<std::string>;

using AsyncLockTest = testing_support::EngineTest;

// Holds the lock across work on a worker thread, as a cache save does.
Task<> Save(AsyncLock& lock, Calls& calls) {
    // Both references have to outlive the coroutine. Each path after this wait has to reach
    // Release, or later waiters stay suspended.
    co_await lock.Wait();
    calls.push_back("save begins");
    co_await engine::RunOnWorker([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
    calls.push_back("save ends");
    lock.Release();
}

Task<> Load(AsyncLock& lock, Calls& calls) {
    co_await lock.Wait();
    calls.push_back("load");
    lock.Release();
}

TEST_F(AsyncLockTest, SecondWaiterGetsTheSlotWhenTheFirstReleases) {
    AsyncLock lock;
    Calls calls;
    Save(lock, calls);
    Load(lock, calls);
    // Save holds the lock across its worker call, so both loads queue up behind it. Only the last
    // task is kept, as its end means the others are done.
    Task<> last = Load(lock, calls);
    EXPECT_EQ(calls, Calls{"save begins"});
    for (int i = 0; i < 10000 && !last.IsCompleted(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RunFrames(1);
    }
    EXPECT_EQ(calls, (Calls{"save begins", "save ends", "load", "load"}));
    // Free again: a new waiter takes it at once.
    EXPECT_TRUE(lock.Wait().IsCompleted());
}

TEST_F(AsyncLockTest, ReleaseOnAnotherThreadResumesTheWaiterInTheNextFrame) {
    AsyncLock lock;
    Calls calls;
    ASSERT_TRUE(lock.Wait().IsCompleted());
    Load(lock, calls);
    std::thread([&lock] { lock.Release(); }).join();
    // The join proves that the release has happened, so an empty list means the waiter was
    // deferred and not merely late.
    EXPECT_TRUE(calls.empty());
    RunFrames(1);
    EXPECT_EQ(calls, Calls{"load"});
}

TEST_F(AsyncLockTest, ReleasingAFreeLockIsLoggedAndIgnored) {
    AsyncLock lock;
    lock.Release();
    EXPECT_EQ(log.Count("AsyncLock released while nobody held it"), 1);
    EXPECT_TRUE(lock.Wait().IsCompleted());
    // Had the stray release added a slot, this second wait would complete too.
    EXPECT_FALSE(lock.Wait().IsCompleted());
}

} // namespace
