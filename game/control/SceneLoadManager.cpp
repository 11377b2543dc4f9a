/*
 * Loads the current level's world scene behind the loading scene and reveals it when everything is
 * ready. The remote configuration's arrival, failure or time-out leads to Initialize, which picks
 * the world and hands its scene to LoadEnvironment. Update adds up five progress parts and, when
 * only the held load is left, calls TempActivateScene, which starts the world, hides its roots and
 * ends in FinishLoading. ActivateScene then removes the loading scene and turns the roots back on.
 * The static process state is shared by successive loaders, while a loader can go away during a
 * wait.
 */
#include "game/control/SceneLoadManager.h"

#include <algorithm>

#include "engine/async/Delay.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/Application.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/WhenDone.h"
#include "game/control/DVR.h"
#include "game/control/GameManager.h"
#include "game/control/IAPManager.h"
#include "game/control/MapController.h"
#include "game/control/WorldGameSettingsHandler.h"
#include "game/gameplay/StructureColliderCube.h"
#include "kit/quill/Config.h"

namespace game {

namespace {

// Counts a running wait down by the frame's scaled time and answers its part of the progress (1 once it
// is over); `ranOut` tells whether it ran out in this frame.
float CountDown(float& remaining, float maximum, bool& ranOut) {
    ranOut = false;
    // A wait that is already over gives a full part but leaves ranOut false, so Update handles a
    // time-out once.
    if (remaining <= 0.0f) {
        return 1.0f;
    }
    remaining -= engine::Time::DeltaTime();
    ranOut = remaining <= 0.0f;
    // With maximum 4, remaining 3 and a frame of 0.5, remaining becomes 2.5 and the answer 1 - 2.5
    // / 4 = 0.375. The last frame can push remaining below 0, where the clamp holds the answer at
    // 1.
    return engine::Mathf::Clamp01(1.0f - remaining / maximum);
}

// Initialize relies on this test: a layout that passes has at least one world, so the world
// lookups there find an entry.
bool HasUsableWorld(const ScriptableLevelLayout* layout) {
    return layout != nullptr &&
           std::any_of(layout->AllGameWorlds.begin(), layout->AllGameWorlds.end(),
                       [](const engine::Ref<ScriptableGameWorld>& world) { return world != nullptr; });
}

// The entry at the index, or when that one cannot be used the first that can, which the log then names;
// null when none can. A broken entry keeps its place in the list, so the indices of the others hold.
template <typename T, typename Usable>
T* PickEntry(const std::vector<engine::Ref<T>>& entries, int index, const std::string& what, Usable usable) {
    // The index is not checked here. It must lie within a list that is not empty, which the
    // callers ensure by clamping or wrapping it.
    if (usable(entries[index].Get())) {
        return entries[index].Get();
    }
    // The search starts at entry 0, not after the index: for the list A, null, C and index 1 the
    // result is A.
    for (std::size_t other = 0; other < entries.size(); ++other) {
        if (usable(entries[other].Get())) {
            engine::Log::Warning("Entry " + std::to_string(index) + " of the " + what +
                                 " cannot be used; using entry " + std::to_string(other) + " instead");
            return entries[other].Get();
        }
    }
    return nullptr;
}

} // namespace

void SceneLoadManager::Declare(engine::Declaration<SceneLoadManager>& d) {
    d.Field("AllLevelLayouts", &SceneLoadManager::AllLevelLayouts);
    d.Field("singleLoadSceneObjects", &SceneLoadManager::singleLoadSceneObjects);
    d.Field("levelLayoutUsed", &SceneLoadManager::levelLayoutUsed);
}

void SceneLoadManager::Awake() {
    // A refused second instance must not clear the error of the first.
    if (!CreateSingleton("Tried to create a second instance of this singleton!")) {
        return;
    }
    process.loadError.clear();
    engine::Application::SetTargetFrameRate(engine::Application::DisplayRefreshRate());
}

void SceneLoadManager::Start() {
    StartRoutine(WaitForRemoteStore());
}

engine::Routine SceneLoadManager::WaitForRemoteStore() {
    delayRemoteConfigCheck = delayCheckMax;
    delayProductCheck = delayCheckMax;
    co_await engine::WaitForNextFrame();
    co_await engine::WaitForNextFrame();
    // Values that are already there are used at once, without subscribing.
    if (TarvikGames::Mirrox::Config::Initialized()) {
        OnRemoteConfigsFetched();
        StructureColliderCube::SetBreakRemoteConfig();
    } else {
        engine::Ref<SceneLoadManager> self(this);
        // The store can outlive this loader, so the handler holds a Ref and tests it instead of
        // capturing this.
        remoteStoreHandle = TarvikGames::Mirrox::Config::AddOnInitialized([self] {
            if (self) {
                self->OnRemoteConfigsFetched();
            }
        });
        // A host that refuses at once is retried for seconds: its values will not come within the wait.
        if (TarvikGames::Mirrox::Config::FetchAttemptFailed()) {
            GiveUpRemoteStore();
        } else {
            fetchFailedHandle = TarvikGames::Mirrox::Config::AddOnFetchAttemptFailed([self] {
                // A countdown above 0 means the wait is still open. After it has ended, a late
                // failure must not run Initialize again.
                if (self && self->delayRemoteConfigCheck > 0.0f) {
                    self->GiveUpRemoteStore();
                }
            });
        }
        // The break tuning follows the store whenever it arrives, also after this loader is gone.
        TarvikGames::Mirrox::Config::AddOnInitialized(&StructureColliderCube::SetBreakRemoteConfig);
    }
}

void SceneLoadManager::UnsubscribeRemoteStore() {
    TarvikGames::Mirrox::Config::RemoveOnInitialized(remoteStoreHandle);
    // Zeroed so that a later call, such as the one from OnDestroy, does not pass a handle that was
    // already removed.
    remoteStoreHandle = 0;
    TarvikGames::Mirrox::Config::RemoveOnFetchAttemptFailed(fetchFailedHandle);
    fetchFailedHandle = 0;
}

void SceneLoadManager::GiveUpRemoteStore() {
    UnsubscribeRemoteStore();
    // Makes this progress part 1 and keeps Update from timing it out again. levelLayoutUsed is
    // left as it was, so Initialize uses the layout index at hand.
    delayRemoteConfigCheck = 0.0f;
    Initialize();
}

void SceneLoadManager::UnsubscribeProducts() {
    if (IAPManager* iap = IAPManager::Instance()) {
        iap->OnProductsReceived.Remove(productsHandle);
    }
    productsHandle = 0;
}

void SceneLoadManager::OnRemoteConfigsFetched() {
    UnsubscribeRemoteStore();
    // Has to be read before Initialize, which picks the layout by this index.
    levelLayoutUsed = DVR::LEVEL_ORDER();
    delayRemoteConfigCheck = 0.0f;
    Initialize();
}

void SceneLoadManager::ProductsReceived() {
    UnsubscribeProducts();
    // Ends the catalogue's wait early, so Update counts its part as 1.
    delayProductCheck = 0.0f;
}

void SceneLoadManager::Update() {
    if (CurrentTotalLoadProgress < 1.0f) {
        bool timedOut = false;
        const float remote = CountDown(delayRemoteConfigCheck, delayCheckMax, timedOut);
        if (timedOut) {
            // Go on with the layout at hand.
            GiveUpRemoteStore();
        }
        // Unlike the configuration, the catalogue only holds back the activation: when its time is
        // up the handler goes, and nothing else has to be started.
        const float catalogue = CountDown(delayProductCheck, delayCheckMax, timedOut);
        if (timedOut) {
            UnsubscribeProducts();
        }
        if (CurrentLoad && CurrentLoad->Failed()) {
            // Nothing to activate: the loading ends here with the error.
            FailLoading("World scene '" + currentEnvironmentScene + "' did not load");
            // Without a load the sum reaches 4 at most, so progress stops at 0.8.
            CurrentLoad.reset();
        }
        // No unload and no reload count as complete. A reload has no partial progress and gives 0
        // until its task is done.
        const float unload = process.currentUnLoad ? process.currentUnLoad->Progress() : 1.0f;
        const float reload =
            !process.asyncReloadingTask || process.asyncReloadingTask->GetTask().IsCompleted() ? 1.0f : 0.0f;
        // Four complete parts and the held load make 4.9, shown as 4.9 / 5 = 0.98. With the
        // catalogue's wait only half over the sum is 4.4, and the activation has to wait.
        float sum = remote + catalogue + unload + reload;
        if (CurrentLoad && !process.isEnvironmentLoaded) {
            const float loaded = CurrentLoad->Progress();
            sum += loaded;
            // The held load stands at 0.9; every other part must be complete too.
            if (!activationStarted && engine::Mathf::Approximately(loaded, 0.9f) &&
                engine::Mathf::Approximately(sum, 4.9f)) {
                // The sum can stay at 4.9 for several frames; the flag lets the activation start
                // once.
                activationStarted = true;
                TempActivateScene();
            }
        }
        CurrentTotalLoadProgress = engine::Mathf::Clamp01(sum / 5.0f);
    }
    // Stands outside the progress branch, because progress may already be 1 when FinishLoading
    // sets DoUnload.
    if (DoUnload) {
        ActivateScene();
        DoUnload = false;
    }
}

void SceneLoadManager::Initialize() {
    // hasExisted is process-wide, so a later loader skips this block and the managers are not
    // created a second time.
    if (!process.hasExisted) {
        for (const engine::Ref<engine::Template>& manager : singleLoadSceneObjects) {
            if (manager) {
                engine::Instantiate(*manager);
            }
        }
        if (IAPManager* iap = IAPManager::Instance()) {
            if (iap->ProductsReceived()) {
                ProductsReceived();
            } else {
                engine::Ref<SceneLoadManager> self(this);
                productsHandle = iap->OnProductsReceived.Add(this, [self] { self->ProductsReceived(); });
            }
        }
        process.hasExisted = true;
    }
    WorldGameSettingsHandler::Initialize();

    const int level = GameManager::LevelOnCurrent();
    // Two levels share a world, one for each day. With 3 usable worlds, level 5 gives world 2 and
    // its SceneDay2, and the next world wraps to index 0.
    const int world = level / 2;
    if (AllLevelLayouts.empty()) {
        FailLoading("SceneLoadManager '" + Name() + "' has no level layout; nothing to load");
        return;
    }
    // An index out of range is clamped, not refused: 7 with 3 layouts becomes 2.
    ScriptableLevelLayout* picked = PickEntry(
        AllLevelLayouts, std::clamp(levelLayoutUsed, 0, static_cast<int>(AllLevelLayouts.size()) - 1),
        "level layouts", HasUsableWorld);
    if (picked == nullptr) {
        FailLoading("SceneLoadManager '" + Name() + "' has no usable level layout; nothing to load");
        return;
    }
    ScriptableLevelLayout& layout = *picked;
    const int count = static_cast<int>(layout.AllGameWorlds.size());
    const auto isWorld = [](const ScriptableGameWorld* entry) {
        return entry != nullptr;
    };
    const std::string worlds = "worlds of level layout '" + layout.LayoutIDTag + "'";
    // A damaged store may hold a negative level; keep the index in range.
    process.currentGameWorld =
        PickEntry(layout.AllGameWorlds, (world % count + count) % count, worlds, isWorld);
    // The remainder keeps the sign in C++, so count is added before the second one: for world -2
    // and count 3, -1 % 3 is -1 and the index becomes 2.
    process.nextGameWorld =
        PickEntry(layout.AllGameWorlds, ((world + 1) % count + count) % count, worlds, isWorld);
    process.currentGameScene =
        level % 2 == 0 ? process.currentGameWorld->SceneDay1 : process.currentGameWorld->SceneDay2;

    std::string sceneName = process.currentGameScene.SceneName;
    // Used once and cleared, so the following load goes back to the regular scene. A pending
    // building-zone transition below still replaces it.
    if (!process.overrideScene.empty()) {
        sceneName = process.overrideScene;
        process.overrideScene.clear();
    }
    if (process.transitionToBuildingZone) {
        process.transitionToBuildingZone = false;
        isInstantLoading = true;
        sceneName = kBuildingZoneScene;
    } else if (process.isDoingDay2) {
        // The scene chosen above is kept; the loading becomes instant and the map is not
        // initialized.
        isInstantLoading = true;
        process.isDoingDay2 = false;
    } else if (MapController* map = MapController::Instance()) {
        map->Initialize(&layout);
    }
    LoadEnvironment(sceneName);
    // LoadEnvironment may still be waiting for the old world here, so HasInitialized does not mean
    // that CurrentLoad is set.
    HasInitialized = true;
}

// The name is taken by value because the coroutine can outlive the caller's string.
engine::Task<> SceneLoadManager::LoadEnvironment(std::string sceneName) {
    engine::Ref<SceneLoadManager> self(this);
    // The previous world must be gone first.
    if (process.currentUnLoad) {
        co_await engine::WhenDone(process.currentUnLoad);
    }
    if (!self) {
        co_return;
    }
    engine::Log::Info("Loading world scene '" + sceneName + "'");
    CurrentLoad = engine::SceneManager::Current().LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    // Holds the scene back until TempActivateScene releases it; additive mode leaves the loading
    // scene in place meanwhile.
    CurrentLoad->SetAllowSceneActivation(false);
    currentEnvironmentScene = sceneName;
    // Makes Update count this load. The flag is process-wide and may still be true from the
    // previous world.
    process.isEnvironmentLoaded = false;
}

engine::Task<> SceneLoadManager::TempActivateScene() {
    engine::Ref<SceneLoadManager> self(this);
    const std::shared_ptr<engine::AsyncOperation> load = CurrentLoad;
    const std::string worldName = currentEnvironmentScene;
    load->SetAllowSceneActivation(true);
    co_await engine::WhenDone(load);
    engine::SceneManager& scenes = engine::SceneManager::Current();
    engine::Scene* world = scenes.GetSceneByName(worldName);
    if (world == nullptr) {
        FailLoading("World scene '" + worldName + "' did not load");
        co_return;
    }
    if (!self) {
        co_return;
    }
    scenes.SetActiveScene(*world);
    // The world's objects start while the loading screen still covers them.
    for (int frame = 0; frame < 10; ++frame) {
        co_await engine::NextFrame();
    }
    if (!self || !world->IsLoaded()) {
        co_return;
    }
    if (engine::Scene* loading = scenes.GetSceneByName(kLoadingScene)) {
        scenes.SetActiveScene(*loading);
    }
    for (engine::GameObject* root : world->GetRootGameObjects()) {
        // Only roots that were on are recorded, so ActivateScene does not switch on a root that
        // the world keeps off.
        if (root->ActiveSelf()) {
            activateObjects.emplace_back(root);
            root->SetActive(false);
        }
    }
    process.isEnvironmentLoaded = true;
    FinishLoading();
}

void SceneLoadManager::FinishLoading() {
    process.asyncReloadingTask.reset();
    OnFinishedLoading.Invoke();
    process.gameLoaded = true;
    // Instant loads go straight on: Update sees DoUnload and calls ActivateScene. Other loads stop
    // here with the recorded roots still off.
    if (isInstantLoading) {
        DoUnload = true;
    }
}

engine::Task<> SceneLoadManager::RestartLevel() {
    engine::Ref<SceneLoadManager> self(this);
    const std::string worldName = currentEnvironmentScene;
    engine::SceneManager& scenes = engine::SceneManager::Current();
    if (!worldName.empty() && scenes.IsSceneLoaded(worldName)) {
        // The world is gone before the loading scene is requested. The loader may have gone during
        // this wait as well, hence the test of self below.
        co_await engine::WhenDone(scenes.UnloadSceneAsync(worldName));
    }
    if (self) {
        currentEnvironmentScene.clear();
    }
    scenes.LoadSceneAsync(kLoadingScene, engine::LoadSceneMode::Single);
}

engine::Task<> SceneLoadManager::ActivateScene() {
    engine::Ref<SceneLoadManager> self(this);
    // The loader goes with its scene below; what the rest needs is copied first.
    const std::shared_ptr<engine::AsyncOperation> load = CurrentLoad;
    const std::string worldName = currentEnvironmentScene;
    const std::vector<engine::Ref<engine::GameObject>> roots = activateObjects;
    if (load) {
        load->SetAllowSceneActivation(true);
    }
    engine::AudioListener::SetPause(false);
    co_await engine::WhenDone(load);
    engine::SceneManager& scenes = engine::SceneManager::Current();
    // didUnload lets one call unload the loading scene. self is tested first, because reading the
    // flag needs a living loader.
    if (self && !didUnload) {
        didUnload = true;
        if (scenes.IsSceneLoaded(kLoadingScene)) {
            co_await engine::WhenDone(scenes.UnloadSceneAsync(kLoadingScene));
        }
    }
    engine::Scene* world = scenes.GetSceneByName(worldName);
    if (world != nullptr) {
        scenes.SetActiveScene(*world);
    }
    // A root destroyed in the meantime has an empty reference and is skipped.
    for (const engine::Ref<engine::GameObject>& root : roots) {
        if (root) {
            root->SetActive(true);
        }
    }
    // Walkers need the world's ground, which is only all there with the roots on; a shipped world's mesh
    // is baked ahead of time, as building it takes longer than a frame.
    if (world != nullptr) {
        engine::NavMesh::LoadOrBuildScene(*world);
    }
    // Runs last, so the level begins with its roots on and its navigation mesh in place. Without a
    // GameManager the failure is recorded and the world stays on.
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->OnActivateScene();
    } else {
        FailLoading("World scene '" + worldName + "' has no GameManager");
    }
}

void SceneLoadManager::FailLoading(const std::string& reason) {
    engine::Log::Error(reason);
    // Stored in process, so it can outlast this loader. A later failure overwrites it, and the
    // next loader's Awake clears it.
    process.loadError = reason;
}

void SceneLoadManager::OnDestroy() {
    UnsubscribeProducts();
    UnsubscribeRemoteStore();
}

} // namespace game

namespace game {

SceneLoadManager::ProcessState SceneLoadManager::process;

void SceneLoadManager::ResetProcessState() {
    // Replacing the whole struct returns its members to their defaults, so a member added to it
    // needs no extra line here.
    process = ProcessState();
}

namespace {
// The constant exists for its initializer, which registers the reset during static initialization.
// process is defined above it and is therefore constructed first.
const bool sceneLoadManagerRegistered =
    engine::ProcessStateRegistry::Register("SceneLoadManager", &SceneLoadManager::ResetProcessState);
} // namespace

} // namespace game
