// The trash scatter of a zone: points on a zone of seven 6 x 6 tiles in a hexagonal ring (the scene's
// zone size), one tile half covered where trash may not lie, timed with their ray casts. Argument 500 is
// the whole scatter at once; 100 is its heaviest frame as the zone spreads it (the density samples and
// the first batch). The counter "points" checks that every run gave all the points it was asked for.
// The zone's last scatter frame also joins the pieces into the one mesh they are drawn with: 500 cubes
// combined, checked by the combined mesh's vertex count.

#include <memory>
#include <stdexcept>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/RegisterGameTypes.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/TrashScatter.h"

namespace {

using game::ConstructionTileGroupManager;

// The clean-up's scatter values: noise weight, grid step, fall-off.
constexpr float kNoise = 5.0f;
constexpr float kGrid = 2.0f;
constexpr float kFalloff = 3.0f;
constexpr float kTileSide = 6.0f;
constexpr float kRing = 6.0f;
constexpr int kRingTiles = 6;

engine::GameObject* Box(engine::Vector3 at, engine::Vector3 scale, int layer) {
    engine::GameObject* made = engine::GameObject::Create("Box");
    made->GetTransform().SetPosition(at);
    made->GetTransform().SetLocalScale(scale);
    made->SetLayer(layer);
    made->AddComponent<engine::BoxCollider>();
    return made;
}

void ScatterAZonesTrash(benchmark::State& state) {
    engine::Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());
    game::RegisterGameTypes();
    engine::ManualClock clock;
    engine::Engine engine(&clock);
    std::vector<engine::GameObject*> tiles;
    for (int i = 0; i <= kRingTiles; ++i) {
        const float angle = engine::Mathf::Deg2Rad * 60.0f * static_cast<float>(i);
        const float ring = i == 0 ? 0.0f : kRing;
        engine::GameObject* tile =
            Box({ring * engine::Mathf::Cos(angle), 0, ring * engine::Mathf::Sin(angle)},
                {kTileSide, 1, kTileSide}, ConstructionTileGroupManager::kGroundLayer);
        tile->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::CreatePrimitiveMesh("Cube"));
        tile->AddComponent<engine::MeshRenderer>();
        tiles.push_back(tile);
    }
    Box({kRing, 2, 1.5f}, {kTileSide, 1, kTileSide / 2}, ConstructionTileGroupManager::kNoTrashLayer);
    engine.Frame(0.0f);

    const int points = static_cast<int>(state.range(0));
    long made = 0;
    for (auto _ : state) {
        game::TrashScatter scatter(tiles, ConstructionTileGroupManager::kTrashPieces, kNoise, kGrid,
                                   kFalloff);
        scatter.Step(points);
        made += static_cast<long>(scatter.Points().size());
        benchmark::DoNotOptimize(scatter.Points().data());
    }
    if (made != static_cast<long>(state.iterations()) * points) {
        throw std::runtime_error("the scatter lost points");
    }
    state.counters["points"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}

void CombineAZonesTrash(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Engine engine(&clock);
    const std::shared_ptr<engine::Mesh> cube = engine::CreatePrimitiveMesh("Cube");
    engine::GameObject* zone = engine::GameObject::Create("Zone");
    std::vector<engine::GameObject*> pieces;
    for (int i = 0; i < ConstructionTileGroupManager::kTrashPieces; ++i) {
        engine::GameObject* piece = engine::GameObject::Create("Piece");
        piece->GetTransform().SetParent(&zone->GetTransform(), false);
        piece->GetTransform().SetLocalPosition(
            {static_cast<float>(i % 20), 0.5f, static_cast<float>(i / 20)});
        piece->AddComponent<engine::MeshFilter>()->SetSharedMesh(cube);
        piece->AddComponent<engine::MeshRenderer>();
        pieces.push_back(piece);
    }
    const long expected = static_cast<long>(pieces.size()) * cube->VertexCount();
    long vertices = 0;
    for (auto _ : state) {
        engine::GameObject* combined = engine::GameObject::Create("Combined Trash");
        combined->GetTransform().SetParent(&zone->GetTransform(), false);
        engine::SkinnedMeshRenderer* renderer =
            combined->AddComponent<engine::MeshCombiner>()->CombineSkinned(pieces);
        vertices = renderer != nullptr ? renderer->SharedMesh()->VertexCount() : 0;
        engine::Object::DestroyImmediate(combined);
        if (vertices != expected) {
            throw std::runtime_error("the combined mesh lost pieces");
        }
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}

} // namespace

BENCHMARK(CombineAZonesTrash)->Unit(benchmark::kMillisecond);
BENCHMARK(ScatterAZonesTrash)
    ->Arg(ConstructionTileGroupManager::kTrashPieces)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
