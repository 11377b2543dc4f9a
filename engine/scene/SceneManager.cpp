/*
 * Queues scene loads and unloads and works them off one step a frame. The asynchronous calls only
 * add a Pending entry; Step, hooked to the start of the frame, moves each entry on until its
 * AsyncOperation is finished. LoadScene skips the queue and builds within the call. Both kinds of
 * load end in Build, which fills a new scene through an ObjectReader, and unloads go through
 * Unload, which raises SceneUnloaded.
 */
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/ObjectReader.h"
#include "engine/serialization/JsonFile.h"

namespace engine {

namespace {
constexpr float kHeldProgress = 0.9f;
// Before the frame's Start calls, so that a scene built this frame starts this frame.
constexpr int kHookOrder = 100;
} // namespace

SceneManager& SceneManager::Current() {
    return Engine::Current()->GetService<SceneManager>();
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FramePhase::FrameStart, kHookOrder, [this] { Step(); });
}

// The hook captures this, so it must not outlast the manager.
SceneManager::~SceneManager() {
    engine_.RemoveHook(hook_);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>(name);
    pending_.push_back(Pending{operation, mode, false, 0, nullptr});
    return operation;
}

// The file is read before anything is unloaded, so a missing or broken one leaves the loaded
// scenes as they were.
Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    std::optional<Json> file = ReadSceneFile(name);
    return file ? &Build(name, *file, mode) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    if (!CanUnload(scene)) {
        return Failed(scene.Name());
    }
    auto operation = std::make_shared<AsyncOperation>(scene.Name());
    // The handle is stored instead of a pointer, as the scene may be gone by the time Step looks
    // it up.
    pending_.push_back(Pending{operation, LoadSceneMode::Single, true, scene.Handle(), nullptr});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* scene = engine_.FindScene(name);
    if (scene == nullptr) {
        Log::Error("UnloadSceneAsync: no loaded scene is called '" + name + "'");
        return Failed(name);
    }
    return UnloadSceneAsync(*scene);
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded()) {
        Log::Error("SetActiveScene: scene '" + scene.Name() + "' is not loaded");
        return false;
    }
    engine_.SetActiveScene(scene);
    return true;
}

std::vector<GameObject*> SceneManager::GetRootGameObjects(const Scene& scene) const {
    return scene.GetRootGameObjects();
}

int SceneManager::SceneCount() const {
    return static_cast<int>(engine_.LoadedScenes().size()) - 1;
}

// The queue is swapped out first because completion handlers may start new operations, which would
// change pending_ during the loop.
void SceneManager::Step() {
    std::vector<Pending> work;
    work.swap(pending_);
    std::vector<Pending> waiting;
    for (Pending& pending : work) {
        bool finished = true;
        if (pending.unload) {
            Scene* scene = FindByHandle(pending.sceneHandle);
            // Checked again, as things may have changed since the request: with two scenes loaded
            // and both queued for unloading, the first brings the count to 1, and the second is
            // refused and finishes as failed.
            const bool unloadable = scene != nullptr && CanUnload(*scene);
            if (unloadable) {
                Unload(*scene);
            }
            pending.operation->Finish(!unloadable);
        } else {
            finished = StepLoad(pending);
        }
        if (!finished) {
            waiting.push_back(std::move(pending));
        }
    }
    // Operations started by completion handlers above take their first step in the next frame.
    for (Pending& started : pending_) {
        waiting.push_back(std::move(started));
    }
    pending_ = std::move(waiting);
}

// Returns true once the operation is over. A load asked for in frame 1, after its Step, reads its
// file in frame 2 and builds in frame 3 at the earliest; while activation is held it is tried
// again each frame.
bool SceneManager::StepLoad(Pending& pending) {
    AsyncOperation& operation = *pending.operation;
    if (!pending.file) {
        std::optional<Json> read = ReadSceneFile(operation.SceneName());
        if (!read) {
            operation.Finish(true);
            return true;
        }
        pending.file = std::make_shared<Json>(std::move(*read));
        operation.SetProgress(kHeldProgress);
        return false;
    }
    if (!operation.AllowSceneActivation()) {
        return false;
    }
    // The document stays in this local for the whole of Build, whose reader points into it until
    // its Finish.
    const Json file = std::move(*pending.file);
    Build(operation.SceneName(), file, pending.mode);
    operation.Finish(false);
    return true;
}

std::optional<Json> SceneManager::ReadSceneFile(const std::string& name) const {
    const std::string label = "scenes/" + name + ".json";
    std::optional<Json> file = ReadJsonFile(Application::PackagedFolder() / label, label);
    if (file && (!file->is_object() || !file->contains("objects") || !(*file)["objects"].is_array())) {
        Log::Error(label + ": expected {\"objects\": [...]}");
        return std::nullopt;
    }
    return file;
}

Scene& SceneManager::Build(const std::string& name, const Json& file, LoadSceneMode mode) {
    Scene& scene = engine_.CreateScene(name);
    if (mode == LoadSceneMode::Single) {
        // The new scene becomes active before the others go, so the active scene is not among
        // those unloaded. This path does not ask CanUnload.
        engine_.SetActiveScene(scene);
        for (Scene* other : engine_.LoadedScenes()) {
            if (other != &scene && other != &engine_.PersistentScene()) {
                Unload(*other);
            }
        }
    }
    // One reader serves the whole file, so ids reach across its root objects, and a single Finish
    // wakes them after all fields are read.
    ObjectReader reader("scenes/" + name + ".json");
    for (const Json& object : file["objects"]) {
        reader.Create(object, scene);
    }
    reader.Finish();
    SceneLoaded.Invoke(scene, mode);
    return scene;
}

void SceneManager::Unload(Scene& scene) {
    engine_.UnloadScene(scene);
    SceneUnloaded.Invoke(scene);
}

bool SceneManager::CanUnload(const Scene& scene) const {
    if (!scene.IsLoaded()) {
        Log::Error("UnloadSceneAsync: scene '" + scene.Name() + "' is not loaded");
        return false;
    }
    if (&scene == &engine_.PersistentScene()) {
        Log::Error("UnloadSceneAsync: the persistent scene cannot be unloaded");
        return false;
    }
    if (SceneCount() <= 1) {
        Log::Error("UnloadSceneAsync: '" + scene.Name() + "' is the only loaded scene");
        return false;
    }
    return true;
}

Scene* SceneManager::FindByHandle(int handle) const {
    for (Scene* scene : engine_.LoadedScenes()) {
        if (scene->Handle() == handle) {
            return scene;
        }
    }
    return nullptr;
}

// Already finished when returned, so a Completed handler added by the caller is not called; the
// caller has to look at IsDone.
std::shared_ptr<AsyncOperation> SceneManager::Failed(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>(name);
    operation->Finish(true);
    return operation;
}

} // namespace engine
