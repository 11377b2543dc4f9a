// A full pile of 300 pieces dumped into a grinder's grinding pile: every frame of the dump (about one
// piece a frame) is timed through Engine::Frame. The counters give the mean and the peak frame.

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "game/gameplay/CollectablePiece.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/gameplay/RubblePile.h"

namespace {

// A phone frame.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPieces = 300;
// A dump that has not ended by then is a failure of the bench, not a result.
constexpr int kMaxFrames = 2 * kPieces;
constexpr float kGrindLine = -1000.0f;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void DumpAFullPile(benchmark::State& state) {
    engine::Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());
    double total = 0.0;
    double peak = 0.0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::ManualClock clock;
        engine::Engine engine(&clock);
        engine::GameObject* object = engine::GameObject::Create("Grinder");
        object->SetActive(false);
        auto* grinder = object->AddComponent<game::GrinderDropoff>();
        auto* grinding = engine::GameObject::Create("Grinding")->AddComponent<game::RubblePile>();
        grinding->hasUnlimitedCapactiy = true;
        // The grinding line far below, so the count checked at the end is every piece moved.
        grinding->GetTransform().SetPosition({0.0f, kGrindLine, 0.0f});
        grinding->collectionBaseTransform = &engine::GameObject::Create("Base")->GetTransform();
        grinder->attachedPile = grinding;
        object->SetActive(true);
        engine::GameObject* cargoObject = engine::GameObject::Create("Cargo");
        cargoObject->SetActive(false);
        auto* cargo = cargoObject->AddComponent<game::RubblePile>();
        cargo->overrideCapacity = {kPieces};
        cargoObject->SetActive(true);
        for (int i = 0; i < kPieces; ++i) {
            auto* piece = engine::GameObject::Create("Chunk")->AddComponent<game::CollectablePiece>();
            cargo->CollectPiece(piece, false, false, true);
        }
        engine.Frame(kFrame);
        state.ResumeTiming();
        grinder->Dump(cargo, false);
        int frame = 0;
        for (; frame < kMaxFrames && cargo->IsDumping(); ++frame) {
            const double start = Now();
            engine.Frame(kFrame);
            const double took = Now() - start;
            total += took;
            peak = std::max(peak, took);
            ++frames;
        }
        if (cargo->IsDumping() || grinding->CurrentNumberPieces() != kPieces) {
            throw std::runtime_error("the dump did not move every piece");
        }
    }
    state.counters["mean_frame_us"] = frames > 0 ? total / static_cast<double>(frames) * 1e6 : 0.0;
    state.counters["peak_frame_us"] = peak * 1e6;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(DumpAFullPile)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
