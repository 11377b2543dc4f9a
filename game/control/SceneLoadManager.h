#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/serialization/Declaration.h"
#include "game/control/GameScene.h"
#include "game/control/ScriptableGameWorld.h"
#include "game/control/ScriptableLevelLayout.h"

namespace game {

/// The controller of the loading scene: waits for the remote-tuning store, picks layout, world and day
/// scene from the level, loads the world held back, reports the combined progress, activates the world
/// for 10 frames under the loading screen, switches its roots off, and finally unloads the loading
/// scene and switches the world on again.
class SceneLoadManager : public engine::Singleton<SceneLoadManager> {
public:
    using GameScene = game::GameScene;

    /// The loading scene's name.
    static constexpr const char* kLoadingScene = "SceneInitialization";
    /// The construction scene's name.
    static constexpr const char* kBuildingZoneScene = "Building Zone - Iteration 2";

    /// Raised when the world has been activated and its roots switched off.
    engine::Event<> OnFinishedLoading;
    /// Run ActivateScene on the next frame.
    bool DoUnload = false;
    /// Initialize has run.
    bool HasInitialized = false;
    /// Combined progress for the loading bar, 0..1.
    float CurrentTotalLoadProgress = 0.0f;
    /// The held load of the world scene.
    std::shared_ptr<engine::AsyncOperation> CurrentLoad;
    /// Scene data: the alternative level orders.
    std::vector<engine::Ref<ScriptableLevelLayout>> AllLevelLayouts;
    /// Scene data: the persistent managers created on the first load of a process.
    std::vector<engine::Ref<engine::Template>> singleLoadSceneObjects;
    /// Scene data: the layout used when the remote store does not answer in time.
    int levelLayoutUsed = 0;

    /// The game is loaded: false at process start and whenever a loading screen is created, true once the
    /// loading screen's bar reached its end or the load finished. The loading screen shows it.
    static bool GameLoaded() { return process.gameLoaded; }
    static void SetGameLoaded(bool loaded) { process.gameLoaded = loaded; }
    /// The world scene of the current load has been activated.
    static bool IsEnvironmentLoaded() { return process.isEnvironmentLoaded; }
    /// A loader has initialised once in this process.
    static bool HasExisted() { return process.hasExisted; }
    /// The next load is a world's second day: no world map.
    static bool IsDoingDay2() { return process.isDoingDay2; }
    static void SetIsDoingDay2(bool value) { process.isDoingDay2 = value; }
    /// The next load opens the construction scene.
    static bool TransitionToBuildingZone() { return process.transitionToBuildingZone; }
    static void SetTransitionToBuildingZone(bool value) { process.transitionToBuildingZone = value; }
    /// A scene name that replaces the computed one for one load (empty: none).
    static const std::string& OverrideScene() { return process.overrideScene; }
    static void SetOverrideScene(std::string name) { process.overrideScene = std::move(name); }
    /// The day scene chosen for the current level.
    static const GameScene& CurrentGameScene() { return process.currentGameScene; }
    /// The world of the current level, and the one after it.
    static ScriptableGameWorld* CurrentGameWorld() { return process.currentGameWorld.Get(); }
    static ScriptableGameWorld* NextGameWorld() { return process.nextGameWorld.Get(); }
    /// The unload of the previous world, set by the reload; never cleared.
    static const std::shared_ptr<engine::AsyncOperation>& CurrentUnLoad() { return process.currentUnLoad; }
    static void SetCurrentUnLoad(std::shared_ptr<engine::AsyncOperation> operation) {
        process.currentUnLoad = std::move(operation);
    }
    /// Why the current load cannot reach its world (no usable layout, the world scene did not load, the
    /// world has no GameManager); empty while it can. Cleared when a new loader starts.
    static const std::string& LoadError() { return process.loadError; }
    /// The running reload, if any; cleared by FinishLoading.
    static const std::optional<engine::TaskCompletionSource<bool>>& AsyncReloadingTask() {
        return process.asyncReloadingTask;
    }
    static void SetAsyncReloadingTask(std::optional<engine::TaskCompletionSource<bool>> task) {
        process.asyncReloadingTask = std::move(task);
    }

    /// The store answered: take its layout and initialise.
    void OnRemoteConfigsFetched();
    /// The offer catalogue arrived.
    void ProductsReceived();
    /// Chooses layout, world and scene and starts the held load.
    void Initialize();
    /// Starts loading the world scene additively, held at 0.9, after the previous world is gone.
    engine::Task<> LoadEnvironment(std::string sceneName);
    /// Activates the held world, gives it 10 frames, switches its active roots off and finishes.
    engine::Task<> TempActivateScene();
    /// Raises OnFinishedLoading; instant loads activate on the next frame.
    void FinishLoading();
    /// Unloads the loading scene (once), switches the world's roots on and tells its game manager.
    engine::Task<> ActivateScene();
    /// Not part of the loading flow: unloads the world being loaded (when there is one), forgets it and
    /// opens the loading scene alone, replacing every open scene. (The asset cache holds only data
    /// assets, whose state outlives scenes, so nothing is released.)
    engine::Task<> RestartLevel();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<SceneLoadManager>& d);

    /// Back to the start of a process (tests).
    static void ResetProcessState();

private:
    struct ProcessState {
        bool isEnvironmentLoaded = false;
        bool gameLoaded = false;
        bool hasExisted = false;
        bool isDoingDay2 = false;
        bool transitionToBuildingZone = false;
        std::string overrideScene;
        GameScene currentGameScene;
        engine::Ref<ScriptableGameWorld> currentGameWorld;
        engine::Ref<ScriptableGameWorld> nextGameWorld;
        std::shared_ptr<engine::AsyncOperation> currentUnLoad;
        std::optional<engine::TaskCompletionSource<bool>> asyncReloadingTask;
        std::string loadError;
    };

    /// Logs why the load cannot go on and keeps it as LoadError.
    static void FailLoading(const std::string& reason);

    engine::Routine WaitForRemoteStore();
    void UnsubscribeRemoteStore();
    // Goes on without the store's values, as when the wait runs out: at once when its fetch failed.
    void GiveUpRemoteStore();
    void UnsubscribeProducts();

    static ProcessState process;

    bool isInstantLoading = false;
    bool didUnload = false;
    bool activationStarted = false;
    std::string currentEnvironmentScene;
    float delayCheckMax = 1.5f;
    float delayRemoteConfigCheck = 0.0f;
    float delayProductCheck = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> activateObjects;
    engine::EventHandle remoteStoreHandle = 0;
    engine::EventHandle fetchFailedHandle = 0;
    engine::EventHandle productsHandle = 0;
};

} // namespace game
