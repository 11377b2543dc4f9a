/*
 * Compares two ways of making a 1,000-object hierarchy: from a JSON template and from an object
 * already living in the scene. Both benchmarks register the component type, start an engine, build
 * the same template and hand a copying lambda to one shared timing loop, so their results differ
 * only in the source of the copy.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/serialization/Types.h"

namespace {

constexpr int kObjects = 1000;

class Piece : public engine::Behaviour {
public:
    int value = 0;
    float mass = 0.0f;
    engine::Vector3 offset;
    engine::Ref<engine::GameObject> root;
    static void Declare(engine::Declaration<Piece>& d) {
        d.Field("value", &Piece::value);
        d.Field("mass", &Piece::mass);
        d.Field("offset", &Piece::offset);
        d.Field("root", &Piece::root);
    }
};

/// A root with 999 children, each with a component whose reference points at the root.
engine::Template MakeTemplate() {
    engine::Json children = engine::Json::array();
    // Counting starts at 1 because the root is the first object: 999 children and the root make
    // kObjects, the number the per-object time is divided by.
    for (int i = 1; i < kObjects; ++i) {
        engine::Json fields = engine::Json::object();
        fields["value"] = i;
        fields["mass"] = 1.5;
        fields["offset"] = engine::Json::array({0, 1, 0});
        // The number matches the "id" given to the root below; the two must change together.
        fields["root"] = engine::Json::object({{"ref", 1}});
        engine::Json component = engine::Json::object();
        component["type"] = "Piece";
        component["fields"] = fields;
        engine::Json child = engine::Json::object();
        child["name"] = "Piece";
        child["position"] = engine::Json::array({i, 0, 0});
        child["components"] = engine::Json::array({component});
        children.push_back(child);
    }
    engine::Json root = engine::Json::object();
    root["name"] = "Root";
    root["id"] = 1;
    root["children"] = children;
    return engine::Template("templates/Bench", root);
}

/// Times one copy per iteration; the destruction between copies is not timed.
template <typename Copy>
void TimeCopies(benchmark::State& state, Copy copy) {
    for (auto _ : state) {
        engine::GameObject* made = copy();
        benchmark::DoNotOptimize(made);
        state.PauseTiming();
        engine::Object::DestroyImmediate(made);
        // The copy is destroyed and a zero-length frame run while the timer is paused, so copies
        // don't pile up from one iteration to the next.
        engine::Engine::Current()->Frame(0.0f);
        state.ResumeTiming();
    }
    // The rate is objects times iterations over elapsed time; inverting it gives seconds per
    // object, so a copy taking 2 ms shows as 2 microseconds.
    state.counters["time_per_object"] =
        benchmark::Counter(static_cast<double>(kObjects),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_InstantiateTemplate(benchmark::State& state) {
    engine::Types::Register<Piece>("Piece");
    engine::Engine engine;
    const engine::Template original = MakeTemplate();
    TimeCopies(state, [&] { return engine::Instantiate(original); });
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMillisecond);

void BM_InstantiateLiveCopy(benchmark::State& state) {
    engine::Types::Register<Piece>("Piece");
    engine::Engine engine;
    const engine::Template original = MakeTemplate();
    // Made once before timing starts, this object stays in the scene as the source; the loop
    // destroys only the copies.
    engine::GameObject* live = engine::Instantiate(original);
    TimeCopies(state, [&] { return engine::Instantiate(*live); });
}
BENCHMARK(BM_InstantiateLiveCopy)->Unit(benchmark::kMillisecond);

} // namespace
