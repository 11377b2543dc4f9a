#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/serialization/ReadContext.h"

namespace engine {

/// How a scene load treats the scenes already loaded.
enum class LoadSceneMode {
    Single,   ///< unloads every other scene except the persistent one
    Additive, ///< keeps them
};

/// Loads scenes from assets/scenes/NAME.json, single or additive, and unloads them, over frames: each
/// frame (at its start) an operation takes one step. Objects of the persistent scene outlive every load.
class SceneManager final : public EngineService {
public:
    /// The scene manager of the current engine.
    static SceneManager& Current();

    explicit SceneManager(Engine& engine);
    ~SceneManager() override;

    /// Starts loading a scene: its file is read in the next frame (progress 0.9), the scene is built in
    /// the frame after once activation is allowed. A missing or broken file fails the operation (logged).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads a scene now; null (logged) when its file is missing or broken.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts unloading a scene: in the next frame its objects are destroyed and every Ref to them reads
    /// null. The persistent scene, an unloaded scene and the only loaded scene cannot be unloaded (logged).
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    /// Starts unloading the loaded scene of that name; fails (logged) when there is none.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    /// The scene new objects go to.
    Scene& GetActiveScene() { return engine_.ActiveScene(); }
    /// Makes a loaded scene the active one; false (logged) when it is not loaded.
    bool SetActiveScene(Scene& scene);
    /// A loaded scene by name, or null.
    Scene* GetSceneByName(const std::string& name) const { return engine_.FindScene(name); }
    /// Whether a scene of that name is loaded.
    bool IsSceneLoaded(const std::string& name) const { return engine_.FindScene(name) != nullptr; }
    /// The root objects of a scene in order (inactive ones included).
    std::vector<GameObject*> GetRootGameObjects(const Scene& scene) const;
    /// Number of loaded scenes, the persistent one not counted.
    int SceneCount() const;

    /// Raised when a scene has been built, after its objects' Awake and OnEnable.
    Event<Scene&, LoadSceneMode> SceneLoaded;
    /// Raised when a scene has been unloaded, after its objects were destroyed.
    Event<Scene&> SceneUnloaded;

private:
    struct Pending {
        std::shared_ptr<AsyncOperation> operation;
        LoadSceneMode mode = LoadSceneMode::Single;
        bool unload = false;
        int sceneHandle = 0;
        std::shared_ptr<Json> file;
    };

    void Step();
    bool StepLoad(Pending& pending);
    std::optional<Json> ReadSceneFile(const std::string& name) const;
    Scene& Build(const std::string& name, const Json& file, LoadSceneMode mode);
    void Unload(Scene& scene);
    bool CanUnload(const Scene& scene) const;
    Scene* FindByHandle(int handle) const;
    std::shared_ptr<AsyncOperation> Failed(const std::string& name);

    Engine& engine_;
    HookHandle hook_ = 0;
    std::vector<Pending> pending_;
};

} // namespace engine
