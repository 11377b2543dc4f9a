/*
 * Checks which contact and trigger callbacks reach a behaviour, in what order, and what a
 * collision tells each of its two sides. The tests build small scenes from the shared helpers,
 * advance them in frames of equal length and then read what a Recorder, a ContactProbe or a Driver
 * gathered on the way. Recorder logs are mostly compared after compacting, because the number of
 * stay callbacks depends on how many steps a pair touches. Tests that loop over cases share one
 * scene between rounds, so each round destroys its own objects before the next one starts.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using physics_test::Ball;
using physics_test::Box;
using physics_test::Ground;
using physics_test::Recorder;
using Events = std::vector<std::string>;

namespace {

class ContactTest : public testing_support::EngineTest {
protected:
    // Each frame lasts 0.02 s, so 50 steps are one simulated second. The step counts and fall
    // distances in the tests rest on that length.
    void Step(int steps) { RunFrames(steps, 0.02f); }
};

// A ball dropped onto the ground touches it, stays, and every way of ending the contact gives one exit
// on both sides and nothing after it.
TEST_F(ContactTest, ContactEndsWithExitOnBothSidesHoweverItEnds) {
    struct Case {
        const char* name;
        std::function<void(GameObject& ball, GameObject& ground)> end;
    };
    const Case cases[] = {
        {"ball deactivated",
         [](GameObject& b, GameObject&) {
             b.SetActive(false);
         }},
        {"ball destroyed",
         [](GameObject& b, GameObject&) {
             Object::Destroy(&b);
         }},
        {"ball destroyed at once",
         [](GameObject& b, GameObject&) {
             Object::DestroyImmediate(&b);
         }},
        {
            "ball collider disabled",
            [](GameObject& b, GameObject&) { b.GetComponent<Collider>()->SetEnabled(false); },
        },
        {"ball's body destroyed, collider stays static",
         [](GameObject& b, GameObject&) {
             // Both colliders stay where they are and still touch. The exit has to come from the
             // pair losing its only body, not from the two moving apart.
             Object::DestroyImmediate(b.GetComponent<Rigidbody>());
         }},
        {"ground deactivated",
         [](GameObject&, GameObject& g) {
             g.SetActive(false);
         }},
        {"ball lifted away",
         [](GameObject& b, GameObject&) {
             // From this height the ball falls only about 0.05 in the five steps that follow, so
             // it cannot land again and add a second enter to the logs.
             b.GetTransform().SetPosition({0, 5, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& ground = Ground()->GetGameObject();
        auto* groundLog = ground.AddComponent<Recorder>();
        Rigidbody* ball = Ball("ball", {0, 0.6f, 0});
        // Some cases destroy the ball, so it is held through a Ref, which can be tested afterwards
        // to learn whether the object is still there. A plain pointer could not tell.
        Ref<GameObject> ballObject(&ball->GetGameObject());
        Events ballEvents;
        // The list lives in the test because the recorder may be destroyed together with the ball,
        // while the exit it wrote must still be read below.
        ballObject->AddComponent<Recorder>()->out = &ballEvents;
        // The ball's underside starts 0.1 above the ground and needs about 0.14 s, or seven steps,
        // to land. The rest of the 30 steps produce the stays.
        Step(30);
        ASSERT_GE(groundLog->events.size(), 2u);
        EXPECT_EQ(groundLog->Compact(), (Events{"CollisionEnter ball", "CollisionStay ball"}));
        EXPECT_EQ(physics_test::Compact(ballEvents),
                  (Events{"CollisionEnter ground", "CollisionStay ground"}));

        c.end(*ballObject, ground);
        Step(5);
        EXPECT_EQ(groundLog->Compact().back(), "CollisionExit ball");
        // Three entries are the enter, the merged stays and the exit. Compacting merges only
        // repeated stays, so a second exit, or a stay after the exit, would make a fourth entry
        // and fail here.
        EXPECT_EQ(groundLog->Compact().size(), 3u);
        EXPECT_EQ(physics_test::Compact(ballEvents).back(), "CollisionExit ground");
        EXPECT_EQ(physics_test::Compact(ballEvents).size(), 3u);
        Object::DestroyImmediate(&ground);
        // Destroyed only if the case left it alive. Without this a surviving ball would fall onto
        // the next round's ground and mix into its logs.
        if (ballObject) {
            Object::DestroyImmediate(ballObject.Get());
        }
        Step(1);
    }
}

// The trigger spans heights -0.5 to 0.5 and the ball's underside starts at 1.5, so the ball
// enters, crosses and leaves well within the two seconds. The final height shows that the trigger
// did not hold it up.
TEST_F(ContactTest, TriggerSeesABallPassThroughAndGetsNoContacts) {
    BoxCollider* trigger = Box("trigger", {0, 0, 0}, {4, 1, 4});
    trigger->SetIsTrigger(true);
    auto* triggerLog = trigger->GetGameObject().AddComponent<Recorder>();
    Rigidbody* ball = Ball("ball", {0, 2, 0});
    auto* ballLog = ball->GetGameObject().AddComponent<Recorder>();
    Step(100);
    EXPECT_EQ(triggerLog->Compact(), (Events{"TriggerEnter ball", "TriggerStay ball", "TriggerExit ball"}));
    EXPECT_EQ(ballLog->Compact(),
              (Events{"TriggerEnter trigger", "TriggerStay trigger", "TriggerExit trigger"}));
    EXPECT_LT(ball->GetTransform().Position().y, -2.0f);
}

// Both boxes reach half a unit into the ground, so the shapes do overlap and only the kind of the
// objects can keep the log empty.
TEST_F(ContactTest, StaticObjectsAndKinematicSolidsAmongThemselvesGetNoCallbacks) {
    auto* groundLog = Ground()->GetGameObject().AddComponent<Recorder>();
    Box("static overlap", {0, 0, 0});
    BoxCollider* kinematic = Box("kinematic overlap", {2, 0, 0}, Vector3::One(), true);
    // Set before the first step. A dynamic body would collide with the ground there and write an
    // enter.
    kinematic->AttachedRigidbody()->SetIsKinematic(true);
    Step(5);
    EXPECT_TRUE(groundLog->events.empty());
}

// Callbacks go to the collider's object and the body's object, disabled behaviours included, once each.
TEST_F(ContactTest, CallbacksReachColliderObjectAndBodyObjectAlsoDisabledOnes) {
    Ground();
    GameObject* root = GameObject::Create("root");
    // The child's box sits at the root's own position, so its underside starts 0.05 above the
    // ground. At rest the root is at 0.5, which the last check expects.
    root->GetTransform().SetPosition({0, 0.55f, 0});
    root->AddComponent<Rigidbody>();
    auto* rootLog = root->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("child");
    child->GetTransform().SetParent(&root->GetTransform(), false);
    child->AddComponent<BoxCollider>();
    auto* childLog = child->AddComponent<Recorder>();
    auto* disabledLog = child->AddComponent<Recorder>();
    disabledLog->SetEnabled(false);
    Step(10);
    for (Recorder* log : {rootLog, childLog, disabledLog}) {
        ASSERT_FALSE(log->events.empty());
        EXPECT_EQ(log->events.front(), "CollisionEnter ground");
        // Counted in the raw log rather than the compacted one. The child is the collider's object
        // and the root the body's object, and neither may be told twice of the same beginning.
        EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "CollisionEnter ground"), 1);
    }
    EXPECT_NEAR(root->GetTransform().Position().y, 0.5f, 0.05f);
}

// Keeps what the latest enter callback told, so that the test can compare both sides after the
// steps. A second enter would overwrite the first, and the normal stays as it was when a collision
// brings no contact points.
class ContactProbe : public Behaviour {
public:
    void OnCollisionEnter(const Collision& c) override {
        if (c.ContactCount() > 0) {
            normal = c.GetContact(0).normal;
        }
        impulse = c.Impulse();
        relativeVelocity = c.RelativeVelocity();
        other = c.GetCollider();
        body = c.GetRigidbody();
    }
    Vector3 normal, impulse, relativeVelocity;
    Collider* other = nullptr;
    Rigidbody* body = nullptr;
};

// The ball falls 2.5 before it touches, which takes about 36 of the 60 steps and gives a speed
// near 7, clear of the bound of 5. Relative velocity is the other side's minus the receiver's own:
// 0 - (-7) = 7 for the ball and -7 for the ground.
TEST_F(ContactTest, CollisionTellsNormalImpulseAndRelativeVelocityFromTheReceiversSide) {
    BoxCollider* ground = Ground();
    auto* groundProbe = ground->GetGameObject().AddComponent<ContactProbe>();
    Rigidbody* ball = Ball("ball", {0, 3, 0});
    auto* ballProbe = ball->GetGameObject().AddComponent<ContactProbe>();
    Step(60);
    EXPECT_NEAR(ballProbe->normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(groundProbe->normal.y, -1.0f, 1e-3f);
    EXPECT_GT(ballProbe->impulse.y, 0.0f);
    EXPECT_LT(groundProbe->impulse.y, 0.0f);
    EXPECT_GT(ballProbe->relativeVelocity.y, 5.0f); // the ground comes up at the falling ball
    EXPECT_LT(groundProbe->relativeVelocity.y, -5.0f);
    EXPECT_EQ(ballProbe->other, ground);
    // The ground has a collider but no body, so the ball is told of a collider only.
    EXPECT_EQ(ballProbe->body, nullptr);
    EXPECT_EQ(groundProbe->body, ball);
}

TEST_F(ContactTest, TurningASolidIntoATriggerEndsTheContactAndBeginsATrigger) {
    BoxCollider* ground = Ground();
    auto* groundLog = ground->GetGameObject().AddComponent<Recorder>();
    Ball("ball", {0, 0.5f, 0});
    Step(5);
    ground->SetIsTrigger(true);
    Step(2);
    const Events events = groundLog->Compact();
    // Stops the test before the indexing below could run past the end. Entries 0 and 1 are the
    // enter and the stays from the solid phase, so the exit must be entry 2, ahead of the
    // trigger's enter.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[2], "CollisionExit ball");
    EXPECT_EQ(events[3], "TriggerEnter ball");
}

TEST_F(ContactTest, IgnoredLayersPassThroughAlsoAfterALayerChange) {
    Physics::IgnoreLayerCollision(3, 17);
    auto* groundLog = Ground(3)->GetGameObject().AddComponent<Recorder>();
    // Layer 9 is not part of the ignored pair, so the ball first rests on the ground. That makes
    // the later fall the effect of the layer change alone.
    Rigidbody* chunk = Ball("chunk", {0, 0.5f, 0}, 9);
    Step(25);
    EXPECT_NEAR(chunk->GetTransform().Position().y, 0.5f, 0.05f);
    chunk->GetGameObject().SetLayer(17);
    Step(25);
    EXPECT_LT(chunk->GetTransform().Position().y, -0.5f);
    EXPECT_EQ(groundLog->Compact().back(), "CollisionExit chunk");
    // Asked with the layers in the opposite order to the call above, since the setting holds for
    // the pair and not for a direction.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(17, 3));
}

TEST_F(ContactTest, BodyWithoutCollisionDetectionMeetsNothing) {
    auto* groundLog = Ground()->GetGameObject().AddComponent<Recorder>();
    // In one second of free fall the ball drops nearly 5 from height 1, so the bound of -1 is
    // passed only if the ground did not stop it.
    Rigidbody* ball = Ball("ball", {0, 1, 0});
    ball->SetDetectCollisions(false);
    Step(50);
    EXPECT_LT(ball->GetTransform().Position().y, -1.0f);
    EXPECT_TRUE(groundLog->events.empty());
}

// Contacts are gathered only where someone listens, so a listener that comes later must be heard.
TEST_F(ContactTest, ListenerAddedToATouchingPairHearsTheContactFromTheNextStep) {
    struct Case {
        const char* name;
        bool onChild; // on the child object that holds the body's collider, else on the body's object
    };
    for (const Case& c : {Case{"on the body's object", false}, Case{"on the collider's child", true}}) {
        BoxCollider* ground = Ground();
        GameObject* crate = GameObject::Create("crate");
        crate->GetTransform().SetPosition({0, 0.5f, 0});
        crate->AddComponent<Rigidbody>();
        GameObject* shell = GameObject::Create("shell");
        shell->GetTransform().SetParent(&crate->GetTransform(), false);
        shell->AddComponent<BoxCollider>();
        // The crate touches the ground for ten steps with nobody listening. The newcomer must
        // still get an enter first, not a stay, although the contact itself is old.
        Step(10);
        auto* log = (c.onChild ? shell : crate)->AddComponent<Recorder>();
        Step(1);
        EXPECT_EQ(log->Compact(), (Events{"CollisionEnter ground"})) << c.name;
        Object::DestroyImmediate(crate);
        Object::DestroyImmediate(&ground->GetGameObject());
    }
}

// Moves its object by its transform every fixed step, as the game drives its vehicle, and keeps the
// largest contact impulse it is told.
class Driver : public Behaviour {
public:
    void FixedUpdate() override {
        // The step is added to wherever the simulation left the body, so a push out of a solid is
        // kept. At speed 8 it moves 0.16 per step, over three times the sink allowed below.
        GetTransform().SetPosition(GetTransform().Position() + velocity * Time::FixedDeltaTime());
    }
    void OnCollisionEnter(const Collision& c) override { Take(c); }
    void OnCollisionStay(const Collision& c) override { Take(c); }
    Vector3 velocity;
    float impulse = 0.0f;

private:
    // Takes the largest of the enter and stay impulses, because the blow that stops the body need
    // not come with the enter.
    void Take(const Collision& c) { impulse = std::max(impulse, c.Impulse().Magnitude()); }
};

TEST_F(ContactTest, BodyDrivenByItsTransformMeetsWhatIsInTheWayWithRealImpulsesAndBarelySinks) {
    // How deep a driven body may end up inside a solid it is driven against.
    constexpr float kSinkBound = 0.05f;
    struct Case {
        float speed;
        bool wall; // a static wall, else a heavy crate free to slide
    };
    const Case cases[] = {{0.8f, true}, {3.0f, true}, {8.0f, true}, {3.0f, false}, {8.0f, false}};
    for (const Case& c : cases) {
        BoxCollider* obstacle = Box("obstacle", {2, 0.5f, 0}, {1, 3, 3}, !c.wall); // face at x = 1.5
        if (!c.wall) {
            obstacle->AttachedRigidbody()->SetUseGravity(false);
            obstacle->AttachedRigidbody()->SetMass(10.0f);
        }
        // The car's front starts at x = 1.3, 0.2 short of the obstacle. Even the slowest case
        // covers that in about 13 of its 50 steps.
        BoxCollider* car = Box("car", {0.8f, 0.5f, 0}, Vector3::One(), true);
        Rigidbody* body = car->AttachedRigidbody();
        // There is no ground in this scene. Without gravity the car and crate stay level, and the
        // drive is the only thing that brings them together.
        body->SetUseGravity(false);
        auto* driver = car->GetGameObject().AddComponent<Driver>();
        driver->velocity = {c.speed, 0, 0};
        float deepest = 0.0f;
        for (int i = 0; i < 50; ++i) {
            Step(1);
            // Read anew after each step because a crate moves when pushed. The car's front minus
            // this face is negative across a gap and positive when the car has sunk in.
            const float face = obstacle->GetTransform().Position().x - 0.5f;
            deepest = std::max(deepest, car->GetTransform().Position().x + 0.5f - face);
        }
        // Stopping (or nearly stopping) a unit mass at the driven speed.
        EXPECT_GT(driver->impulse, 0.5f * c.speed) << c.speed << (c.wall ? " wall" : " crate");
        EXPECT_LT(deepest, kSinkBound) << c.speed << (c.wall ? " wall" : " crate");
        if (c.wall) {
            // Keeps none of the drive and is not thrown back (a slow push out of the surface at most).
            EXPECT_NEAR(body->Velocity().x, 0.0f, 0.15f * c.speed) << c.speed;
        } else {
            EXPECT_GT(obstacle->AttachedRigidbody()->Velocity().x, 0.5f * c.speed) << "pushed along";
        }
        Object::DestroyImmediate(&obstacle->GetGameObject());
        Object::DestroyImmediate(&car->GetGameObject());
    }
}

} // namespace
