// Physics step cost through the engine against bare Bullet with the same shapes, in the same program.
// Each benchmark runs its scene for a fixed number of 0.02 s steps through Engine::Frame, and the same
// scene built directly on Bullet for as many steps; the counters give steps per second of each and the
// engine's share of Bullet's speed (engine_vs_bullet: 1 means no overhead, 0.5 half the speed).

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/support/BareWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int kSteps = 500;
constexpr float kStep = 0.02f;

using bench_support::BareWorld;

engine::Rigidbody* EngineBox(engine::Vector3 position, engine::Vector3 size, bool dynamic) {
    engine::GameObject* object = engine::GameObject::Create("box");
    object->GetTransform().SetPosition(position);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
    return dynamic ? object->AddComponent<engine::Rigidbody>() : nullptr;
}

engine::Rigidbody* EngineBall(engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create("ball");
    object->GetTransform().SetPosition(position);
    object->AddComponent<engine::SphereCollider>();
    return object->AddComponent<engine::Rigidbody>();
}

template <typename F>
double Seconds(F&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, double engineSeconds, double bulletSeconds) {
    state.counters["engine_steps_per_s"] = kSteps / engineSeconds;
    state.counters["bullet_steps_per_s"] = kSteps / bulletSeconds;
    state.counters["engine_vs_bullet"] = bulletSeconds / engineSeconds;
}

// 2,000 unit boxes in 10 layers of 200, dropped onto a ground plane where they settle and sleep.
engine::Vector3 SettlePosition(int i) {
    const int layer = i / 200, row = (i % 200) / 20, column = i % 20;
    return {column * 1.5f - 15.0f, 1.0f + layer * 1.5f, row * 1.5f - 7.5f};
}

void BM_SettleBoxes(benchmark::State& state) {
    double bulletSeconds = 0.0, engineSeconds = 0.0;
    for (auto _ : state) {
        {
            engine::ManualClock clock;
            engine::Engine engine(&clock);
            EngineBox({0, -0.5f, 0}, {200, 1, 200}, false);
            for (int i = 0; i < 2000; ++i) {
                EngineBox(SettlePosition(i), engine::Vector3::One(), true);
            }
            engineSeconds += Seconds([&] {
                for (int s = 0; s < kSteps; ++s) {
                    engine.Frame(kStep);
                }
            });
        }
        {
            BareWorld bare;
            bare.Static(bare.Box(btVector3(200, 1, 200)), btVector3(0, -0.5f, 0));
            btBoxShape* unit = bare.Box(btVector3(1, 1, 1));
            for (int i = 0; i < 2000; ++i) {
                const engine::Vector3 p = SettlePosition(i);
                bare.Dynamic(unit, btVector3(p.x, p.y, p.z));
            }
            bulletSeconds += Seconds([&] {
                for (int s = 0; s < kSteps; ++s) {
                    bare.world.stepSimulation(kStep, 0);
                }
            });
        }
    }
    Report(state, engineSeconds / state.iterations(), bulletSeconds / state.iterations());
}
BENCHMARK(BM_SettleBoxes)->Iterations(1)->Unit(benchmark::kSecond);

// 5,000 static unit cubes in a 100 x 50 grid, 3 units apart, with 50 balls driven through them.
engine::Vector3 GridPosition(int i) {
    return {(i % 100) * 3.0f - 150.0f, 0.5f, (i / 100) * 3.0f - 75.0f};
}
engine::Vector3 BallVelocity(int ball, int step) {
    const float heading = ball * 0.7f + step * 0.01f;
    return {5.0f * std::cos(heading), 0.0f, 5.0f * std::sin(heading)};
}

void BM_StaticGridWithMovingBodies(benchmark::State& state) {
    double bulletSeconds = 0.0, engineSeconds = 0.0;
    for (auto _ : state) {
        {
            engine::ManualClock clock;
            engine::Engine engine(&clock);
            EngineBox({0, -0.5f, 0}, {400, 1, 400}, false);
            for (int i = 0; i < 5000; ++i) {
                EngineBox(GridPosition(i), engine::Vector3::One(), false);
            }
            std::vector<engine::Rigidbody*> balls;
            for (int b = 0; b < 50; ++b) {
                balls.push_back(EngineBall({b * 3.0f - 73.5f, 0.5f, 1.5f}));
            }
            engineSeconds += Seconds([&] {
                for (int s = 0; s < kSteps; ++s) {
                    for (int b = 0; b < 50; ++b) {
                        const engine::Vector3 v = BallVelocity(b, s);
                        balls[b]->SetVelocity({v.x, balls[b]->Velocity().y, v.z});
                    }
                    engine.Frame(kStep);
                }
            });
        }
        {
            BareWorld bare;
            bare.Static(bare.Box(btVector3(400, 1, 400)), btVector3(0, -0.5f, 0));
            btBoxShape* unit = bare.Box(btVector3(1, 1, 1));
            for (int i = 0; i < 5000; ++i) {
                const engine::Vector3 p = GridPosition(i);
                bare.Static(unit, btVector3(p.x, p.y, p.z));
            }
            auto sphere = std::make_unique<btSphereShape>(0.5f);
            std::vector<btRigidBody*> balls;
            for (int b = 0; b < 50; ++b) {
                balls.push_back(bare.Dynamic(sphere.get(), btVector3(b * 3.0f - 73.5f, 0.5f, 1.5f)));
            }
            bulletSeconds += Seconds([&] {
                for (int s = 0; s < kSteps; ++s) {
                    for (int b = 0; b < 50; ++b) {
                        const engine::Vector3 v = BallVelocity(b, s);
                        balls[b]->setLinearVelocity(btVector3(v.x, balls[b]->getLinearVelocity().y(), v.z));
                        balls[b]->activate(true);
                    }
                    bare.world.stepSimulation(kStep, 0);
                }
            });
        }
    }
    Report(state, engineSeconds / state.iterations(), bulletSeconds / state.iterations());
}
BENCHMARK(BM_StaticGridWithMovingBodies)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
