// Loading a level that places one structure template 2,000 times, each with its own pose and an
// override, as level files list their buildings.

#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "engine/assets/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/Types.h"
#include "engine/types/EngineTypes.h"

namespace {

// Builds a small packaged folder in the temporary directory, then times additive loads of its one
// level. Each pass loads under the timer, then counts the roots, unloads the scene and runs a
// frame with the timer paused. Types and folder have to be set before the first load, because the
// files name components and assets by string.
constexpr int kInstances = 2000;
/// Hit cubes per structure: a small building's worth.
constexpr int kCubes = 8;

// The files set these fields by the names given in Declare, so those strings must match the keys
// that WriteContent emits.
class Structure : public engine::Behaviour {
public:
    int level = 0;
    engine::Ref<engine::GameObject> root;
    static void Declare(engine::Declaration<Structure>& d) {
        d.Field("level", &Structure::level);
        d.Field("root", &Structure::root);
    }
};

void Write(const std::filesystem::path& file, const engine::Json& json) {
    // An output stream creates no directories, so the parents must exist first. The temporary
    // stream closes at the end of its statement, which leaves the file complete on return.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json.dump();
}

/// A packaged folder with the structure template, its material and the level.
std::filesystem::path WriteContent() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "rubble-scene-instances-bench";
    Write(folder / "materials/Brick.json",
          {{"shader", "Standard"}, {"colors", {{"_Color", {0.8, 0.3, 0.2}}}}});
    engine::Json cubes = engine::Json::array();
    for (int i = 0; i < kCubes; ++i) {
        // The eight cubes fill a 2 x 2 x 2 block: i = 5 gives (1, 1, 0) and i = 6 gives (0, 1, 1).
        cubes.push_back(
            {{"name", "Cube"},
             {"position", {i % 2, i / 4, (i / 2) % 2}},
             {"components",
              {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}},
               {{"type", "MeshFilter"}, {"fields", {{"sharedMesh", {{"asset", "builtin/Cube"}}}}}},
               {{"type", "MeshRenderer"},
                {"fields", {{"sharedMaterials", {{{"asset", "materials/Brick"}}}}}}}}}});
    }
    // The root's id is 1, and the "root" field refers to that same id, so the template holds a
    // reference to itself.
    Write(folder / "templates/Structure.json",
          {{"name", "Structure"},
           {"id", 1},
           {"components",
            {{{"type", "Structure"}, {"fields", {{"level", 1}, {"root", {{"ref", 1}}}}}},
             {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}}}}}},
           {"children", cubes}});
    engine::Json objects = engine::Json::array();
    for (int i = 0; i < kInstances; ++i) {
        // Rows of 50, six units apart: i = 1234 lands at x = 204, z = 144, turned 298 degrees,
        // with level 2.
        objects.push_back({{"template", "templates/Structure"},
                           {"position", {(i % 50) * 6, 0, (i / 50) * 6}},
                           {"rotation", {0, (i * 37) % 360, 0}},
                           {"overrides", {{{"type", "Structure"}, {"fields", {{"level", i % 7}}}}}}});
    }
    Write(folder / "scenes/Level.json", {{"objects", objects}});
    return folder;
}

void BM_LoadSceneOfTemplateInstances(benchmark::State& state) {
    engine::RegisterEngineTypes();
    engine::Types::Register<Structure>("Structure");
    engine::Application::SetPackagedFolder(WriteContent());
    engine::Assets::UnloadAll();
    engine::Engine engine;
    auto& scenes = engine.GetService<engine::SceneManager>();
    std::size_t roots = 0;
    for (auto _ : state) {
        engine::Scene* scene = scenes.LoadScene("Level", engine::LoadSceneMode::Additive);
        state.PauseTiming();
        // The count is taken while the scene still exists; a failed load gives 0 and so trips the
        // check after the loop.
        roots = scene != nullptr ? scene->GetRootGameObjects().size() : 0;
        if (scene != nullptr) {
            engine.UnloadScene(*scene);
        }
        engine.Frame(0.0f);
        state.ResumeTiming();
    }
    if (roots != static_cast<std::size_t>(kInstances)) {
        state.SkipWithError("the level did not place every instance");
    }
    // The inverted rate divides the timed seconds by iterations times 2,000, so a 10 ms load reads
    // as 5 microseconds.
    state.counters["time_per_instance"] =
        benchmark::Counter(static_cast<double>(kInstances),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadSceneOfTemplateInstances)->Unit(benchmark::kMillisecond);

} // namespace
