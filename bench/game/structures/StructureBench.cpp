// Structures through the engine with the game's own code.
// Collapse: a 400-chunk structure collapses; every frame until each chunk has come to rest is timed through
// Engine::Frame, with the heap allocations the frames make. The chunks' game code pushes, spins, lands
// and puts them to sleep, which bare Bullet cannot replay alike, so no ratio to it is given here: the
// physics bench compares released chunks with listeners against bare Bullet with the same work.
// Idle: 20 standing structures in full detail; the engine's frame against a bare step with the same
// static cubes.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/support/BareWorld.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "game/RegisterGameTypes.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/gameplay/MeshLoadContainer.h"
#include "game/gameplay/StructureColliderCube.h"

namespace {

using bench_support::BareWorld;

// One physics step per frame.
constexpr float kFrame = 0.02f;
// A collapse that has not settled by then is a failure of the bench, not a result.
constexpr int kMaxFrames = 3000;
// Both halves of the idle bench time this many frames per iteration, which keeps their means
// comparable.
constexpr int kIdleFrames = 500;
constexpr int kIdleStructures = 20;
constexpr float kGroundSize = 400.0f;
constexpr int kGroundLayer = 3;
constexpr float kIdleSpacing = 30.0f;
// Place appends these to "templates/Structure_". Taken in turn with i % 4, they give five of each
// among the 20 structures.
const char* const kIdleModels[] = {"House", "Tower", "WideBlock", "Warehouse"};

// Seconds on a steady clock, which never steps backwards. Only the difference between two readings
// has a meaning.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Both benches call this in every iteration, after constructing the engine and before placing
// anything, so each run starts with a new in-memory preference store and the game types are
// registered before a template is loaded.
void Boot() {
    engine::Application::SetPackagedFolder(RUBBLE_ASSETS_DIR);
    engine::Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());
    game::RegisterGameTypes();
    engine::PhysicsSettings::Apply();
}

void EngineGround() {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(kGroundLayer);
    // Half the box's height below zero puts its top face at y = 0, the height at which the
    // structures are placed.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({kGroundSize, 1, kGroundSize});
}

// A missing template throws instead of returning null, so a wrong asset folder stops the bench at
// once.
game::DestructableStructureController* Place(const std::string& name, engine::Vector3 position) {
    auto* original = engine::Assets::Load<engine::Template>("templates/Structure_" + name);
    if (original == nullptr) {
        throw std::runtime_error("no template " + name);
    }
    return engine::Instantiate(*original, position, engine::Quaternion::Identity())
        ->GetComponent<game::DestructableStructureController>();
}

// Chunks resting on settled chunks stay awake at tiny speeds, so the collapse is over once every chunk
// has settled or moves slower than the sleep thresholds.
constexpr float kRestSpeed = 0.15f;
bool AtRest(const engine::Rigidbody& body) {
    // Both speeds must be low: a chunk spinning in place is still moving even though its linear
    // speed is near zero.
    return body.IsSleeping() ||
           (body.Velocity().Magnitude() < kRestSpeed && body.AngularVelocity().Magnitude() < kRestSpeed);
}

// The engine's boxes take Bullet's default margin unless they are thin.
constexpr float kMargin = 0.04f;

// Adds one unrotated static box to the bare world. Bullet keeps only raw pointers to the shape and
// the object, so both are handed to the vectors in BareWorld, which must hold them for as long as
// the world uses them.
void StaticBox(BareWorld& bare, engine::Vector3 size, engine::Vector3 position) {
    const btVector3 half(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f);
    auto shape = std::make_unique<btBoxShape>(half);
    // The margin is capped at a fifth of the smallest half extent: a box 0.3 thick has a half
    // extent of 0.15 and gets 0.03, while a unit cube would get 0.1 and stays at 0.04.
    shape->setMargin(std::min(kMargin, 0.2f * std::min({half.x(), half.y(), half.z()})));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z)));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object->forceActivationState(ISLAND_SLEEPING);
    // AllFilter has every bit set, so the exclusive or clears just the static bit. Static boxes
    // then form no pairs with one another.
    bare.world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    bare.shapes.push_back(std::move(shape));
    bare.objects.push_back(std::move(object));
}

// Collects frame durations in seconds over all iterations of a benchmark, so the peak is the worst
// frame of any run. The mean of no frames is 0.
struct FrameTimes {
    double peak = 0.0;
    double total = 0.0;
    int frames = 0;
    void Add(double seconds) {
        peak = std::max(peak, seconds);
        total += seconds;
        ++frames;
    }
    double Mean() const { return frames > 0 ? total / frames : 0.0; }
};

// Each iteration builds a new engine with one warehouse, collapses it and steps until the chunks
// rest. Set-up is not paused, so the benchmark's own time column includes it; the frame figures
// come from the counters, which cover only the Engine::Frame calls.
void BM_CollapseOf400Chunks(benchmark::State& state) {
    FrameTimes engineTimes;
    int chunkCount = 0;
    int released = 0;
    std::int64_t allocations = 0;
    for (auto _ : state) {
        engine::ManualClock clock;
        engine::Engine engine(&clock);
        Boot();
        EngineGround();
        engine::GameObject::Create("Mesh Loads")->AddComponent<game::MeshLoadContainer>();
        game::DestructableStructureController* warehouse = Place("Warehouse", {0, 0, 0});
        engine.Frame(kFrame);
        std::vector<game::FallingBuildingPiece*> chunks;
        // The chunk pointers are gathered before the collapse, so the rest check and the final
        // count go over the same set whatever happens to the structure's own list.
        for (const auto& piece : warehouse->fallingPieces) {
            chunks.push_back(piece.Get());
        }
        chunkCount = static_cast<int>(chunks.size());
        warehouse->CollapseThis(false);
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            // The allocation total is read outside the two clock readings, so the counting adds
            // nothing to the frame time.
            const std::int64_t allocated = engine::AllocationCounter::Total();
            const double start = Now();
            engine.Frame(kFrame);
            engineTimes.Add(Now() - start);
            allocations += engine::AllocationCounter::Total() - allocated;
            const bool moving =
                std::any_of(chunks.begin(), chunks.end(), [](game::FallingBuildingPiece* chunk) {
                    // A chunk that has not yet broken loose counts as moving, otherwise the loop
                    // could end before the collapse had spread. One that has broken loose and no
                    // longer falls is finished, whatever its speed.
                    return !chunk->HasDisconnected || (chunk->IsFalling() && !AtRest(*chunk->Rigidbody));
                });
            if (!moving) {
                break;
            }
        }
        released += static_cast<int>(std::count_if(
            chunks.begin(), chunks.end(), [](game::FallingBuildingPiece* c) { return c->HasDisconnected; }));
        engine::Assets::UnloadAll();
    }
    // The released count adds up over the runs, so three runs of 400 chunks must give 1200.
    // Requiring 400 chunks also means that at least one run took place and timed a frame, so the
    // divisions below never meet zero.
    if (chunkCount != 400 || released != chunkCount * static_cast<int>(state.iterations()) ||
        engineTimes.frames >= kMaxFrames * state.iterations()) {
        state.SkipWithError("the collapse did not release every chunk or did not come to rest");
        return;
    }
    state.counters["frames"] = engineTimes.frames / static_cast<double>(state.iterations());
    state.counters["engine_peak_ms"] = engineTimes.peak * 1e3;
    state.counters["engine_mean_ms"] = engineTimes.Mean() * 1e3;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / engineTimes.frames;
}
BENCHMARK(BM_CollapseOf400Chunks)->Iterations(3)->Unit(benchmark::kSecond);

// Runs the engine half first and notes each collider cube's centre and size, then rebuilds those
// cubes in a bare Bullet world and times the same number of steps. The halves sit in separate
// scopes, so the engine is destroyed before the bare world is created.
void BM_IdleLevelOf20Structures(benchmark::State& state) {
    FrameTimes engineTimes;
    FrameTimes bulletTimes;
    int engineCubes = 0;
    int bulletCubes = 0;
    for (auto _ : state) {
        // The values are copied out because the bare half needs them after the engine and its
        // objects are gone.
        std::vector<std::pair<engine::Vector3, engine::Vector3>> cubes; // centre, size
        {
            engine::ManualClock clock;
            engine::Engine engine(&clock);
            Boot();
            EngineGround();
            engine::GameObject::Create("Mesh Loads")->AddComponent<game::MeshLoadContainer>();
            std::vector<game::DestructableStructureController*> structures;
            for (int i = 0; i < kIdleStructures; ++i) {
                // Five columns by four rows centred on the origin, x from -60 to 60 and z from -45
                // to 45: i = 7 stands at (0, 0, -15) and is a Warehouse.
                const engine::Vector3 at((i % 5) * kIdleSpacing - 60.0f, 0, (i / 5) * kIdleSpacing - 45.0f);
                structures.push_back(Place(kIdleModels[i % 4], at));
            }
            engine.Frame(kFrame);
            for (game::DestructableStructureController* structure : structures) {
                structure->SetEnabledStatus(true, false, 0);
                for (const auto& cube : structure->allColliderCubes) {
                    // World position and world scale are all that is carried over. No rotation is
                    // kept, in line with Place, which sets structures down unrotated, and
                    // StaticBox, which makes unrotated boxes.
                    cubes.emplace_back(cube->GetTransform().Position(), cube->GetTransform().LossyScale());
                }
            }
            engineCubes = static_cast<int>(cubes.size());
            // Three untimed frames follow the status change, so work it causes in them is left out
            // of the idle mean.
            for (int frame = 0; frame < 3; ++frame) {
                engine.Frame(kFrame);
            }
            for (int frame = 0; frame < kIdleFrames; ++frame) {
                const double start = Now();
                engine.Frame(kFrame);
                engineTimes.Add(Now() - start);
            }
            engine::Assets::UnloadAll();
        }
        {
            BareWorld bare;
            // The ground matches EngineGround in size and position. It is not added to
            // bulletCubes, since engineCubes does not include its own ground either.
            StaticBox(bare, {kGroundSize, 1, kGroundSize}, {0, -0.5f, 0});
            for (const auto& [centre, size] : cubes) {
                StaticBox(bare, size, centre);
                ++bulletCubes;
            }
            for (int frame = 0; frame < kIdleFrames; ++frame) {
                const double start = Now();
                // With zero substeps Bullet advances by exactly the time passed in, as a single
                // step, instead of dividing it into fixed steps.
                bare.world.stepSimulation(kFrame, 0);
                bulletTimes.Add(Now() - start);
            }
        }
    }
    // The engine's cube count is replaced in each iteration while Bullet's accumulates, hence the
    // multiplication. A ratio is reported only if cubes and frames agree.
    if (bulletCubes != engineCubes * static_cast<int>(state.iterations()) ||
        engineTimes.frames != bulletTimes.frames) {
        state.SkipWithError("the two halves did not do the same work");
        return;
    }
    state.counters["cubes"] = engineCubes;
    state.counters["engine_mean_ms"] = engineTimes.Mean() * 1e3;
    state.counters["bullet_mean_ms"] = bulletTimes.Mean() * 1e3;
    state.counters["mean_engine_over_bullet"] = engineTimes.Mean() / bulletTimes.Mean();
}
BENCHMARK(BM_IdleLevelOf20Structures)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
