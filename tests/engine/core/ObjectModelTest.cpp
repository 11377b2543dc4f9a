/*
 * Pins down the rules of the object model: when references turn null, when new components join the
 * frame, how time is scaled and capped, and what searches, scenes, singletons and services return.
 * Another group of tests changes a collection while it is being walked, be it components, event
 * handlers or frame hooks, and checks who is still called. Destroy takes effect at the end of a
 * frame and DestroyImmediate at once, so many tests depend on where they call RunFrames. Two tests
 * also compare the allocation counter before and after a loop to show that it allocates nothing.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Ref;
using testing_support::Recorder;

class ObjectModelTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> calls;
};

// Knows nothing of the engine's object types, so a Ref to it has to learn by other means that the
// object behind it is gone.
struct ITarget {
    virtual ~ITarget() = default;
    virtual int Value() const = 0;
};

class Target : public engine::Behaviour, public ITarget {
public:
    int Value() const override { return 7; }
};

// Adds nothing; it lets the tests tell a search that accepts subclasses from a check for the exact
// type.
class Derived : public Target {};

// Held in a static list, as game code keeps registries of live objects.
std::vector<Ref<ITarget>> registry;

TEST_F(ObjectModelTest, RefsReadNullOnceTheirObjectIsDestroyed) {
    GameObject* a = GameObject::Create("a");
    Target* target = a->AddComponent<Target>();
    Ref<GameObject> object = a;
    Ref<Target> component = target;
    // The cast gives a pointer to another base part of the same component, and this Ref must turn
    // null along with the others.
    Ref<ITarget> viaInterface = static_cast<ITarget*>(target);
    registry = {viaInterface};

    engine::Object::Destroy(a);
    EXPECT_EQ(object.Get(), a) << "Destroy takes effect at the end of the frame";
    EXPECT_EQ(registry[0]->Value(), 7);
    RunFrames(1);

    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(component, nullptr);
    EXPECT_EQ(viaInterface, nullptr);
    EXPECT_FALSE(registry[0]);
    // The list outlives the test and its engine, so it must not keep references for whatever runs
    // next.
    registry.clear();
}

TEST_F(ObjectModelTest, DestroyImmediateNullsAtOnceAndDestroyingAComponentKeepsItsObject) {
    GameObject* a = GameObject::Create("a");
    Ref<Target> target = a->AddComponent<Target>();
    Ref<GameObject> object = a;
    engine::Object::DestroyImmediate(target.Get());
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(a->GetComponent<Target>(), nullptr);
    RunFrames(1);
    EXPECT_NE(object, nullptr);
    // The one left is the transform that every object has.
    EXPECT_EQ(a->Components().size(), 1u);
}

TEST_F(ObjectModelTest, StartRunsBeforeTheFirstUpdateAlsoForComponentsAddedLater) {
    class Spawner : public engine::Behaviour {
    public:
        explicit Spawner(std::vector<std::string>* calls) : calls_(calls) {}
        void Update() override {
            if (!spawned_) {
                spawned_ = true;
                calls_->push_back("spawn");
                // Added in the middle of an Update: Awake and OnEnable run right here, inside the
                // call.
                GameObject::Create("late")->AddComponent<Recorder>(calls_, "late");
            }
        }

    private:
        std::vector<std::string>* calls_;
        bool spawned_ = false;
    };
    // A step this long keeps fixed updates out of the two short frames.
    engine::Time::SetFixedDeltaTime(1000.0f);
    GameObject::Create("spawner")->AddComponent<Spawner>(&calls);
    RunFrames(2);
    // One late.Update after two frames shows that the new component joins in the second, with
    // Start just before it.
    const std::vector<std::string> expected = {"spawn",      "late.Awake",  "late.OnEnable",
                                               "late.Start", "late.Update", "late.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(ObjectModelTest, FixedStepsFollowScaledTime) {
    class Counter : public engine::Behaviour {
    public:
        void FixedUpdate() override {
            ++steps;
            // Within a fixed update DeltaTime reads the length of the step, not that of the frame,
            // and the time scale does not change it.
            EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.02f);
        }
        int steps = 0;
    };
    struct Case {
        float scale;
        int steps;
    };
    // Sixty default frames make one second. At scale 1 that holds 1 / 0.02 = 50 steps, at scale 2
    // twice as many, and at 0 none, though unscaled time runs on.
    for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 50}, Case{2.0f, 100}, Case{0.5f, 25}}) {
        Counter* counter = GameObject::Create("c")->AddComponent<Counter>();
        engine::Time::SetTimeScale(c.scale);
        // The clocks carry on from one case to the next, so only differences can be compared.
        const float startScaled = engine::Time::ScaledTime();
        const float startUnscaled = engine::Time::UnscaledTime();
        RunFrames(60);
        EXPECT_EQ(counter->steps, c.steps) << "time scale " << c.scale;
        EXPECT_NEAR(engine::Time::ScaledTime() - startScaled, c.scale, 1e-4) << "time scale " << c.scale;
        EXPECT_NEAR(engine::Time::UnscaledTime() - startUnscaled, 1.0f, 1e-4);
        engine::Object::DestroyImmediate(&counter->GetGameObject());
    }
}

TEST_F(ObjectModelTest, LongFramesAreCappedForScaledTime) {
    RunFrames(1, 2.0f);
    // Only the scaled delta is capped, to a third of a second; the unscaled one keeps the full
    // two.
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 2.0f);
    EXPECT_EQ(engine::Time::FrameCount(), 1);
}

TEST_F(ObjectModelTest, FindsIncludeInactiveObjectsOnlyWhenAsked) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->GetTransform().SetParent(&parent->GetTransform());
    Target* hidden = child->AddComponent<Derived>();
    // The child is not switched off itself; it counts as inactive because its parent is.
    parent->SetActive(false);
    GameObject::Create("visible")->AddComponent<Target>();

    EXPECT_EQ(engine->FindObjectsOfType<Target>().size(), 1u);
    // The second hit is the hidden Derived: a search by type accepts subclasses, unlike
    // IsExactType below.
    EXPECT_EQ(engine->FindObjectsOfType<Target>(true).size(), 2u);
    EXPECT_EQ(engine->FindObjectOfType<Derived>(), nullptr);
    EXPECT_EQ(engine->FindObjectOfType<Derived>(true), hidden);
    EXPECT_EQ(parent->GetComponentInChildren<Target>(), nullptr);
    EXPECT_EQ(parent->GetComponentInChildren<Target>(true), hidden);
    EXPECT_TRUE(engine::IsExactType<Derived>(hidden));
    EXPECT_FALSE(engine::IsExactType<Target>(hidden));
}

TEST_F(ObjectModelTest, PersistentObjectsSurviveUnloadingTheirFormerScene) {
    engine::Scene& level = engine->CreateScene("Level");
    GameObject* kept = GameObject::Create("kept", &level);
    GameObject* lost = GameObject::Create("lost", &level);
    // Moves the object to the persistent scene, so unloading the level no longer covers it.
    engine->DontDestroyOnLoad(kept);
    Ref<GameObject> lostRef = lost;
    engine->UnloadScene(level);
    // No frame is run first: unloading destroys the scene's objects at once.
    EXPECT_EQ(lostRef, nullptr);
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_EQ(kept->GetScene(), &engine->PersistentScene());
    EXPECT_FALSE(level.IsLoaded());
}

class Manager : public engine::Singleton<Manager> {
public:
    // Registers the instance, but runs only once the object is active; until then Instance has to
    // find it by searching.
    void Awake() override { CreateSingleton(); }
};

TEST_F(ObjectModelTest, SingletonFindsBeforeRegistrationAndRejectsASecondInstance) {
    GameObject* first = GameObject::Create("First");
    first->SetActive(false);
    Manager* manager = first->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), manager) << "lookup includes inactive objects";

    GameObject* second = GameObject::Create("Second");
    // The object is active, so Awake runs during this call and meets the first manager. The
    // duplicate is logged now and gone after the next frame.
    Ref<Manager> duplicate = second->AddComponent<Manager>();
    EXPECT_EQ(log.Count("Instance of this singleton already exists! New: Second | Existing: First"), 1);
    RunFrames(1);
    EXPECT_EQ(duplicate, nullptr);
    EXPECT_EQ(Manager::Instance(), manager);
}

TEST_F(ObjectModelTest, ASingletonMissIsKeptUntilAnInstanceIsMade) {
    // A scene of some size: a search walks all of it.
    constexpr int kObjects = 200;
    constexpr int kLookups = 100;
    for (int i = 0; i < kObjects; ++i) {
        GameObject::Create("Filler");
    }
    // This first lookup does the search and keeps the miss, so it has to come before the counter
    // is read.
    EXPECT_EQ(Manager::Instance(), nullptr);
    const std::int64_t before = engine::AllocationCounter::Total();
    bool anyFound = false;
    for (int i = 0; i < kLookups; ++i) {
        // The result is collected in a flag because an assertion inside the loop could allocate
        // and spoil the count.
        anyFound = anyFound || Manager::Instance() != nullptr;
    }
    EXPECT_EQ(engine::AllocationCounter::Total() - before, 0) << "a kept miss searches nothing";
    EXPECT_FALSE(anyFound);

    // Made on an inactive object, the instance registers nothing itself; the lookup must find it.
    GameObject* later = GameObject::Create("Later");
    later->SetActive(false);
    Manager* made = later->AddComponent<Manager>();
    // Making an instance has to discard the kept miss, or this lookup would still return null.
    EXPECT_EQ(Manager::Instance(), made);
    engine::Object::DestroyImmediate(later);
    // Nor may a found instance be returned once it has been destroyed.
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(ObjectModelTest, ComponentsAreWalkedInPlaceSkippingOnesDestroyedOnTheWay) {
    GameObject* object = GameObject::Create("Holder");
    auto* first = object->AddComponent<Target>();
    auto* second = object->AddComponent<Derived>();
    auto* third = object->AddComponent<Target>();
    std::vector<engine::Component*> seen;
    seen.reserve(8); // so that only the walk could allocate
    const std::int64_t before = engine::AllocationCounter::Total();
    for (engine::Component* component : object->Components()) {
        seen.push_back(component);
    }
    EXPECT_EQ(engine::AllocationCounter::Total() - before, 0);
    // The transform and the three components added above.
    EXPECT_EQ(seen.size(), 4u);

    seen.clear();
    for (engine::Component* component : object->Components()) {
        seen.push_back(component);
        if (component == first) {
            // Destroys the next component in line while the walk stands on the one before it; the
            // walk must pass over it and still reach the third.
            engine::Object::DestroyImmediate(second);
        }
    }
    EXPECT_EQ(seen, (std::vector<engine::Component*>{&object->GetTransform(), first, third}));

    seen.clear();
    for (engine::Component* component : object->Components()) {
        seen.push_back(component);
        if (component == first) {
            object->AddComponent<Target>();
        }
    }
    // Transform, first and third. The new one is counted only by the fresh look at the list below.
    EXPECT_EQ(seen.size(), 3u) << "one added during the walk is not part of it";
    EXPECT_EQ(object->Components().size(), 4u);
}

TEST_F(ObjectModelTest, EventsAreSafeAgainstChangesDuringARaise) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Captured by reference, so the first handler sees the handle that is assigned only after it
    // was added.
    engine::EventHandle second = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Takes out a handler whose turn in this raise is still to come, so "second" is never
        // recorded. On the second raise the handle is stale and removing it does nothing.
        event.Remove(second);
        event.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    GameObject* owner = GameObject::Create("owner");
    event.Add(owner, [&](int) { calls.push_back("owned"); });

    event.Invoke(1);
    // The handler tied to this owner falls silent without being removed by hand.
    engine::Object::DestroyImmediate(owner);
    event.Invoke(2);
    const std::vector<std::string> expected = {"first 1", "owned", "first 2", "added 2"};
    EXPECT_EQ(calls, expected);
    // The first handler and the two it added, one in each raise; the dead owner's handler no
    // longer counts.
    EXPECT_EQ(event.Count(), 3u);
}

TEST_F(ObjectModelTest, FrameHooksRunByOrderAndAreSafeAgainstChangesWhileTheyRun) {
    // Hides the fixture's pointer of the same name. The namespace can still be written as engine::
    // because lookup before :: ignores variables.
    engine::Engine& engine = *engine::Engine::Current();
    engine::HookHandle late = 0;
    engine.AddHook(engine::FramePhase::AfterUpdate, 5, [&] { calls.push_back("order 5"); });
    engine.AddHook(engine::FramePhase::AfterUpdate, 0, [&] {
        calls.push_back("order 0");
        if (late != 0) {
            // Removes the hook of order 9 before its turn in the same phase, so "removed" never
            // appears.
            engine.RemoveHook(late);
            late = 0;
            // Order -1 has already been passed in this frame, so the hook first runs in the next
            // one, ahead of order 0.
            engine.AddHook(engine::FramePhase::AfterUpdate, -1, [&] { calls.push_back("added"); });
        }
    });
    late = engine.AddHook(engine::FramePhase::AfterUpdate, 9, [&] { calls.push_back("removed"); });
    engine.AddHook(engine::FramePhase::EndOfFrame, 0, [&] { calls.push_back("end"); });
    RunFrames(2);
    const std::vector<std::string> expected = {"order 0", "order 5", "end", "added",
                                               "order 0", "order 5", "end"};
    EXPECT_EQ(calls, expected);
}

TEST_F(ObjectModelTest, ExceptionInACallbackIsLoggedAndOthersStillRun) {
    class Thrower : public engine::Behaviour {
    public:
        void Update() override { throw std::runtime_error("broken update"); }
    };
    // Made before the recorder, so the exception is thrown while another component still waits for
    // its calls.
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("r")->AddComponent<Recorder>(&calls, "r");
    RunFrames(1);
    EXPECT_EQ(log.Count("broken update"), 1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "r.LateUpdate"), calls.end());
}

TEST_F(ObjectModelTest, LayersOutsideTheRangeAreRefused) {
    GameObject* a = GameObject::Create("a");
    a->SetLayer(17);
    a->SetLayer(32);
    // The refused value leaves the earlier layer in place and logs a single error.
    EXPECT_EQ(a->Layer(), 17);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1);
}

} // namespace

namespace {

// Takes the engine that makes it as its constructor argument, which GetService supplies.
class CountingService : public engine::EngineService {
public:
    explicit CountingService(engine::Engine& owner) : engine(owner) {}
    engine::Engine& engine;
    int uses = 0;
};

TEST_F(ObjectModelTest, ServicesAreMadeOncePerEngine) {
    // FindService only looks, whereas GetService makes the service on first use; the count of two
    // below shows that both calls reached the same one.
    EXPECT_EQ(engine->FindService<CountingService>(), nullptr);
    engine->GetService<CountingService>().uses++;
    engine->GetService<CountingService>().uses++;
    EXPECT_EQ(engine->FindService<CountingService>()->uses, 2);
    EXPECT_EQ(&engine->GetService<CountingService>().engine, engine.get());
}

} // namespace
