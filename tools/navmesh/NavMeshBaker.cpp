/*
 * Chooses the scenes to bake and bakes one by loading it as the game would. BakeSceneNavMesh puts
 * the engine, assets folder, preferences store, physics settings and game types in place before
 * the scene loads, then feeds the gathered geometry to the navigation mesh builder.
 */
#include "tools/navmesh/NavMeshBaker.h"

#include <algorithm>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Application.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterGameTypes.h"
#include "game/control/SceneLoadManager.h"

namespace tools {

std::vector<std::string> BakedScenes(const std::filesystem::path& assets) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".json" && name != game::SceneLoadManager::kLoadingScene) {
            names.push_back(name);
        }
    }
    // Directory iteration has no fixed order; sorting gives the same sequence on each run.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<unsigned char> BakeSceneNavMesh(const std::filesystem::path& assets,
                                            const std::string& sceneName) {
    // Declared before the engine that is given its address: locals are destroyed in reverse, so
    // the clock outlives the engine.
    engine::ManualClock clock;
    engine::Engine engine(&clock);
    engine::Application::SetPackagedFolder(assets);
    // As a new player finds the world: nothing claimed, nothing stored.
    engine::Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());
    engine::PhysicsSettings::Apply();
    game::RegisterGameTypes();
    engine::Scene* scene = engine::SceneManager::Current().LoadScene(sceneName);
    if (scene == nullptr) {
        return {};
    }
    return engine::NavMesh::Bake(engine::NavMesh::GatherScene(*scene));
}

} // namespace tools
