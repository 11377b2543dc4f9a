// Frame dispatch cost: only components that override Update are visited, so a scene of 100,000
// components of which 1 % update should cost about as much as 1,000 components that all update.
// The time column is nanoseconds per frame.

#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace {

class Idle : public engine::Behaviour {};

class Ticking : public engine::Behaviour {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

void RunDispatch(benchmark::State& state, int total, int updating) {
    engine::ManualClock clock;
    engine::Engine engine(&clock);
    engine::Time::SetFixedDeltaTime(1000.0f);
    engine::GameObject* holder = nullptr;
    for (int i = 0; i < total; ++i) {
        if (i % 100 == 0) {
            holder = engine::GameObject::Create("holder");
        }
        if (i < updating * (total / updating) && i % (total / updating) == 0) {
            holder->AddComponent<Ticking>();
        } else {
            holder->AddComponent<Idle>();
        }
    }
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
    }
}

void BM_Frame100kComponents1PercentUpdating(benchmark::State& state) {
    RunDispatch(state, 100000, 1000);
}
void BM_Frame1kComponentsAllUpdating(benchmark::State& state) {
    RunDispatch(state, 1000, 1000);
}

BENCHMARK(BM_Frame100kComponents1PercentUpdating)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Frame1kComponentsAllUpdating)->Unit(benchmark::kNanosecond);

} // namespace
