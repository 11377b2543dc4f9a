// Physics step cost through the engine against bare Bullet, in the same program. Each scene is one list
// of shapes; both halves put it into Bullet in the same order (the static shapes first, as the engine's
// world adds them, then the bodies) with the same settings, run the same steps (timing only the steps),
// and must end with the same number of awake bodies and the same position checksum before the ratio is
// reported. engine_vs_bare is engine time / bare time: 1 means no overhead.
// Listened scenes put a contact listener on every body, as the game's chunks have; the bare half does the
// listeners' work in a plain callback over Bullet's manifolds, and both must have seen the same contact
// points. The engine half's heap allocations per step are counted once its contact lists have grown.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/support/BareWorld.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;
// The engine's defaults that the bare half copies: sleeping speeds and the angular drag.
constexpr float kSleepSpeed = 0.15f;
constexpr float kAngularDrag = 0.05f;
// Bullet's default collision margin; the engine's boxes take it unless they are thin.
constexpr float kMargin = 0.04f;
// A chunk structure may take this long to come to rest.
constexpr int kMaxSettleSteps = 3000;

enum class Kind { Static, Dynamic, Kinematic };
enum class Form { Box, Ball };

struct Shape {
    engine::Vector3 position;
    engine::Vector3 size; // a ball's diameter is size.x
    Kind kind;
    Form form = Form::Box;
};

// The engine's per-step damping for a drag (see Rigidbody): the bare half must damp alike.
float BulletDamping(float drag) {
    const float kept = std::pow(1.0f / (1.0f + kStep * drag), 1.0f / kStep);
    return 1.0f - kept;
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Surfaces closer than this count as touching, in the engine's contacts and so in the bare callback.
constexpr float kContactOffset = 0.01f;

// What a listener does with a contact, as little as a game's chunk does: counts its points and adds up
// their impulses. Both halves keep one.
struct Tally {
    long points = 0;
    double impulse = 0.0;
};

Tally engineTally;

class ContactTally final : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& c) override { Take(c); }
    void OnCollisionStay(const engine::Collision& c) override { Take(c); }
    void OnCollisionExit(const engine::Collision& c) override { Take(c); }

private:
    static void Take(const engine::Collision& c) {
        engineTally.points += c.ContactCount();
        engineTally.impulse += c.Impulse().Magnitude();
    }
};

// ---- engine half ----------------------------------------------------------------------------------

struct EngineHalf {
    engine::ManualClock clock;
    engine::Engine engine{&clock};
    std::vector<engine::Rigidbody*> bodies;

    explicit EngineHalf(const std::vector<Shape>& shapes, bool listened = false) {
        engineTally = {};
        for (const Shape& s : shapes) {
            engine::GameObject* object = engine::GameObject::Create("shape");
            object->GetTransform().SetPosition(s.position);
            if (s.form == Form::Ball) {
                object->AddComponent<engine::SphereCollider>()->SetRadius(s.size.x * 0.5f);
            } else {
                object->AddComponent<engine::BoxCollider>()->SetSize(s.size);
            }
            if (s.kind != Kind::Static) {
                auto* body = object->AddComponent<engine::Rigidbody>();
                body->SetIsKinematic(s.kind == Kind::Kinematic);
                bodies.push_back(body);
                if (listened) {
                    object->AddComponent<ContactTally>();
                }
            }
        }
        // Into the world before the clock starts.
        engine::PhysicsWorld::Get().SyncTransforms();
    }
    void Step() { engine.Frame(kStep); }
    void ReleaseAll() {
        for (engine::Rigidbody* body : bodies) {
            body->SetIsKinematic(false);
        }
    }
    void SetVelocity(int body, engine::Vector3 v) { bodies[body]->SetVelocity(v); }
    engine::Vector3 Velocity(int body) const { return bodies[body]->Velocity(); }
    int Awake() const {
        return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [](engine::Rigidbody* b) {
            return !b->IsKinematic() && !b->IsSleeping();
        }));
    }
    double Checksum() const {
        double sum = 0.0;
        for (const engine::Rigidbody* b : bodies) {
            const engine::Vector3 p = b->GetTransform().Position();
            sum += p.x + 2.0 * p.y + 3.0 * p.z;
        }
        return sum;
    }
};

// ---- bare half ------------------------------------------------------------------------------------

struct BareHalf : bench_support::BareWorld {
    bool listened = false;
    Tally tally;

    explicit BareHalf(const std::vector<Shape>& list, bool listen = false) : listened(listen) {
        for (const Shape& s : list) {
            if (s.kind == Kind::Static) {
                Add(s);
            }
        }
        for (const Shape& s : list) {
            if (s.kind != Kind::Static) {
                Add(s);
            }
        }
    }
    void Add(const Shape& s) {
        {
            btCollisionShape* shape = MakeShape(s);
            const btTransform pose(btQuaternion::getIdentity(),
                                   btVector3(s.position.x, s.position.y, s.position.z));
            if (s.kind == Kind::Static) {
                auto object = std::make_unique<btCollisionObject>();
                object->setCollisionShape(shape);
                object->setWorldTransform(pose);
                object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
                object->forceActivationState(ISLAND_SLEEPING);
                world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                objects.push_back(std::move(object));
                return;
            }
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
            info.m_startWorldTransform = pose;
            info.m_angularDamping = BulletDamping(kAngularDrag);
            auto body = std::make_unique<btRigidBody>(info);
            body->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
            btRigidBody* raw = body.get();
            objects.push_back(std::move(body));
            bodies.push_back(raw);
            Place(*raw, s.kind == Kind::Kinematic);
        }
    }
    btCollisionShape* MakeShape(const Shape& s) {
        std::unique_ptr<btCollisionShape> shape;
        if (s.form == Form::Ball) {
            shape = std::make_unique<btSphereShape>(s.size.x * 0.5f);
        } else {
            const btVector3 half(s.size.x * 0.5f, s.size.y * 0.5f, s.size.z * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(std::min(kMargin, 0.2f * std::min({half.x(), half.y(), half.z()})));
            shape = std::move(box);
        }
        shapes.push_back(std::move(shape));
        return shapes.back().get();
    }
    // Puts a body into the world as kinematic or dynamic of mass 1.
    void Place(btRigidBody& body, bool kinematic) {
        if (body.isInWorld()) {
            world.removeRigidBody(&body);
        }
        if (kinematic) {
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            btVector3 inertia;
            body.getCollisionShape()->calculateLocalInertia(1.0f, inertia);
            body.setMassProps(1.0f, inertia);
        }
        body.updateInertiaTensor();
        body.setGravity(kinematic ? btVector3(0, 0, 0) : world.getGravity());
        world.addRigidBody(&body);
        body.activate(true);
    }
    void Step() {
        world.stepSimulation(kStep, 0);
        if (listened) {
            Listen();
        }
    }
    // The listeners' work over the manifolds: each touching point once for every body that listens
    // (static ones do not), and none for pairs that both sleep.
    void Listen() {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = manifold->getBody0();
            const btCollisionObject* b = manifold->getBody1();
            if (!a->isActive() && !b->isActive()) {
                continue;
            }
            const int sides = (a->isStaticObject() ? 0 : 1) + (b->isStaticObject() ? 0 : 1);
            int points = 0;
            btVector3 impulse(0, 0, 0);
            for (int j = 0; j < manifold->getNumContacts(); ++j) {
                const btManifoldPoint& p = manifold->getContactPoint(j);
                if (p.getDistance() <= kContactOffset) {
                    ++points;
                    impulse += p.m_normalWorldOnB * p.getAppliedImpulse();
                }
            }
            if (points > 0) {
                tally.points += static_cast<long>(points) * sides;
                tally.impulse += static_cast<double>(impulse.length()) * sides;
            }
        }
    }
    // As the engine does: every released body leaves the world at once and returns at the next step.
    void ReleaseAll() {
        for (btRigidBody* body : bodies) {
            world.removeRigidBody(body);
        }
        for (btRigidBody* body : bodies) {
            Place(*body, false);
        }
    }
    void SetVelocity(int body, engine::Vector3 v) {
        bodies[body]->setLinearVelocity(btVector3(v.x, v.y, v.z));
        bodies[body]->activate(true);
    }
    engine::Vector3 Velocity(int body) const {
        const btVector3& v = bodies[body]->getLinearVelocity();
        return {v.x(), v.y(), v.z()};
    }
    int Awake() const {
        return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [](const btRigidBody* b) {
            return !b->isKinematicObject() && b->isActive();
        }));
    }
    double Checksum() const {
        double sum = 0.0;
        for (const btRigidBody* b : bodies) {
            const btVector3& p = b->getWorldTransform().getOrigin();
            sum += p.x() + 2.0 * p.y() + 3.0 * p.z();
        }
        return sum;
    }
};

// ---- running --------------------------------------------------------------------------------------

struct Run {
    double seconds = 0.0; // all timed steps
    double peak = 0.0;    // the slowest step
    int steps = 0;
    int awake = 0;
    double checksum = 0.0;
    std::int64_t allocations = 0; // in the steps after the warm-up
    int countedSteps = 0;
};

// Steps in which contact lists grow to their working size; allocations are counted after them.
constexpr int kWarmUpSteps = 100;

// What a scene does before each step (movers, releases); nothing by default.
struct Script {
    virtual ~Script() = default;
    virtual void BeforeStep(EngineHalf&, int) {}
    virtual void BeforeStep(BareHalf&, int) {}
};

template <typename Half>
void TimedStep(Half& half, Script& script, int step, Run& run) {
    const std::int64_t allocated = engine::AllocationCounter::Total();
    const double start = Now();
    script.BeforeStep(half, step);
    half.Step();
    const double took = Now() - start;
    if (step >= kWarmUpSteps) {
        run.allocations += engine::AllocationCounter::Total() - allocated;
        ++run.countedSteps;
    }
    run.seconds += took;
    run.peak = std::max(run.peak, took);
    ++run.steps;
}

template <typename Half>
void Finish(const Half& half, Run& run) {
    run.awake = half.Awake();
    run.checksum = half.Checksum();
}

// Runs both halves and reports their ratio, or fails the benchmark when they did not simulate alike.
// The halves take turns step by step, so that a busy machine slows both alike.
void Compare(benchmark::State& state, const std::vector<Shape>& shapes, Script& script, int steps,
             bool untilAsleep = false, bool listened = false) {
    Run engine, bare;
    Tally engineSaw, bareSaw;
    for (auto _ : state) {
        engine = {};
        bare = {};
        EngineHalf engineHalf(shapes, listened);
        BareHalf bareHalf(shapes, listened);
        for (int s = 0; s < steps; ++s) {
            const bool engineDone = untilAsleep && s > 0 && engineHalf.Awake() == 0;
            const bool bareDone = untilAsleep && s > 0 && bareHalf.Awake() == 0;
            if (engineDone && bareDone) {
                break;
            }
            if (!engineDone) {
                TimedStep(engineHalf, script, s, engine);
            }
            if (!bareDone) {
                TimedStep(bareHalf, script, s, bare);
            }
        }
        Finish(engineHalf, engine);
        Finish(bareHalf, bare);
        engineSaw = engineTally;
        bareSaw = bareHalf.tally;
    }
    state.counters["awake"] = engine.awake;
    state.counters["steps"] = engine.steps;
    state.counters["checksum_gap"] = std::fabs(engine.checksum - bare.checksum);
    // Float sums of thousands of positions: alike to a thousandth of a unit per body.
    const double tolerance = 1e-3 * static_cast<double>(shapes.size());
    if (engine.awake != bare.awake || engine.steps != bare.steps ||
        std::fabs(engine.checksum - bare.checksum) > tolerance) {
        char message[200];
        std::snprintf(message, sizeof message,
                      "halves differ: awake %d / %d, steps %d / %d, checksum %.4f / %.4f", engine.awake,
                      bare.awake, engine.steps, bare.steps, engine.checksum, bare.checksum);
        state.SkipWithError(message);
        return;
    }
    if (listened) {
        state.counters["contact_points"] = static_cast<double>(engineSaw.points);
        // Impulses are summed in another order in each half: alike to a part in a thousand.
        const double impulseGap = std::fabs(engineSaw.impulse - bareSaw.impulse);
        if (engineSaw.points != bareSaw.points || engineSaw.points == 0 ||
            impulseGap > 1e-3 * std::max(1.0, bareSaw.impulse)) {
            char message[200];
            std::snprintf(message, sizeof message, "listeners differ: points %ld / %ld, impulse %.4f / %.4f",
                          engineSaw.points, bareSaw.points, engineSaw.impulse, bareSaw.impulse);
            state.SkipWithError(message);
            return;
        }
    }
    // Bullet's own allocations (new manifolds and pairs) show in both halves alike.
    if (engine.countedSteps > 0 && bare.countedSteps > 0) {
        state.counters["engine_allocations_per_step"] =
            static_cast<double>(engine.allocations) / engine.countedSteps;
        state.counters["bare_allocations_per_step"] =
            static_cast<double>(bare.allocations) / bare.countedSteps;
    }
    state.counters["engine_ms_per_step"] = 1000.0 * engine.seconds / engine.steps;
    state.counters["bare_ms_per_step"] = 1000.0 * bare.seconds / bare.steps;
    state.counters["engine_vs_bare"] = engine.seconds / bare.seconds;
    if (untilAsleep) {
        state.counters["engine_peak_ms"] = 1000.0 * engine.peak;
        state.counters["bare_peak_ms"] = 1000.0 * bare.peak;
        state.counters["peak_engine_vs_bare"] = engine.peak / bare.peak;
    }
}

Shape Ground(float size) {
    return {{0, -0.5f, 0}, {size, 1, size}, Kind::Static};
}

// 2,000 unit boxes in 10 layers of 200, 0.5 apart, dropped onto the ground where they settle and sleep.
void BM_SettleBoxes(benchmark::State& state) {
    std::vector<Shape> shapes = {Ground(200)};
    for (int i = 0; i < 2000; ++i) {
        const int layer = i / 200, row = (i % 200) / 20, column = i % 20;
        shapes.push_back(
            {{column * 1.5f - 15.0f, 1.0f + layer * 1.5f, row * 1.5f - 7.5f}, {1, 1, 1}, Kind::Dynamic});
    }
    Script none;
    Compare(state, shapes, none, 500);
}
BENCHMARK(BM_SettleBoxes)->Iterations(1)->Unit(benchmark::kSecond);

// 2,000 unit boxes stacked 20 high on a 10 x 10 footprint, touching: every box presses on the next.
void BM_StressPile(benchmark::State& state) {
    std::vector<Shape> shapes = {Ground(200)};
    for (int i = 0; i < 2000; ++i) {
        const int layer = i / 100, row = (i % 100) / 10, column = i % 10;
        shapes.push_back(
            {{column * 1.0f - 5.0f, 0.5f + layer * 1.0f, row * 1.0f - 5.0f}, {1, 1, 1}, Kind::Dynamic});
    }
    Script none;
    Compare(state, shapes, none, 300);
}
BENCHMARK(BM_StressPile)->Iterations(1)->Unit(benchmark::kSecond);

// 5,000 static unit cubes in a 100 x 50 grid, 3 units apart, with 50 balls driven through them.
struct Movers : Script {
    static engine::Vector3 Velocity(int ball, int step) {
        const float heading = ball * 0.7f + step * 0.01f;
        return {5.0f * std::cos(heading), 0.0f, 5.0f * std::sin(heading)};
    }
    template <typename Half>
    void Drive(Half& half, int step) {
        for (int b = 0; b < 50; ++b) {
            const engine::Vector3 v = Velocity(b, step);
            half.SetVelocity(b, {v.x, half.Velocity(b).y, v.z});
        }
    }
    void BeforeStep(EngineHalf& half, int step) override { Drive(half, step); }
    void BeforeStep(BareHalf& half, int step) override { Drive(half, step); }
};

void BM_StaticGridWithMovers(benchmark::State& state) {
    std::vector<Shape> shapes = {Ground(400)};
    for (int b = 0; b < 50; ++b) {
        shapes.push_back({{b * 3.0f - 73.5f, 0.5f, 1.5f}, {1, 1, 1}, Kind::Dynamic, Form::Ball});
    }
    for (int i = 0; i < 5000; ++i) {
        shapes.push_back(
            {{(i % 100) * 3.0f - 150.0f, 0.5f, (i / 100) * 3.0f - 75.0f}, {1, 1, 1}, Kind::Static});
    }
    Movers movers;
    Compare(state, shapes, movers, 500);
}
BENCHMARK(BM_StaticGridWithMovers)->Iterations(1)->Unit(benchmark::kSecond);

// A standing structure of 400 chunks (0.5 unit boxes held kinematic, 8 x 5 x 10 high) all released in
// one frame; timed until every chunk sleeps: the mean step and the peak (the release frame).
struct Release : Script {
    template <typename Half>
    void All(Half& half, int step) {
        if (step == 0) {
            half.ReleaseAll();
        }
    }
    void BeforeStep(EngineHalf& half, int step) override { All(half, step); }
    void BeforeStep(BareHalf& half, int step) override { All(half, step); }
};

void BM_ReleaseChunks(benchmark::State& state) {
    constexpr float kChunk = 0.5f;
    std::vector<Shape> shapes = {Ground(200)};
    for (int c = 0; c < 400; ++c) {
        const int level = c / 40, row = (c % 40) / 8, column = c % 8;
        shapes.push_back({{column * kChunk - 2.0f, kChunk * 0.5f + level * kChunk, row * kChunk - 1.25f},
                          {kChunk, kChunk, kChunk},
                          Kind::Kinematic});
    }
    Release release;
    Compare(state, shapes, release, kMaxSettleSteps, true);
}
BENCHMARK(BM_ReleaseChunks)->Iterations(1)->Unit(benchmark::kSecond);

// N chunks (0.5 unit boxes held kinematic, 8 x 5 per level) released in one frame, every one listening to
// its contacts; timed until every chunk sleeps.
void BM_ListenedChunks(benchmark::State& state) {
    constexpr float kChunk = 0.5f;
    constexpr int kPerLevel = 40;
    std::vector<Shape> shapes = {Ground(200)};
    for (int c = 0; c < state.range(0); ++c) {
        const int level = c / kPerLevel, row = (c % kPerLevel) / 8, column = c % 8;
        shapes.push_back({{column * kChunk - 2.0f, kChunk * 0.5f + level * kChunk, row * kChunk - 1.25f},
                          {kChunk, kChunk, kChunk},
                          Kind::Kinematic});
    }
    Release release;
    Compare(state, shapes, release, kMaxSettleSteps, true, true);
}
BENCHMARK(BM_ListenedChunks)->Arg(400)->Arg(1600)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
