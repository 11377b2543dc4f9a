/*
 * Drives an Animator frame by frame over a small JSON controller and checks its state changes,
 * event calls and root motion, then checks how AnimatorController reads broken or missing input.
 * The fixture puts an animator and an event receiver on one object. Tests set parameters or jump
 * to a state, step time in fixed frames and compare the current state or the recorded calls.
 * Parameters lead to a transition only in an update, so a test has to step before it looks.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/Types.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;

// A quarter second is exact in binary, so repeated steps land precisely on event and exit times.
// Two frames finish the 0.5 s Arrive clip, four finish one pass of Idle.
constexpr float kFrame = 0.25f;

// A truck: idles, drives while "Driving" is set, spawns on a trigger and leaves through a one-shot
// "Exit" clip that ends in "Hidden" at its exit time. Layer 1 flashes a light with events.
const char* kTruck = R"({
  "parameters": [
    {"name": "Driving", "type": "bool"},
    {"name": "Spawn", "type": "trigger"},
    {"name": "Speed", "type": "float", "default": 1.5},
    {"name": "NumItems", "type": "int"}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Blink"}]},
      {"name": "Drive", "length": 1, "loop": true, "rootMotion": [0, 0, 4]},
      {"name": "Arrive", "length": 0.5, "events": [
        {"time": 1.0, "function": "OnEntranceAnimationCompleted"},
        {"time": 0.0, "function": "PlayDust", "string": "start"},
        {"time": 0.5, "function": "SetCurrentHeight01", "float": 0.5}]},
      {"name": "Exit", "length": 0.5},
      {"name": "Hidden", "length": 1}
    ], "transitions": [
      {"from": "Idle", "to": "Drive", "conditions": [{"parameter": "Driving", "mode": "if"}]},
      {"from": "Drive", "to": "Idle", "conditions": [{"parameter": "Driving", "mode": "ifNot"}]},
      {"from": "Idle", "to": "Arrive", "conditions": [{"parameter": "Spawn", "mode": "if"}]},
      {"from": "Arrive", "to": "Idle", "exitTime": 1.0},
      {"from": "Exit", "to": "Hidden", "exitTime": 1.0},
      {"from": "Hidden", "to": "Idle", "conditions": [{"parameter": "NumItems", "mode": "greater", "threshold": 2}]}
    ]},
    {"name": "Light", "states": [
      {"name": "Flash", "length": 2, "loop": true, "events": [{"time": 0.25, "function": "Flash"}]}
    ]}
  ]
})";

// Records the events its animator calls, as a component with named operations would receive them.
class TruckEvents : public engine::Behaviour {
public:
    // The names have to match the "function" strings in kTruck, since an event finds its operation
    // by name. The event's "string" or "float" value becomes the argument.
    static void Declare(engine::Declaration<TruckEvents>& d) {
        d.Operation("Blink", &TruckEvents::Blink);
        d.Operation("Flash", &TruckEvents::Flash);
        d.Operation("OnEntranceAnimationCompleted", &TruckEvents::OnEntranceAnimationCompleted);
        d.Operation("PlayDust", &TruckEvents::PlayDust);
        d.Operation("SetCurrentHeight01", &TruckEvents::SetCurrentHeight01);
    }
    void Blink() { Note("Blink"); }
    void Flash() { Note("Flash"); }
    void OnEntranceAnimationCompleted() { Note("OnEntranceAnimationCompleted"); }
    void PlayDust(std::string kind) { Note("PlayDust(" + kind + ")"); }
    void SetCurrentHeight01(float height) { Note("SetCurrentHeight01(" + std::to_string(height) + ")"); }

    // Not owned; it has to be set before the first event, because Note writes through it.
    std::vector<std::string>* calls = nullptr;
    // Optional. It runs inside the event call, so it can change the object while the animator
    // still has events to deliver.
    std::function<void(GameObject&)> onEvent;

private:
    // Records before calling back, so an event that switches the object off still appears in the
    // list.
    void Note(const std::string& call) {
        calls->push_back(Name() + "." + call);
        if (onEvent) {
            onEvent(GetGameObject());
        }
    }
};

class AnimatorTest : public testing_support::EngineTest {
protected:
    // The list is connected before any frame runs. Layer 0 starts in its default state Idle; layer
    // 1 names no default and starts in its only state, Flash.
    AnimatorTest() {
        engine::Types::Register<TruckEvents>("TruckEvents");
        controller = AnimatorController::Parse(kTruck, "Truck");
        object = GameObject::Create("truck");
        animator = object->AddComponent<Animator>();
        animator->SetController(controller);
        receiver = object->AddComponent<TruckEvents>();
        receiver->calls = &calls;
    }

    bool In(const char* state, int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }
    void Step(int frames = 1) { RunFrames(frames, kFrame); }

    std::shared_ptr<const AnimatorController> controller;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    TruckEvents* receiver = nullptr;
    std::vector<std::string> calls;
};

TEST_F(AnimatorTest, TransitionsFollowConditionsTriggersAndExitTimes) {
    ASSERT_TRUE(controller);
    EXPECT_TRUE(In("Idle"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);

    animator->SetBool("Driving", true);
    Step();
    EXPECT_TRUE(In("Drive"));
    animator->SetBool(Animator::StringToHash("Driving"), false);
    Step();
    EXPECT_TRUE(In("Idle"));

    // A trigger is used up by the transition it fires.
    animator->SetTrigger("Spawn");
    Step();
    EXPECT_TRUE(In("Arrive"));
    // Each frame is half of the 0.5 s clip, so the second one reaches exit time 1.0.
    Step(2);
    EXPECT_TRUE(In("Idle"));
    // A trigger left set would enter Arrive on the first of these frames, return to Idle on the
    // third and enter Arrive again on the fourth, so four frames expose it where three would not.
    Step(4);
    EXPECT_TRUE(In("Idle"));

    // Jumping to the end of a one-shot clip passes its exit time at the next update.
    animator->Play("Exit", 0, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    Step();
    EXPECT_TRUE(In("Hidden"));
    // The mode "greater" is strict: 2 against the threshold 2 stays in Hidden, 3 leaves it.
    animator->SetInteger("NumItems", 2);
    Step();
    EXPECT_TRUE(In("Hidden"));
    animator->SetInteger("NumItems", 3);
    Step();
    EXPECT_TRUE(In("Idle"));
}

// Arrive lists its events in the order 1.0, 0.0, 0.5, so the expected calls show that time decides
// and not the position in the JSON. Within one update, layer 0 delivers before layer 1.
TEST_F(AnimatorTest, EventsCallNamedOperationsInTimeOrderAcrossLayers) {
    calls.clear();
    animator->SetTrigger("Spawn");
    Step(); // Idle 0 -> 0.25, then into Arrive
    Step(); // Arrive 0 -> 0.5: the events at 0 and 0.5; Flash passes 0.25 of its 2 s clip at 0.5 s
    EXPECT_EQ(calls, (std::vector<std::string>{"truck.PlayDust(start)", "truck.SetCurrentHeight01(0.500000)",
                                               "truck.Flash"}));
    calls.clear();
    Step();  // Arrive reaches its end, then back to Idle
    Step(3); // Idle passes 0.5 once
    EXPECT_EQ(calls, (std::vector<std::string>{"truck.OnEntranceAnimationCompleted", "truck.Blink"}));

    // A looping clip calls its event once in every pass, also when one update spans several passes.
    calls.clear();
    // Idle goes from 0.75 to 3.75 passes and meets 1.5, 2.5 and 3.5. The light goes from 1.5 s to
    // 4.5 s and meets its event at 2.5 s and 4.5 s; the latter lies exactly on the end of the
    // update and still counts.
    animator->Advance(3.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"truck.Blink", "truck.Blink", "truck.Blink", "truck.Flash",
                                               "truck.Flash"}));
}

TEST_F(AnimatorTest, AReceiverThatSwitchesTheObjectOffStopsLaterEvents) {
    animator->Play("Arrive", 0, 0.0f);
    receiver->onEvent = [](GameObject& o) {
        o.SetActive(false);
    };
    // The first update has the events at 0 and 0.5 due. PlayDust switches the object off, so
    // SetCurrentHeight01 is dropped although it belongs to the same update.
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"truck.PlayDust(start)"}));
}

TEST_F(AnimatorTest, WritesWhileInactiveAreLostAndUnknownParametersAreLogged) {
    object->SetActive(false);
    animator->SetBool("Driving", true);
    animator->SetTrigger("Spawn");
    animator->Play("Exit");
    object->SetActive(true);
    // Any write that survived would show here: the bool would lead to Drive, the trigger to
    // Arrive, and Exit would be only half played after 0.25 s.
    Step();
    EXPECT_TRUE(In("Idle"));
    EXPECT_FALSE(animator->GetBool("Driving"));

    animator->SetBool("Drivng", true);
    animator->SetFloat("Driving", 1.0f);
    EXPECT_EQ(log.CountContaining("has no parameter with id"), 1);
    EXPECT_EQ(log.Count("Animator on 'truck': parameter 'Driving' is a bool, not a float"), 1);

    // A disabled animator stands still.
    animator->SetEnabled(false);
    animator->SetBool("Driving", true);
    Step();
    EXPECT_TRUE(In("Idle"));
}

// With OnAnimatorMove on the object, the animator hands over each update's movement and leaves the
// transform alone.
class RootMotionTaker : public engine::Behaviour {
public:
    void OnAnimatorMove() override { moved = moved + GetComponent<Animator>()->DeltaPosition(); }
    engine::Vector3 moved;
};

TEST_F(AnimatorTest, RootMotionGoesToOnAnimatorMoveOrMovesTheObject) {
    // Turned by 90 degrees about y, the object faces along x, so the clip's movement along z has
    // to come out on x.
    object->GetTransform().SetEulerAngles({0, 90, 0});
    animator->SetApplyRootMotion(true);
    // Drive returns to Idle while Driving is unset, so the bool has to be set for the state to
    // last.
    animator->SetBool("Driving", true);
    animator->Play("Drive");
    // Drive moves 4 units in its 1 s pass; two frames cover 0.5 s and so 2 units.
    Step(2);
    EXPECT_NEAR(object->GetTransform().Position().x, 2.0f, 1e-4f);

    GameObject* other = GameObject::Create("taker");
    Animator* handled = other->AddComponent<Animator>();
    RootMotionTaker* taker = other->AddComponent<RootMotionTaker>();
    handled->SetController(controller);
    handled->SetApplyRootMotion(true);
    handled->SetBool("Driving", true);
    handled->Play("Drive");
    Step(1);
    EXPECT_NEAR(taker->moved.z, 1.0f, 1e-4f);
    EXPECT_NEAR(other->GetTransform().Position().z, 0.0f, 1e-4f);
}

TEST(AnimatorControllerTest, BrokenPartsAreLoggedAndSkipped) {
    testing_support::LogCapture log;
    // A broken entry costs only itself and what depends on it: A is dropped for its type, which
    // leaves the transition testing A without a parameter, so that one goes too.
    const auto controller = AnimatorController::Parse(R"({
      "parameters": [{"name": "A", "type": "colour"}, {"name": "B", "type": "bool"}],
      "layers": [{"name": "L", "defaultState": "Nowhere", "states": [{"name": "S"}, {"name": "T"}],
        "transitions": [{"from": "S", "to": "U"}, {"from": "S", "to": "T", "conditions": [{"parameter": "A"}]},
                        {"from": "S", "to": "T", "conditions": [{"parameter": "B", "mode": "ifNot"}]}]}]
    })",
                                                      "Broken");
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->Parameters().size(), 1u);
    // An unknown default falls back to the first state, S.
    EXPECT_EQ(controller->Layers()[0].defaultState, 0);
    EXPECT_EQ(controller->Layers()[0].states[0].transitions.size(), 1u);
    EXPECT_EQ(log.Count("Animator controller 'Broken': parameter 'A' has an unknown type"), 1);
    EXPECT_EQ(log.Count("Animator controller 'Broken': transition from 'S' to 'U' names an unknown state"),
              1);
    EXPECT_EQ(log.Count("Animator controller 'Broken': default state of layer 'L' is unknown"), 1);
    EXPECT_EQ(log.CountContaining("has a condition on an unknown parameter"), 1);

    EXPECT_EQ(AnimatorController::Parse("{ not json", "Garbage"), nullptr);
    EXPECT_EQ(log.CountContaining("Animator controller 'Garbage' cannot be read"), 1);
    // Reading would copy the value recursively and overflow the stack.
    EXPECT_EQ(AnimatorController::Parse(R"({"parameters": )" + std::string(100000, '['), "Deep"), nullptr);
    // The text before the brackets is 15 bytes and its brace is level 1. The 64th bracket
    // therefore opens level 65 and stands at offset 78, counted from 0.
    EXPECT_EQ(
        log.Count("Animator controller 'Deep' cannot be read: it nests deeper than 64 levels (at byte 78)"),
        1);
    EXPECT_EQ(AnimatorController::Load("/nonexistent/Truck.json"), nullptr);
    EXPECT_EQ(log.Count("Animator controller '/nonexistent/Truck.json' cannot be opened"), 1);
}

TEST(AnimatorControllerTest, LoadsAFileNamedAfterTheAsset) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rubble-animator-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "rubble-Truck.json";
    // The temporary stream closes the file at the end of this statement, so the content is written
    // before Load reads it.
    std::ofstream(path) << kTruck;
    const auto controller = AnimatorController::Load(path);
    // Removed before the assertions, because a failing ASSERT leaves the test at once and would
    // leave the folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->Name(), "rubble-Truck");
    EXPECT_EQ(controller->Layers().size(), 2u);
}

} // namespace
