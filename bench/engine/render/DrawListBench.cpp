// The processor side of drawing a level of 20 structures of 200 hit cubes each (4,000 parts, 96,000
// vertices), seen from a play camera. Combined: each structure is one skinned mesh whose parts are
// bones, drawn through a bone palette. Separate: every cube is its own renderer. Processor skinning:
// what moving every vertex on the processor instead of in the vertex shader would cost per frame.
// Allocations per frame are counted; a settled frame makes none. Where a display answers (DISPLAY, an
// Xvfb server will do), the windowed build's whole frame is timed too: draw list and OpenGL submission.

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderService.h"
#include "engine/render/SkinnedMeshRenderer.h"

#if RUBBLE_WINDOW
#include "engine/gl/Gl.h"
#include "engine/window/FrontEnd.h"
#endif

namespace {

std::atomic<long> allocations{0};

} // namespace

// Replacing the global allocator pairs malloc with free by design; GCC cannot see that through inlining.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#pragma GCC diagnostic pop

namespace {

using namespace engine;

constexpr int kStructures = 20;
constexpr int kColumns = 5;
constexpr float kSpacing = 14.0f;
// Each structure: a wall of cubes this wide, high and deep.
constexpr int kWide = 10;
constexpr int kHigh = 10;
constexpr int kDeep = 2;

struct Level {
    ManualClock clock;
    Engine engine{&clock};
    Camera* camera = nullptr;
    std::vector<SkinnedMeshRenderer*> combined;
    std::vector<Component*> noParticles;
    DrawList list;

    explicit Level(bool combine) {
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform().SetPosition({28, 60, -75});
        eye->GetTransform().LookAt({28, 0, 25});
        camera = eye->AddComponent<Camera>();
        std::shared_ptr<Mesh> cube = CreatePrimitiveMesh("Cube");
        auto brick = std::make_shared<Material>("Standard", "Brick");
        auto glass = std::make_shared<Material>("Standard", "Glass");
        for (int s = 0; s < kStructures; ++s) {
            GameObject* root = GameObject::Create("Structure");
            root->GetTransform().SetPosition({(s % kColumns) * kSpacing, 0, (s / kColumns) * kSpacing});
            std::vector<GameObject*> parts;
            for (int i = 0; i < kWide * kHigh * kDeep; ++i) {
                GameObject* part = GameObject::Create("Cube");
                part->GetTransform().SetParent(&root->GetTransform(), false);
                part->GetTransform().SetLocalPosition({static_cast<float>(i % kWide),
                                                       static_cast<float>(i / kWide % kHigh),
                                                       static_cast<float>(i / (kWide * kHigh))});
                part->AddComponent<MeshFilter>()->SetSharedMesh(cube);
                part->AddComponent<MeshRenderer>()->SetSharedMaterial(i % 7 == 0 ? glass : brick);
                parts.push_back(part);
            }
            if (combine) {
                combined.push_back(root->AddComponent<MeshCombiner>()->CombineSkinned(parts));
            }
        }
    }

    void Build() { list.Build(*camera, engine.GetService<RenderService>().Renderers(), noParticles); }
};

void Report(benchmark::State& state, Level& level, long allocated) {
    state.counters["items"] =
        static_cast<double>(level.list.Opaque().size() + level.list.Transparent().size());
    state.counters["bones"] = static_cast<double>(level.list.BoneMatrices().size());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}

// Argument 1: the structures combined; 0: every cube its own renderer.
void BM_DrawList(benchmark::State& state) {
    Level level(state.range(0) != 0);
    level.Build();
    const long before = allocations.load();
    for (auto _ : state) {
        level.Build();
        benchmark::DoNotOptimize(level.list.Opaque().data());
    }
    Report(state, level, allocations.load() - before);
}
BENCHMARK(BM_DrawList)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The other way to draw combined structures: the bone palette as above, then every vertex moved here.
void BM_ProcessorSkinning(benchmark::State& state) {
    Level level(true);
    level.Build();
    std::vector<Vector3> skinned;
    long vertices = 0;
    for (auto _ : state) {
        level.Build();
        const std::vector<Matrix4x4>& bones = level.list.BoneMatrices();
        vertices = 0;
        std::size_t first = 0;
        for (const SkinnedMeshRenderer* renderer : level.combined) {
            const Mesh& mesh = *renderer->SharedMesh();
            const std::vector<Vector3>& source = mesh.Vertices();
            const std::vector<int>& boneOf = mesh.BoneIndices();
            skinned.resize(source.size());
            for (std::size_t v = 0; v < source.size(); ++v) {
                skinned[v] = bones[first + boneOf[v]].MultiplyPoint3x4(source[v]);
            }
            first += mesh.BindPoses().size();
            vertices += static_cast<long>(source.size());
            benchmark::DoNotOptimize(skinned.data());
        }
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_ProcessorSkinning)->Unit(benchmark::kMicrosecond);

#if RUBBLE_WINDOW
// One windowed frame of the combined level at a phone's pixel size: the draw list, the bone texture
// and the draw calls handed to OpenGL. With finish, also waiting for the device (Mesa's software
// rasteriser runs on the processor too, so that part says little about a phone).
void BM_WindowFrame(benchmark::State& state) {
    Level level(true);
    window::FrontEndSettings settings;
    settings.window.width = 540;
    settings.window.height = 960;
    settings.window.vsync = false;
    window::FrontEnd frontEnd(level.engine, settings);
    if (!frontEnd.IsOpen()) {
        state.SkipWithError(("no window: " + frontEnd.Error()).c_str());
        return;
    }
    const bool finish = state.range(0) != 0;
    float seconds = 0.0f;
    frontEnd.BeginFrame(seconds);
    frontEnd.DrawFrame();
    glFinish();
    const long before = allocations.load();
    for (auto _ : state) {
        frontEnd.DrawFrame();
        if (finish) {
            glFinish();
        }
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                        benchmark::Counter::kAvgIterations);
    glFinish();
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
#endif

} // namespace
