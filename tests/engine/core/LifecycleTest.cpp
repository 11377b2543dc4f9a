/*
 * Runs a table of small scenarios and compares the exact list of callbacks that recording
 * components write down. Each case gets the list and a function that runs one engine frame, and
 * may add "--" to separate what happened before a step from what came after. Recorders write to
 * the list through a pointer, each entry being the recorder's label and the callback's name. The
 * whole list is compared, so an extra call fails a case just as a missing or misplaced one does.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using testing_support::Recorder;
using Calls = std::vector<std::string>;

struct LifecycleCase {
    // Also becomes the name of the generated test, so it must be unique and use only characters
    // GoogleTest accepts there.
    const char* name;
    // Cases that need no frame leave the second parameter unnamed.
    std::function<void(Calls&, std::function<void()> frame)> scenario;
    Calls expected;
};

const LifecycleCase kCases[] = {
    {"AddToActiveObject",
     [](Calls& calls, auto frame) {
         // Awake and OnEnable run while the component is being added; Start waits for the first
         // frame.
         GameObject::Create("a")->AddComponent<Recorder>(&calls, "a");
         frame();
     },
     {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
    {"AddToInactiveObjectWaitsForActivation",
     [](Calls& calls, auto frame) {
         GameObject* a = GameObject::Create("a");
         a->SetActive(false);
         a->AddComponent<Recorder>(&calls, "a");
         // This frame must leave nothing behind, which is why the marker comes first in the
         // expected list.
         frame();
         calls.push_back("--");
         a->SetActive(true);
     },
     {"--", "a.Awake", "a.OnEnable"}},
    {"DisabledComponentAwakesButNeverStarts",
     [](Calls& calls, auto frame) {
         GameObject* a = GameObject::Create("a");
         a->SetActive(false);
         // Disabled before its object becomes active, so activation brings Awake alone; enabling
         // it later gives OnEnable at once and Start in the next frame.
         a->AddComponent<Recorder>(&calls, "a")->SetEnabled(false);
         a->SetActive(true);
         frame();
         calls.push_back("--");
         a->GetComponent<Recorder>()->SetEnabled(true);
         frame();
     },
     {"a.Awake", "--", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
    {"DeactivationReachesSubtreeDepthFirst",
     [](Calls& calls, auto) {
         GameObject* parent = GameObject::Create("p");
         GameObject* child = GameObject::Create("c");
         GameObject* grandchild = GameObject::Create("g");
         child->GetTransform().SetParent(&parent->GetTransform());
         grandchild->GetTransform().SetParent(&child->GetTransform());
         parent->AddComponent<Recorder>(&calls, "p");
         child->AddComponent<Recorder>(&calls, "c");
         grandchild->AddComponent<Recorder>(&calls, "g");
         // Drops the Awake and OnEnable calls of the setup, so only the two switches below are
         // compared.
         calls.clear();
         parent->SetActive(false);
         parent->SetActive(true);
     },
     {"p.OnDisable", "c.OnDisable", "g.OnDisable", "p.OnEnable", "c.OnEnable", "g.OnEnable"}},
    {"InactiveChildStaysOffWhenParentReturns",
     [](Calls& calls, auto) {
         GameObject* parent = GameObject::Create("p");
         GameObject* child = GameObject::Create("c");
         child->GetTransform().SetParent(&parent->GetTransform());
         child->AddComponent<Recorder>(&calls, "c");
         // The child's own setting outlasts both changes of its parent, so neither of them reaches
         // the recorder.
         child->SetActive(false);
         calls.clear();
         parent->SetActive(false);
         parent->SetActive(true);
     },
     {}},
    {"DestroyWaitsForEndOfFrame",
     [](Calls& calls, auto frame) {
         GameObject* a = GameObject::Create("a");
         a->AddComponent<Recorder>(&calls, "a");
         frame();
         calls.clear();
         engine::Object::Destroy(a);
         // Nothing stands before the marker: Destroy only notes the request, and the object still
         // gets a full Update and LateUpdate before it goes.
         calls.push_back("--");
         frame();
     },
     {"--", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
    {"DestroyImmediateRunsNowParentFirst",
     [](Calls& calls, auto) {
         GameObject* parent = GameObject::Create("p");
         GameObject* child = GameObject::Create("c");
         child->GetTransform().SetParent(&parent->GetTransform());
         parent->AddComponent<Recorder>(&calls, "p");
         child->AddComponent<Recorder>(&calls, "c");
         calls.clear();
         // The whole subtree is disabled before the first OnDestroy, and all of it happens inside
         // this call.
         engine::Object::DestroyImmediate(parent);
         calls.push_back("--");
     },
     {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy", "--"}},
    {"NeverActivatedObjectGetsNoDestroy",
     [](Calls& calls, auto) {
         GameObject* a = GameObject::Create("a");
         a->SetActive(false);
         a->AddComponent<Recorder>(&calls, "a");
         // Awake never ran, so there is nothing to undo and neither OnDisable nor OnDestroy is
         // called.
         engine::Object::DestroyImmediate(a);
     },
     {}},
    {"SecondDestroyDoesNothing",
     [](Calls& calls, auto frame) {
         // Held in a Ref because the third Destroy comes after the object is gone: the Ref then
         // gives null, where a raw pointer would dangle.
         engine::Ref<GameObject> a = GameObject::Create("a");
         a->AddComponent<Recorder>(&calls, "a");
         calls.clear();
         engine::Object::Destroy(a.Get());
         engine::Object::Destroy(a.Get());
         frame();
         engine::Object::Destroy(a.Get());
         frame();
     },
     {"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
    {"DestroyingOneComponentKeepsTheObject",
     [](Calls& calls, auto frame) {
         GameObject* a = GameObject::Create("a");
         Recorder* first = a->AddComponent<Recorder>(&calls, "a1");
         a->AddComponent<Recorder>(&calls, "a2");
         frame();
         calls.clear();
         // The first component still takes part in the frame that removes it. Updates of both come
         // before either LateUpdate, since a frame goes phase by phase and not component by
         // component.
         engine::Object::Destroy(first);
         frame();
         frame();
     },
     {"a1.Update", "a2.Update", "a1.LateUpdate", "a2.LateUpdate", "a1.OnDisable", "a1.OnDestroy", "a2.Update",
      "a2.LateUpdate"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failure would print the case as raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

class LifecycleTest : public testing_support::EngineTest,
                      public ::testing::WithParamInterface<LifecycleCase> {
protected:
    // Fixed steps have their own tests; keep them out of these sequences.
    void SetUp() override { engine::Time::SetFixedDeltaTime(1000.0f); }

    // Starts empty for each case, because GoogleTest builds a new fixture for every test.
    Calls calls;
};

TEST_P(LifecycleTest, CallbacksArriveInEngineOrder) {
    GetParam().scenario(calls, [this] { RunFrames(1); });
    EXPECT_EQ(calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
