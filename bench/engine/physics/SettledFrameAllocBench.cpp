// Heap allocations of settled frames: a level of static colliders and bodies, loaded through the scene
// loader, runs until every body sleeps and a few frames more; then 1,000 frames are counted with the
// allocation counter (operator new and Bullet's allocator). The goal is 0 allocations per frame.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/types/EngineTypes.h"

namespace {

constexpr int kCountedFrames = 1000;
constexpr float kFrame = 1.0f / 60.0f;
// A level this size settles well within this many frames.
constexpr int kMaxSettleFrames = 3000;
// Frames run after the last body fell asleep: Bullet's broadphase moves bodies that just fell asleep
// into its tree of resting objects in the next steps, once.
constexpr int kRestFrames = 10;
constexpr int kBlocks = 1000;
constexpr int kCrates = 200;

// A scene file with the ground, a grid of static blocks and a row of crates resting on the ground.
std::string LevelJson() {
    std::string json = R"({"objects": [{"name": "Ground", "position": [0, -0.5, 0], "components": [)"
                       R"({"type": "BoxCollider", "fields": {"size": [200, 1, 200]}}]})";
    for (int i = 0; i < kBlocks; ++i) {
        json += ",{\"name\": \"Block\", \"position\": [" + std::to_string((i % 40) * 3 - 60) + ", 1, " +
                std::to_string((i / 40) * 3 - 40) + R"(], "components": [{"type": "BoxCollider", )" +
                R"("fields": {"size": [1, 2, 1]}}]})";
    }
    for (int i = 0; i < kCrates; ++i) {
        json += ",{\"name\": \"Crate\", \"position\": [" + std::to_string((i % 20) * 3 - 58.5) + ", 0.5, " +
                std::to_string((i / 20) * 3 - 38.5) + R"(], "components": [{"type": "BoxCollider"}, )" +
                R"({"type": "Rigidbody"}]})";
    }
    return json + "]}";
}

void BM_SettledFrameAllocations(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rubble-settled-level";
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes" / "SettledLevel.json") << LevelJson();
    engine::RegisterEngineTypes();
    engine::Application::SetPackagedFolder(folder);

    double perFrame = -1.0, bulletPerFrame = -1.0;
    std::int64_t loading = 0;
    int awake = -1;
    for (auto _ : state) {
        engine::ManualClock clock;
        engine::Engine engine(&clock);
        const std::int64_t beforeLoad = engine::AllocationCounter::Heap();
        if (engine::SceneManager::Current().LoadScene("SettledLevel") == nullptr) {
            state.SkipWithError("the level did not load");
            return;
        }
        loading = engine::AllocationCounter::Heap() - beforeLoad;
        const auto bodies = engine.FindObjectsOfType<engine::Rigidbody>();
        auto countAwake = [&] {
            int count = 0;
            for (const engine::Rigidbody* body : bodies) {
                count += body->IsSleeping() ? 0 : 1;
            }
            return count;
        };
        for (int f = 0; f < kMaxSettleFrames && countAwake() > 0; ++f) {
            engine.Frame(kFrame);
        }
        for (int f = 0; f < kRestFrames; ++f) {
            engine.Frame(kFrame);
        }
        const std::int64_t before = engine::AllocationCounter::Heap();
        const std::int64_t bulletBefore = engine::AllocationCounter::Bullet();
        for (int f = 0; f < kCountedFrames; ++f) {
            engine.Frame(kFrame);
        }
        perFrame = static_cast<double>(engine::AllocationCounter::Heap() - before) / kCountedFrames;
        bulletPerFrame =
            static_cast<double>(engine::AllocationCounter::Bullet() - bulletBefore) / kCountedFrames;
        awake = countAwake();
        state.counters["bodies"] = static_cast<double>(bodies.size());
    }
    if (awake != 0) {
        state.SkipWithError("the level did not settle");
        return;
    }
    state.counters["allocations_per_frame"] = perFrame;
    state.counters["bullet_allocations_per_frame"] = bulletPerFrame;
    state.counters["allocations_loading"] = static_cast<double>(loading); // shows the counting works
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettledFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
