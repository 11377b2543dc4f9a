/*
 * Checks when coroutine tasks resume, how results, errors and cancellation reach the awaiting
 * code, and what happens to tasks whose scene or engine ends. Tasks start running as soon as they
 * are called and go on even if the returned Task is dropped. Tests start them, advance frames and
 * compare a list of notes. Notes made through Note carry the frame number and phase, so a resume
 * in the wrong place changes the text.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/async/Delay.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WhenAll.h"
#include "engine/async/Worker.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::CancellationSource;
using engine::GameObject;
using engine::Task;
using engine::TaskCompletionSource;
using engine::Time;
using Calls = std::vector<std::string>;

// Shared by all tests here: the fixture's hook sets it at the start of a frame and Marker sets it
// in Update.
std::string phase;

// In frame 2, Note(c, " inner") gives "2:FrameStart inner".
void Note(Calls& calls, const std::string& what = "") {
    calls.push_back(fmt::format("{}:{}{}", Time::FrameCount(), phase, what));
}

/// Marks the frame's phases for Note: input's place at the start of the frame, Start and Update.
class TaskTest : public testing_support::EngineTest {
protected:
    TaskTest() {
        engine->AddHook(engine::FramePhase::FrameStart, 0, [] { phase = "FrameStart"; });
        phase = "Outside";
    }
    /// Runs frames until the condition holds, giving worker threads real time; false after 10 s.
    bool RunUntilWorkersDone(const std::function<bool()>& condition) {
        // Each round sleeps at least 1 ms, so 10000 rounds last at least 10 s. The condition is
        // asked again at the end because the last frame may have met it.
        for (int i = 0; i < 10000 && !condition(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            RunFrames(1);
        }
        return condition();
    }
};

struct Marker : engine::Behaviour {
    void Update() override { phase = "Update"; }
};

// A plain function pointer accepts only lambdas without captures. That suits coroutines, whose
// captures live in the lambda object and not in the coroutine.
struct OrderCase {
    const char* name;
    float timeScale;
    Task<> (*task)(Calls&);
    Calls expected;
};

// Each task starts in the Update of frame 1, and five frames of 0.1 s run in total.
const OrderCase kOrderCases[] = {
    {"NextFrameResumesAtTheStartOfTheFrame",
     1.0f,
     [](Calls& c) -> Task<> {
         Note(c);
         co_await engine::NextFrame();
         Note(c);
         co_await engine::NextFrame();
         Note(c);
     },
     {"1:Update", "2:FrameStart", "3:FrameStart"}},
    {"ScaledDelayCountsGameTime",
     1.0f,
     [](Calls& c) -> Task<> {
         // Frames 2, 3 and 4 bring the time waited to 0.1, 0.2 and 0.3 s, so 0.25 s is passed in
         // frame 4.
         co_await engine::DelayScaled(0.25f);
         Note(c);
     },
     {"4:FrameStart"}},
    {"ScaledDelayStallsAtTimeScaleZero",
     0.0f,
     [](Calls& c) -> Task<> {
         // Game time stands still at scale 0, so the delay does not end within the five frames and
         // nothing is noted.
         co_await engine::DelayScaled(0.25f);
         Note(c);
     },
     {}},
    {"RealDelayRunsAtTimeScaleZero",
     0.0f,
     [](Calls& c) -> Task<> {
         co_await engine::Delay(0.25f);
         Note(c);
     },
     {"4:FrameStart"}},
    {"ZeroDelayWaitsForTheNextFrame",
     1.0f,
     [](Calls& c) -> Task<> {
         // Even a delay of 0 suspends, so the note comes in frame 2 and not in frame 1.
         co_await engine::Delay(0.0f);
         Note(c);
     },
     {"2:FrameStart"}},
    {"AwaitedTaskResumesItsCallerAtOnce",
     1.0f,
     [](Calls& c) -> Task<> {
         auto inner = [](Calls& c) -> Task<int> {
             co_await engine::NextFrame();
             Note(c, " inner");
             co_return 7;
         };
         // The caller goes on in the same frame in which the inner task returns; another frame of
         // waiting would give 3.
         const int value = co_await inner(c);
         Note(c, fmt::format(" got {}", value));
     },
     {"2:FrameStart inner", "2:FrameStart got 7"}},
};

class TaskOrderTest : public TaskTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TaskOrderTest, ResumesInTheRightFrame) {
    const OrderCase& test = GetParam();
    Time::SetTimeScale(test.timeScale);
    // Created before the starter, so that its Update has set the phase when the task begins; the
    // expected "1:Update" depends on it.
    GameObject::Create("marker")->AddComponent<Marker>();
    Calls calls;
    struct Starter : engine::Behaviour {
        Task<> (*task)(Calls&) = nullptr;
        Calls* calls = nullptr;
        void Update() override {
            // Starts the task just once, from inside a frame.
            if (Time::FrameCount() == 1) {
                task(*calls);
            }
        }
    };
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    starter->task = test.task;
    starter->calls = &calls;
    RunFrames(5, 0.1f);
    EXPECT_EQ(calls, test.expected);
}

// GoogleTest accepts only letters, digits and underscores in these names, so a new case has to
// keep to them.
INSTANTIATE_TEST_SUITE_P(Tasks, TaskOrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTest, TaskOutlivesTheSceneThatStartedIt) {
    struct Starter : engine::Behaviour {
        std::vector<std::string>* calls = nullptr;
        // Static, with a Ref in place of this: the component is destroyed during the delay, and
        // the Ref then tests false. The list belongs to the test and outlives both.
        static Task<> Later(engine::Ref<Starter> self, Calls& calls) {
            co_await engine::Delay(0.5f);
            calls.push_back(self ? "starter alive" : "starter gone");
        }
        void Start() override { Later(this, *calls); }
    };
    engine::Scene& level = engine->CreateScene("Level");
    Calls calls;
    GameObject::Create("starter", &level)->AddComponent<Starter>()->calls = &calls;
    // One frame lets Start run and the delay begin before the scene goes.
    RunFrames(1, 0.1f);
    engine->UnloadScene(level);
    RunFrames(10, 0.1f);
    EXPECT_EQ(calls, Calls{"starter gone"});
}

// Turns the end of a task into text. Cancellation has its own handler ahead of the general one, so
// that it is not noted as an error.
Task<> Record(Task<int> task, Calls& calls) {
    try {
        calls.push_back(fmt::format("value {}", co_await task));
    } catch (const engine::OperationCanceled&) {
        calls.push_back("canceled");
    } catch (const std::exception& e) {
        calls.push_back(fmt::format("error {}", e.what()));
    }
}

struct FirstWinsCase {
    const char* name;
    const char* first;
    std::string expected;
};

const FirstWinsCase kFirstWinsCases[] = {
    {"Result", "result", "value 1"},
    {"Exception", "exception", "error first"},
    {"Cancellation", "cancel", "canceled"},
};

class FirstWinsTest : public TaskTest, public ::testing::WithParamInterface<FirstWinsCase> {};

TEST_P(FirstWinsTest, FirstCompletionWinsAndResumesAtOnce) {
    TaskCompletionSource<int> source;
    Calls calls;
    // Record suspends here, as the source has no outcome yet.
    Record(source.GetTask(), calls);
    const std::string first = GetParam().first;
    const bool won = first == "result" ? source.TrySetResult(1)
                     : first == "exception"
                         ? source.TrySetException(std::make_exception_ptr(std::runtime_error("first")))
                         : source.TrySetCanceled();
    EXPECT_TRUE(won);
    EXPECT_EQ(calls, Calls{GetParam().expected}); // resumed inside the call, on the main thread
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("second"))));
    EXPECT_FALSE(source.TrySetCanceled());
    // Asking for the task again after completion gives the same outcome, and Record runs through
    // without suspending.
    Record(source.GetTask(), calls);
    EXPECT_EQ(calls, (Calls{GetParam().expected, GetParam().expected}));
}

INSTANTIATE_TEST_SUITE_P(Tasks, FirstWinsTest, ::testing::ValuesIn(kFirstWinsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTest, CompletionFromAnotherThreadResumesInTheNextFrame) {
    TaskCompletionSource<int> source;
    Calls calls;
    Record(source.GetTask(), calls);
    // The thread gets a copy of the source, and completing the copy completes the task taken from
    // the original. The join makes sure this has happened before the list is checked.
    std::thread([source]() mutable { source.TrySetResult(5); }).join();
    EXPECT_TRUE(calls.empty());
    RunFrames(1);
    EXPECT_EQ(calls, Calls{"value 5"});
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndKeepsEveryFailure) {
    auto fails = [](float seconds, const char* text) -> Task<> {
        co_await engine::Delay(seconds);
        throw std::runtime_error(text);
    };
    auto succeeds = [](float seconds, bool& done) -> Task<> {
        co_await engine::Delay(seconds);
        done = true;
    };
    bool slowDone = false;
    std::vector<std::string> errors;
    bool finished = false;
    auto all = [](std::vector<Task<>> tasks, std::vector<std::string>& errors, bool& finished) -> Task<> {
        try {
            co_await engine::WhenAll(std::move(tasks));
        } catch (const engine::AggregateException& e) {
            for (const std::exception_ptr& error : e.Errors()) {
                try {
                    // An exception_ptr gives access to its exception only by throwing it again.
                    std::rethrow_exception(error);
                } catch (const std::exception& inner) {
                    errors.push_back(inner.what());
                }
            }
        }
        finished = true;
    };
    all({fails(0.3f, "late failure"), succeeds(0.5f, slowDone), fails(0.1f, "early failure")}, errors,
        finished);
    // Four frames stay short of the 0.5 s task, so WhenAll still waits although another task has
    // already failed. Three more frames pass it.
    RunFrames(4, 0.1f);
    EXPECT_FALSE(finished);
    RunFrames(3, 0.1f);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(slowDone);
    // Errors stand in the order of the tasks and not of time: the failure at 0.3 s comes before
    // the one at 0.1 s.
    EXPECT_EQ(errors, (std::vector<std::string>{"late failure", "early failure"}));
    EXPECT_EQ(log.CountContaining("Unobserved"), 0);
}

TEST_F(TaskTest, CanceledDelayEndsEarlyAndQuietly) {
    CancellationSource source;
    Calls calls;
    auto wait = [](engine::CancellationToken token, Calls& c) -> Task<> {
        co_await engine::Delay(10.0f, token);
        Note(c, " after delay");
        // The token is already canceled here, so this delay ends at once, in the same frame.
        co_await engine::Delay(10.0f, token);
        Note(c, " after second delay");
    };
    wait(source.Token(), calls);
    RunFrames(2, 0.1f);
    source.Cancel();
    RunFrames(1, 0.1f);
    // A canceled delay returns normally instead of throwing, so the code behind it runs. The 3
    // shows that Cancel did not resume the task in place but left it to the next frame.
    EXPECT_EQ(calls, (Calls{"3:FrameStart after delay", "3:FrameStart after second delay"}));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(TaskTest, WorkerResultComesBackOnTheMainThread) {
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id workerThread;
    Calls calls;
    auto run = [](std::thread::id& worker, std::thread::id main, Calls& c) -> Task<> {
        const int value = co_await engine::RunOnWorker([&worker] {
            worker = std::this_thread::get_id();
            return 42;
        });
        c.push_back(fmt::format("{} on main {}", value, std::this_thread::get_id() == main));
        try {
            // An exception on the worker is carried over and thrown at the co_await on the main
            // thread.
            co_await engine::RunOnWorker([] { throw std::runtime_error("worker failed"); });
        } catch (const std::exception& e) {
            c.push_back(e.what());
        }
    };
    run(workerThread, main, calls);
    ASSERT_TRUE(RunUntilWorkersDone([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (Calls{"42 on main true", "worker failed"}));
    EXPECT_NE(workerThread, main);
}

TEST_F(TaskTest, CanceledWorkDoesNotRun) {
    CancellationSource source;
    // Canceled before the work is handed over, so the function must not run. Unlike a delay,
    // awaiting it throws OperationCanceled.
    source.Cancel();
    bool ran = false;
    Calls calls;
    auto run = [](engine::CancellationToken token, bool& ran, Calls& c) -> Task<> {
        try {
            co_await engine::RunOnWorker([&ran] { ran = true; }, token);
        } catch (const engine::OperationCanceled& e) {
            c.push_back(e.what());
        }
    };
    run(source.Token(), ran, calls);
    ASSERT_TRUE(RunUntilWorkersDone([&] { return !calls.empty(); }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(calls, Calls{"The operation was canceled."});
}

TEST_F(TaskTest, WorkFailingAfterItsCancelEndsCanceledAndUnobservedIsNotLogged) {
    CancellationSource source;
    Calls calls;
    // Holds its worker until the cancel and then fails with an ordinary error, which must still
    // count as canceled.
    auto giveUp = [](engine::CancellationToken token) {
        while (!token.IsCancellationRequested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        throw std::runtime_error("given up");
    };
    auto awaited = [](Task<> work, Calls& c) -> Task<> {
        try {
            co_await work;
        } catch (const engine::OperationCanceled& e) {
            c.push_back(e.what());
        }
    };
    // The token is passed twice: the function needs it to stop, and RunOnWorker needs it to tell a
    // cancel from a failure. If the cancel comes before the worker begins, the outcome is the
    // same.
    awaited(engine::RunOnWorker([giveUp, token = source.Token()] { giveUp(token); }, source.Token()), calls);
    // Dropped at once: nobody ever looks at how it ended.
    engine::RunOnWorker([giveUp, token = source.Token()] { giveUp(token); }, source.Token());
    source.Cancel();
    ASSERT_TRUE(RunUntilWorkersDone([&] { return !calls.empty(); }));
    // The engine ends before the log is checked, so that a report made during its end would count
    // too.
    engine.reset();
    EXPECT_EQ(calls, Calls{"The operation was canceled."});
    EXPECT_EQ(log.CountContaining("Unobserved"), 0);
}

TEST_F(TaskTest, ExceptionNobodyAwaitsIsLogged) {
    // The lambda object is gone after this statement while its coroutine is still suspended, so it
    // must not capture anything.
    []() -> Task<> {
        co_await engine::NextFrame();
        throw std::runtime_error("lost");
    }();
    TaskCompletionSource<> source;
    source.TrySetException(std::make_exception_ptr(std::runtime_error("never awaited")));
    RunFrames(1);
    EXPECT_EQ(log.Count("Unobserved exception in a task: lost"), 1);
    { TaskCompletionSource<> dropped = std::move(source); }
    // The report waits for the last handle: the source held the error unreported until the move
    // passed it on and the block ended.
    EXPECT_EQ(log.Count("Unobserved exception in a task: never awaited"), 1);
}

TEST_F(TaskTest, EngineEndDestroysSuspendedTasks) {
    // Outlives the engine: completing it later must not touch the destroyed coroutine.
    auto outer = std::make_shared<TaskCompletionSource<int>>();
    Calls calls;
    auto waitDelay = [](Calls& c) -> Task<> {
        co_await engine::Delay(100.0f);
        c.push_back("delay");
    };
    auto waitWorker = [](Calls& c) -> Task<> {
        co_await engine::RunOnWorker([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
        c.push_back("worker");
    };
    // Puts two coroutines between the source and the list, so that destroying the tasks has to
    // deal with one suspended task awaiting another.
    auto chain = [](Task<int> task, Calls& c) -> Task<> {
        auto inner = [](Task<int> t) -> Task<int> {
            co_return co_await t;
        };
        c.push_back(fmt::format("chain {}", co_await inner(std::move(task))));
    };
    waitDelay(calls);
    waitWorker(calls);
    chain(outer->GetTask(), calls);
    // Lets a frame pass with the three tasks suspended on a delay, a worker and a source.
    RunFrames(1);
    engine.reset();
    // The source still exists, but the coroutines that waited on it are destroyed, so completing
    // it must resume nothing.
    outer->TrySetResult(1);
    EXPECT_TRUE(calls.empty());
}

} // namespace
