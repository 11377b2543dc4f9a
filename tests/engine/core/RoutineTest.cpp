/*
 * Checks at which point of a frame routines resume and what ends them, by running the engine a few
 * frames at a time. A Probe keeps the current phase in a static string, routine bodies note it
 * with the frame number, and the test compares the notes with an expected list. One table of waits
 * and one of ways to stop feed the parameterised tests; single tests cover allocation, handles,
 * exceptions and inactive objects. Routines hold references to test locals, so those must live as
 * long as the routine can resume.
 */
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;
using Calls = std::vector<std::string>;

/// Marks where in the frame its callbacks are, so a routine step can note "frame:phase".
class Probe : public engine::Behaviour {
public:
    // Shared by the probes and not cleared between callbacks, so it names the last one that ran. A
    // routine resumed between Update and LateUpdate reads "Update".
    static inline std::string phase;
    void Start() override { phase = "Start"; }
    void FixedUpdate() override { phase = "Fixed"; }
    void Update() override { phase = "Update"; }
    void LateUpdate() override { phase = "Late"; }
};

void Note(Calls& calls) {
    calls.push_back(fmt::format("{}:{}", Time::FrameCount(), Probe::phase));
}

struct OrderCase {
    const char* name;
    float timeScale;
    // A plain function pointer, so the lambdas in the table can't capture; the list reaches them
    // as a parameter.
    Routine (*routine)(Calls&);
    // Empty when the wait must not finish within the frames the test runs.
    Calls expected;
};

Routine Child(Calls& calls) {
    co_await engine::WaitForNextFrame();
    calls.push_back("child");
}

const OrderCase kOrderCases[] = {
    {"NextFrameResumesAfterUpdate",
     1.0f,
     [](Calls& c) -> Routine {
         // Starting a routine runs its body up to the first wait, so this note still falls in
         // Start of frame 1.
         Note(c);
         co_await engine::WaitForNextFrame();
         Note(c);
         co_await engine::WaitForNextFrame();
         Note(c);
     },
     {"1:Start", "2:Update", "3:Update"}},
    {"EndOfFrameAfterLateUpdateThenNextFrame",
     1.0f,
     [](Calls& c) -> Routine {
         co_await engine::WaitForEndOfFrame();
         Note(c);
         co_await engine::WaitForEndOfFrame();
         Note(c);
     },
     {"1:Late", "2:Late"}},
    {"FixedUpdateResumesEachStep",
     1.0f,
     [](Calls& c) -> Routine {
         // Both waits end in frame 1: a frame of 0.1 seconds has room for at least two fixed
         // steps, and each wait takes one.
         co_await engine::WaitForFixedUpdate();
         Note(c);
         co_await engine::WaitForFixedUpdate();
         Note(c);
     },
     {"1:Fixed", "1:Fixed"}},
    {"ScaledSecondsCountGameTime",
     1.0f,
     [](Calls& c) -> Routine {
         // The wait begins in frame 1, so frame 2 is the first to count: 0.2 seconds have passed
         // in frame 3 and 0.3 in frame 4.
         co_await engine::WaitForSeconds(0.25f);
         Note(c);
     },
     {"4:Update"}},
    {"ZeroSecondsWaitForTheNextFrame",
     1.0f,
     [](Calls& c) -> Routine {
         co_await engine::WaitForSeconds(0.0f);
         Note(c);
     },
     {"2:Update"}},
    {"ScaledSecondsStallAtTimeScaleZero",
     0.0f,
     [](Calls& c) -> Routine {
         co_await engine::WaitForSeconds(0.25f);
         Note(c);
     },
     {}},
    {"FixedUpdateStallsAtTimeScaleZero",
     0.0f,
     [](Calls& c) -> Routine {
         co_await engine::WaitForFixedUpdate();
         Note(c);
     },
     {}},
    {"RealSecondsRunAtTimeScaleZero",
     0.0f,
     [](Calls& c) -> Routine {
         // Game time stands still here, yet three frames of 0.1 seconds are enough, as in the
         // scaled case.
         co_await engine::WaitForSecondsRealtime(0.25f);
         Note(c);
     },
     {"4:Update"}},
    {"ConditionCheckedAfterEachUpdate",
     1.0f,
     [](Calls& c) -> Routine {
         co_await engine::WaitUntil([] { return Time::FrameCount() >= 3; });
         Note(c);
         // The condition is already false when this wait begins, so the routine goes on within
         // frame 3.
         co_await engine::WaitWhile([] { return Time::FrameCount() < 3; });
         Note(c);
     },
     {"3:Update", "3:Update"}},
    {"NestedRoutineIsWaitedFor",
     1.0f,
     [](Calls& c) -> Routine {
         // The child ends in frame 2 and its waiter goes on in that same frame, right after it.
         co_await Child(c);
         Note(c);
     },
     {"child", "2:Update"}},
};

class RoutineOrderTest : public testing_support::EngineTest,
                         public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RoutineOrderTest, ResumesAtItsPhase) {
    const OrderCase& test = GetParam();
    Calls calls;
    Time::SetTimeScale(test.timeScale);
    struct Starter : Probe {
        Routine (*routine)(Calls&) = nullptr;
        Calls* calls = nullptr;
        void Start() override {
            // Sets the phase first, because the routine's opening step runs in the next call and
            // would otherwise note a stale one.
            Probe::Start();
            StartRoutine(routine(*calls));
        }
    };
    // Start is held back until the first frame, which leaves time to fill in the two fields it
    // reads.
    auto* starter = GameObject::Create("probe")->AddComponent<Starter>();
    starter->routine = test.routine;
    starter->calls = &calls;
    RunFrames(5, 0.1f);
    EXPECT_EQ(calls, test.expected);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique,
// which binds the name field of the table.
INSTANTIATE_TEST_SUITE_P(Routines, RoutineOrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Never ends by itself, so a count that stands still means the routine was stopped.
Routine CountFrames(int& count) {
    for (;;) {
        co_await engine::WaitForNextFrame();
        ++count;
    }
}

struct StopCase {
    const char* name;
    void (*act)(GameObject& object, Probe& probe);
    bool keepsRunning;
};

const StopCase kStopCases[] = {
    {"DeactivatingTheObject", [](GameObject& o, Probe&) { o.SetActive(false); }, false},
    {"DeactivatingAParent",
     [](GameObject& o, Probe&) {
         // Only the parent's flag is cleared and the object's own stays set, so the stop has to
         // follow the hierarchy.
         GameObject* parent = GameObject::Create("parent");
         o.GetTransform().SetParent(&parent->GetTransform());
         parent->SetActive(false);
     },
     false},
    {"DestroyingTheObject", [](GameObject& o, Probe&) { engine::Object::Destroy(&o); }, false},
    {"DestroyingTheComponent", [](GameObject&, Probe& p) { engine::Object::DestroyImmediate(&p); }, false},
    {"StopAllRoutines", [](GameObject&, Probe& p) { p.StopAllRoutines(); }, false},
    {"DisablingOnlyTheComponent", [](GameObject&, Probe& p) { p.SetEnabled(false); }, true},
};

class RoutineStopTest : public testing_support::EngineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, StopsWithItsObject) {
    GameObject* object = GameObject::Create("a");
    auto* probe = object->AddComponent<Probe>();
    int count = 0;
    probe->StartRoutine(CountFrames(count));
    RunFrames(2);
    // The routine was started before the first frame, so frame 1 already counts.
    ASSERT_EQ(count, 2);
    // Tests false once the object is destroyed, when the raw pointer would dangle.
    const engine::Ref<GameObject> alive = object;
    GetParam().act(*object, *probe);
    RunFrames(1); // a queued Destroy takes effect at the end of this frame
    const int settled = count;
    RunFrames(2);
    // Of the cases, only the one that clears the object's own flag gets in here. Switching the
    // object on again must not revive the routine.
    if (alive && !alive->ActiveSelf()) {
        alive->SetActive(true);
        RunFrames(2);
    }
    // The surviving routine goes from 3 to 5 after settled was read; a stopped one stays where it
    // was.
    EXPECT_EQ(count > settled, GetParam().keepsRunning) << count;
}

INSTANTIATE_TEST_SUITE_P(Routines, RoutineStopTest, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

using RoutineTest = testing_support::EngineTest;

// Waits a frame with locals of the given size alive across the wait, then checks they kept their values.
template <std::size_t Bytes>
Routine HoldLocals(int& ended, int& intact) {
    // Used on both sides of the wait, so it has to be kept in the coroutine frame, whose size
    // grows with Bytes.
    std::array<unsigned char, Bytes> locals;
    for (std::size_t i = 0; i < Bytes; ++i) {
        // Mixing in the size gives each size its own pattern: the first byte is 8 for 8 bytes and
        // 400 mod 256 = 144 for 400.
        locals[i] = static_cast<unsigned char>(i * 7 + Bytes);
    }
    co_await engine::WaitForNextFrame();
    bool same = true;
    for (std::size_t i = 0; i < Bytes; ++i) {
        same = same && locals[i] == static_cast<unsigned char>(i * 7 + Bytes);
    }
    ++ended;
    intact += same ? 1 : 0;
}

// A breaking structure starts a routine per chunk in one frame: once such a wave has come and gone, the
// next one takes the same frames and entries again. Frames of every size keep their locals, the largest
// ones (past the pooled sizes) included.
TEST_F(RoutineTest, AWaveOfRoutinesAllocatesNothingOnceOneHasEnded) {
    constexpr int kWave = 300;
    auto* probe = GameObject::Create("a")->AddComponent<Probe>();
    int ended = 0;
    int intact = 0;
    auto wave = [&] {
        for (int i = 0; i < kWave; ++i) {
            probe->StartRoutine(HoldLocals<8>(ended, intact));
            probe->StartRoutine(HoldLocals<400>(ended, intact));
        }
        RunFrames(2);
    };
    wave();
    // Read after the first wave has filled the pools. The difference also covers the two frames
    // run by the second wave, so they must not allocate either.
    const std::int64_t before = engine::AllocationCounter::Total();
    wave();
    EXPECT_EQ(engine::AllocationCounter::Total() - before, 0);
    probe->StartRoutine(HoldLocals<4000>(ended, intact));
    RunFrames(2);
    // Two waves of 2 * 300 routines plus the large one make 1201.
    EXPECT_EQ(ended, 4 * kWave + 1);
    EXPECT_EQ(intact, ended);
}

TEST_F(RoutineTest, StopRoutineStopsOnlyItsOwnRoutine) {
    auto* a = GameObject::Create("a")->AddComponent<Probe>();
    auto* b = GameObject::Create("b")->AddComponent<Probe>();
    int first = 0;
    int second = 0;
    RoutineHandle handle = a->StartRoutine(CountFrames(first));
    a->StartRoutine(CountFrames(second));
    // The handle belongs to a, so asking b changes nothing and first still reaches 1.
    b->StopRoutine(handle);
    RunFrames(1);
    a->StopRoutine(handle);
    RunFrames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    auto* probe = GameObject::Create("a")->AddComponent<Probe>();
    int count = 0;
    probe->StartRoutine([]() -> Routine {
        co_await engine::WaitForNextFrame();
        throw std::runtime_error("routine failed");
    }());
    probe->StartRoutine(CountFrames(count));
    RunFrames(3);
    EXPECT_EQ(log.Count("routine failed"), 1);
    // The counter also resumes in the frame of the exception, so it misses none of the three.
    EXPECT_EQ(count, 3);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsObjectEndsAtItsNextWait) {
    GameObject* object = GameObject::Create("a");
    auto* probe = object->AddComponent<Probe>();
    Calls calls;
    // Takes its objects as parameters rather than captures: the closure is a temporary that is
    // gone after this statement, while the coroutine lives on and would read captures through it.
    probe->StartRoutine([](GameObject& o, Calls& c) -> Routine {
        co_await engine::WaitForNextFrame();
        o.SetActive(false);
        c.push_back("after deactivation");
        co_await engine::WaitForNextFrame();
        c.push_back("never");
    }(*object, calls));
    RunFrames(3);
    EXPECT_EQ(calls, Calls{"after deactivation"});
}

TEST_F(RoutineTest, WaiterOfAStoppedRoutineGoesOnInTheNextFrame) {
    auto* worker = GameObject::Create("worker")->AddComponent<Probe>();
    auto* boss = GameObject::Create("boss")->AddComponent<Probe>();
    int count = 0;
    RoutineHandle work = worker->StartRoutine(CountFrames(count));
    Calls calls;
    boss->StartRoutine([](RoutineHandle w, Calls& c) -> Routine {
        // CountFrames never finishes, so only the stop can release this wait.
        co_await w;
        Note(c);
    }(work, calls));
    RunFrames(1);
    worker->GetGameObject().SetActive(false);
    // Stopping the worker doesn't resume the waiter on the spot.
    EXPECT_TRUE(calls.empty());
    RunFrames(1);
    EXPECT_EQ(calls, Calls{"2:Update"});
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    GameObject* object = GameObject::Create("sleeper");
    auto* probe = object->AddComponent<Probe>();
    object->SetActive(false);
    int count = 0;
    // A refused start gives back a handle that tests false.
    EXPECT_FALSE(probe->StartRoutine(CountFrames(count)));
    EXPECT_EQ(log.Count("Routine couldn't be started because the game object 'sleeper' is inactive"), 1);
}

} // namespace
