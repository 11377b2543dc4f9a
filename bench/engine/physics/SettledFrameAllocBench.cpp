// Heap allocations of settled frames: a level of static colliders and bodies, loaded through the scene
// loader, runs until every body sleeps and a few frames more; then 1,000 frames are counted with the
// program's own global operator new (and Bullet's allocator hook). The goal is 0 allocations per frame.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/types/EngineTypes.h"

namespace {

std::atomic<long> allocations{0};
std::atomic<long> bulletAllocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) {
        return p;
    }
    throw std::bad_alloc();
}

void* BulletAllocate(std::size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void BulletFree(void* p) {
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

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
    btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rubble-settled-level";
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes" / "SettledLevel.json") << LevelJson();
    engine::RegisterEngineTypes();
    engine::Application::SetPackagedFolder(folder);

    double perFrame = -1.0, bulletPerFrame = -1.0;
    long loading = 0;
    int awake = -1;
    for (auto _ : state) {
        engine::ManualClock clock;
        engine::Engine engine(&clock);
        const long beforeLoad = allocations.load();
        if (engine::SceneManager::Current().LoadScene("SettledLevel") == nullptr) {
            state.SkipWithError("the level did not load");
            return;
        }
        loading = allocations.load() - beforeLoad;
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
        const long before = allocations.load();
        const long bulletBefore = bulletAllocations.load();
        for (int f = 0; f < kCountedFrames; ++f) {
            engine.Frame(kFrame);
        }
        perFrame = static_cast<double>(allocations.load() - before) / kCountedFrames;
        bulletPerFrame = static_cast<double>(bulletAllocations.load() - bulletBefore) / kCountedFrames;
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
