/*
 * Runs tweens and sequences on a simulated clock of quarter-second frames and checks where their
 * targets stand, which callbacks ran and how the handles report the end. A typical test starts
 * tweens on new objects, advances the frames, and compares the result with values worked out from
 * the elapsed time. Callbacks append to a shared list, so their order can be compared as a whole.
 * Besides running to the end, tweens are killed, completed early, looped, nested, awaited by a
 * task, and ended by a destroyed target or a throwing callback.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTask.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

// Quarter-second frames keep the timeline exact in floats.
constexpr float kFrame = 0.25f;

// GoogleTest builds a new fixture for each test, so the list of calls starts empty; a test that
// loops over cases has to clear it itself.
class TweenTest : public testing_support::EngineTest {
protected:
    // Four steps make one second of unscaled time.
    void Step(int frames = 1) { RunFrames(frames, kFrame); }
    engine::Transform& Object(const char* name = "target") {
        return GameObject::Create(name)->GetTransform();
    }
    std::vector<std::string> calls;
};

// The tolerance absorbs the rounding of interpolation; checking by axis makes a failure name the
// axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TweenTest, SequencePlacesAppendsJoinsDelaysIntervalsAndCallbacks) {
    engine::Transform& target = Object();
    engine::Sequence sequence = Tweens::CreateSequence();
    // The join starts with the move before it, at 0, and its delay puts the scale at 0.5 to 1.5 s.
    // The interval is added after that longer end, so the callback falls at 2.0 s and the last
    // move runs from 2.0 to 3.0 s. The inserted callback has an absolute time and lengthens
    // nothing.
    sequence.Append(engine::DOMove(target, {4, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .Join(engine::DOScale(target, 3.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back("call@" + std::to_string(engine::Time::ScaledTime())); })
        .Append(engine::DOMove(target, {4, 2, 0}, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.75f,
                        [&] { calls.push_back("insert@" + std::to_string(engine::Time::ScaledTime())); });
    sequence.OnComplete([&] { calls.push_back("done@" + std::to_string(engine::Time::ScaledTime())); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.0f);

    Step(2); // 0.5 s
    ExpectNear(target.Position(), {2, 0, 0});
    // The delay has only just run out, so the scale has not moved yet.
    ExpectNear(target.LocalScale(), {1, 1, 1});
    Step(2); // 1.0 s: the move is done, the joined scale half way
    ExpectNear(target.Position(), {4, 0, 0});
    ExpectNear(target.LocalScale(), {2, 2, 2});
    Step(2); // 1.5 s
    ExpectNear(target.LocalScale(), {3, 3, 3});
    Step(4); // 2.5 s: the last move started from where the first ended
    ExpectNear(target.Position(), {4, 1, 0});
    EXPECT_TRUE(sequence.IsActive());
    Step(2); // 3.0 s
    ExpectNear(target.Position(), {4, 2, 0});
    // Comparing times as text works because multiples of 0.25 are exact and std::to_string prints
    // six decimals. The inserted callback comes first although it was added last.
    EXPECT_EQ(calls, (std::vector<std::string>{"insert@0.750000", "call@2.000000", "done@3.000000"}));
    EXPECT_FALSE(sequence.IsActive());
    // A finished handle is no longer active but still remembers that it completed.
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, KillStopsInPlaceWhileCompleteJumpsToTheEndWithCallbacks) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so the table can hold the
        // action itself.
        void (*finish)(Tween&);
        float x;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, 5.0f, {"kill"}},
        {"complete", [](Tween& t) { t.Complete(); }, 10.0f, {"update", "complete", "kill"}},
        {"kill completing", [](Tween& t) { t.Kill(true); }, 10.0f, {"update", "complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        engine::Transform& target = Object(c.name);
        Tween tween = engine::DOMove(target, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
        Step(2);
        // The callbacks are attached only after the half second has run, so an "update" in the
        // list can come only from the finishing call or a later frame.
        tween.OnUpdate([&] { calls.push_back("update"); })
            .OnComplete([&] { calls.push_back("complete"); })
            .OnKill([&] { calls.push_back("kill"); });
        c.finish(tween);
        // These extra frames would show a killed tween that still moved its target or called back
        // a second time.
        Step(4);
        EXPECT_FLOAT_EQ(target.Position().x, c.x);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(tween.IsActive());
        // Only the cases that end at x = 10 count as complete; a plain kill leaves x at 5 and the
        // flag false.
        EXPECT_EQ(tween.IsComplete(), c.x == 10.0f);
    }
}

TEST_F(TweenTest, CompletingASequenceRunsEveryNestedCallbackInTimelineOrder) {
    engine::Transform& target = Object();
    engine::Sequence sequence = Tweens::CreateSequence();
    // The jump and the rotation share 0 to 0.5 s, the callback sits at 0.5 s and the scale runs
    // from there to 1.5 s.
    sequence
        .Append(engine::DOLocalJump(target, {1, 0, 0}, 1.5f, 1, 0.5f).OnComplete([&] {
            calls.push_back("jump");
        }))
        .Join(engine::DOLocalRotateQuaternion(target, engine::Quaternion::Euler(0, 90, 0), 0.5f))
        .AppendCallback([&] { calls.push_back("callback"); })
        .Append(engine::DOScale(target, 2.0f, 1.0f));
    sequence.OnComplete([&] { calls.push_back("sequence"); });
    Step(1);
    // At 0.25 s the jump is half done and the scale has not begun. Completing must therefore
    // finish the first, pass the callback and also carry out the later step from its start.
    sequence.Complete();
    ExpectNear(target.LocalPosition(), {1, 0, 0});
    ExpectNear(target.LocalEulerAngles(), {0, 90, 0});
    ExpectNear(target.LocalScale(), {2, 2, 2});
    EXPECT_EQ(calls, (std::vector<std::string>{"jump", "callback", "sequence"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
    engine::Transform& scaled = Object("scaled");
    engine::Transform& unscaled = Object("unscaled");
    engine::DOMove(scaled, {1, 0, 0}, 1.0f);
    // SetUpdate(true) puts this tween on unscaled time, so four frames bring it to its end while
    // the other one does not move.
    Tween real = engine::DOMove(unscaled, {1, 0, 0}, 1.0f).SetUpdate(true);
    engine::Time::SetTimeScale(0.0f);
    Step(4);
    EXPECT_FLOAT_EQ(scaled.Position().x, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.Position().x, 1.0f);
    EXPECT_TRUE(real.IsComplete());
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    GameObject* object = GameObject::Create("doomed");
    Tween tween = engine::DOMove(object->GetTransform(), {1, 0, 0}, 1.0f)
                      .OnComplete([&] { calls.push_back("complete"); })
                      .OnKill([&] { calls.push_back("kill"); });
    Step(1);
    // The target goes away after one frame, in the middle of the tween.
    engine::Object::DestroyImmediate(object);
    Step(4);
    EXPECT_FALSE(tween.IsActive());
    // Losing the target counts as a kill and not as a completion, and it leaves nothing in the
    // log.
    EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(TweenTest, SpeedBasedTweensTakeTheirTimeFromTheDistance) {
    engine::Transform& mover = Object("mover");
    // With SetSpeedBased the last argument is units per second: 10 units at 5 take 2 s.
    Tween move = engine::DOMove(mover, {10, 0, 0}, 5.0f).SetSpeedBased().SetEase(Ease::Linear);
    engine::Transform& walker = Object("walker");
    // Three straight segments of length 3, 4 and 0 (a repeated point) at 7 units per second.
    Tween path =
        engine::DOPath(walker, {{3, 0, 0}, {3, 4, 0}, {3, 4, 0}}, 7.0f).SetSpeedBased().SetEase(Ease::Linear);
    Step(2);
    // Half a second at 7 units per second covers 3.5 units: the whole first segment and 0.5 of the
    // second.
    ExpectNear(walker.Position(), {3, 0.5f, 0});
    Step(5);
    EXPECT_FALSE(move.IsComplete());
    ExpectNear(mover.Position(), {8.75f, 0, 0});
    Step(1);
    EXPECT_TRUE(move.IsComplete());
    // The duration reported is the time worked out from the distance, not the 5 that was passed
    // in.
    EXPECT_FLOAT_EQ(move.Duration(), 2.0f);
    EXPECT_TRUE(path.IsComplete());
}

TEST_F(TweenTest, JumpsArcOverTheStraightLine) {
    engine::Transform& single = Object("single");
    engine::Transform& twice = Object("twice");
    engine::DOJump(single, {4, 0, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    engine::DOJump(twice, {4, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    Step(1);
    // Two jumps in one second take half a second each, so 0.25 s is the top of the first, a
    // quarter of the way along.
    ExpectNear(twice.Position(), {1, 2, 0});
    Step(1);
    ExpectNear(single.Position(), {2, 2, 0});
    // Between its two jumps the object is back on the line, while the single jump is at its peak.
    ExpectNear(twice.Position(), {2, 0, 0});
    Step(2);
    ExpectNear(single.Position(), {4, 0, 0});
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    float restart = 0.0f;
    float yoyo = 0.0f;
    // The returned handle is dropped here, and the tween runs on without it.
    Tweens::To([] { return 0.0f; }, [&](float v) { restart = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2);
    Tween back = Tweens::To([] { return 0.0f; }, [&](float v) { yoyo = v; }, 1.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLoops(2, engine::LoopType::Yoyo);
    // 1.25 s is a quarter into the second loop: the restarting value is at 0.25, the returning one
    // at 1 - 0.25.
    Step(5);
    EXPECT_FLOAT_EQ(restart, 0.25f);
    EXPECT_FLOAT_EQ(yoyo, 0.75f);
    Step(3);
    EXPECT_FLOAT_EQ(restart, 1.0f);
    // An even number of yoyo loops ends at the start value, and that still counts as complete.
    EXPECT_FLOAT_EQ(yoyo, 0.0f);
    EXPECT_TRUE(back.IsComplete());
}

TEST_F(TweenTest, KillAllEndsTopLevelTweensAndTheirSequences) {
    engine::Transform& target = Object();
    Tween alone = engine::DOMove(target, {1, 0, 0}, 1.0f);
    Tween inner = engine::DOScale(target, 2.0f, 1.0f);
    engine::Sequence sequence = Tweens::CreateSequence();
    sequence.Append(inner);
    Step(1);
    // The nested scale is not counted by itself: the two are the lone move and the sequence.
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndEndsOnlyItsTween) {
    engine::Transform& target = Object();
    Tween failing =
        engine::DOMove(target, {1, 0, 0}, 1.0f).OnUpdate([] { throw std::runtime_error("broken"); });
    Tween fine = engine::DOScale(target, 2.0f, 0.5f);
    Step(2);
    // Two frames ran but only one exception is logged, because the first throw ended the tween.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Exception), 1);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_TRUE(fine.IsComplete());
}

TEST_F(TweenTest, AStartedTweenCannotJoinASequence) {
    engine::Transform& target = Object();
    Tween running = engine::DOMove(target, {1, 0, 0}, 1.0f);
    Step(1);
    engine::Sequence sequence = Tweens::CreateSequence();
    sequence.Append(running);
    // The refused tween leaves the sequence empty, with duration 0, and goes on running by itself.
    EXPECT_EQ(log.CountContaining("can be added to a sequence"), 1);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.0f);
    EXPECT_TRUE(running.IsActive());
}

} // namespace

namespace {

TEST_F(TweenTest, ATaskAwaitsATweenUntilItEnds) {
    engine::Transform& target = Object();
    Tween move = engine::DOMove(target, Vector3(4, 0, 0), 1.0f);
    bool resumed = false;
    // The closure needs a name that outlives the task: the coroutine reaches its captures through
    // the closure object, so calling a temporary lambda would leave them dangling after the first
    // suspension.
    auto waiter = [&]() -> engine::Task<> {
        co_await engine::WhenDone(move);
        resumed = true;
    };
    engine::Task<> task = waiter();
    Step(3);
    EXPECT_FALSE(resumed);
    // The move ends on the first of these frames, at 1.0 s; the other two leave time for the task
    // to resume.
    Step(3);
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(move.IsComplete());
    ExpectNear(target.Position(), Vector3(4, 0, 0));
}

} // namespace
