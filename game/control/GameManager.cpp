/*
 * Runs one scene's play from its start to the win and the reload. Update drives the counters, the
 * network check and the tap that starts play, while SetGameState switches the screens and reports
 * the change. Level, counters and the reload flag sit in a static process state that outlives the
 * scene; pauses, chunks and the magnet timer belong to the instance. A win only advances the
 * stored level and raises its event. Returning to the loading scene is a separate call, which
 * passes CanReload before anything is changed.
 */
#include "game/control/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/core/Time.h"
#include "engine/culture/Culture.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/DebugLines.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/WhenDone.h"
#include "engine/tween/Tweens.h"
#include "game/control/ControlKeys.h"
#include "game/control/GameAnalyticsEventManager.h"
#include "game/control/IGameScreens.h"
#include "game/control/PlayerTutorialController.h"
#include "game/control/ReviewUtility.h"
#include "game/control/SceneLoadManager.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/DropoffTruckController.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/utility/MiscUtility.h"
#include "game/vehicle/PlayerController.h"
#include "kit/quill/Analytics.h"
#include "kit/quill/TarvikQuill.h"

namespace game {

namespace {

/// Seconds the chunk-distance diagnostic's lines stay drawn: long enough to walk the level's view.
constexpr float kPieceDistanceLineSeconds = 10.0f;

// A counter starts at its stored value rounded down to whole minutes.
void ReadCounter(float& counter, float& previous, const char* key) {
    // The value -1 marks a counter not read yet. A later scene's Awake finds a real value and
    // leaves it, so seconds counted since the last write survive a reload.
    if (counter == -1.0f) {
        // A stored 200 starts at 180. With previous set to the same value, the next report comes
        // after a full 60 s, at minute 4.
        counter = std::floor(engine::Prefs::GetFloat(key, 0.0f) / 60.0f) * 60.0f;
        previous = counter;
    }
}

void Submit(float counter, const char* key, const char* eventFormat) {
    // Called just past a minute boundary, the quotient lies slightly above a whole number: 180.02
    // s gives 3.0003 and reports 3.
    const int minutes = static_cast<int>(std::nearbyint(counter / 60.0f));
    engine::Prefs::SetFloat(key, counter);
    GameAnalyticsEventManager::DesignEvent(eventFormat + std::to_string(minutes));
}

bool PrimaryPointerWentDown() {
    if (engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        return true;
    }
    return engine::Input::GetMouseButtonDown(0);
}

} // namespace

void GameManager::Declare(engine::Declaration<GameManager>& d) {
    d.Field("TotalLevelValue", &GameManager::TotalLevelValue);
    d.Field("MagnetTriggerStructure", &GameManager::MagnetTriggerStructure);
    d.Field("IsConstructionZone", &GameManager::IsConstructionZone);
    d.Operation("WinGame", &GameManager::WinGame);
    d.Operation("ReloadGame", &GameManager::ReloadGame);
    d.Operation("TransitionToBuildingZone", &GameManager::TransitionToBuildingZone);
}

int GameManager::LevelOnCurrent() {
    // Here too -1 means not read. Once SetLevelOnCurrent has filled the cache, the store is not
    // consulted again.
    if (process.levelOnCurrent == -1) {
        // A damaged store must not carry the level arithmetic past the int range.
        const int stored = engine::Prefs::GetInt(ControlKeys::LevelOnCurrent, 0);
        // A stored -7 plays as level 0. Only the cache is corrected here; the store keeps its
        // value until the next SetLevelOnCurrent.
        process.levelOnCurrent = std::clamp(stored, 0, kHighestLevel);
        if (stored != process.levelOnCurrent) {
            engine::Log::Error("The stored level " + std::to_string(stored) + " is outside 0 to " +
                               std::to_string(kHighestLevel) + "; playing level " +
                               std::to_string(process.levelOnCurrent));
        }
    }
    return process.levelOnCurrent;
}

void GameManager::SetLevelOnCurrent(int level) {
    process.levelOnCurrent = level;
    engine::Prefs::SetInt(ControlKeys::LevelOnCurrent, level);
}

void GameManager::Awake() {
    // Cleared ahead of the singleton check, so an instance that returns early also ends the
    // reload. Until this runs, CanReload refuses every request.
    process.isReloading = false;
    if (!CreateSingleton()) {
        return;
    }
    // A 120 Hz display is held to 60 frames per second, a 50 Hz one runs at 50.
    engine::Application::SetTargetFrameRate(std::min(engine::Application::DisplayRefreshRate(), 60));
    ReadCounter(process.currentPlaytime, process.lastPlaytimeCheck, ControlKeys::Playtime);
    ReadCounter(process.currentPlaytimeRegular, process.lastPlaytimeCheckRegular,
                ControlKeys::PlaytimeRegular);
    ReadCounter(process.currentPlaytimeConstruction, process.lastPlaytimeCheckConstruction,
                ControlKeys::PlaytimeConstructionNew);
    // A missing key reads as 0, so a new install starts with the free magnet still to come.
    magnetFree = engine::Prefs::GetInt(ControlKeys::MagnetFree, 0) == 0;
}

void GameManager::Start() {
    // The time scale is shared by the whole engine, so a new scene sets it running whatever the
    // last one left behind.
    engine::Time::SetTimeScale(1.0f);
    // The construction scene skips the tap to start and is in play at once; the main scene waits
    // in PreGame for Update to see the tap.
    if (IsConstructionZone) {
        SetGameState(GameState::InGame);
    } else {
        SetGameState(GameState::PreGame);
        if (IGameScreens* screens = IGameScreens::Current()) {
            screens->CheckIdleIncome();
        }
    }
    engine::Tweens::SetCapacity(1000, 1000);
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->SwitchOnGarage();
    }
}

void GameManager::Update() {
    // Nothing runs while the loading scene still covers the world.
    if (SceneLoadManager::HasInstance()) {
        // Play time, the magnet timer and the network check all stand still here, and a tap on the
        // loading screen cannot start the level.
        return;
    }
    if (magnetTimer > 0.0f) {
        // Scaled time, so a pause also holds back the magnet. The play-time counters use unscaled
        // time and go on during a pause.
        magnetTimer -= engine::Time::DeltaTime();
    }
    // The flag lives in the process state, so the event goes out once per process and not once per
    // scene.
    if (!process.hasTarvikInitialized && TarvikGames::TarvikQuill::Bridge().IsInitialized()) {
        process.hasTarvikInitialized = true;
        TarvikGames::Analytics::DesignEvent("TarvikQuill_Initialized");
    }
    CheckNetwork();
    // The total runs in both kinds of scene, next to the one counter that belongs to the current
    // kind.
    CheckPlaytime(process.currentPlaytime, process.lastPlaytimeCheck, &GameManager::SubmitPlaytime);
    if (IsConstructionZone) {
        CheckPlaytime(process.currentPlaytimeConstruction, process.lastPlaytimeCheckConstruction,
                      &GameManager::SubmitPlaytimeConstruction);
    } else {
        CheckPlaytime(process.currentPlaytimeRegular, process.lastPlaytimeCheckRegular,
                      &GameManager::SubmitPlaytimeRegular);
    }
    // The pointer must go down outside the UI, otherwise pressing a menu button would also start
    // the level.
    if (PrimaryPointerWentDown() && CurrentGameState == GameState::PreGame &&
        !MiscUtility::IsPointerOverUIObject()) {
        SetGameState(GameState::InGame);
    }
}

void GameManager::CheckNetwork() {
    const float now = engine::Time::UnscaledTime();
    // The mark starts at -1, so the first call gets through. After a check at 10 s, the next one
    // comes once 14 s have passed, pause or not.
    if (now <= process.networkTimeCheck) {
        return;
    }
    process.networkTimeCheck = now + 4.0f;
    const engine::NetworkReachability reachability = engine::Application::InternetReachability();
    // The remembered status starts as NotReachable. Without the second flag, a device that is
    // offline from the start would never be reported.
    if (reachability != process.lastReachabilityStatus || !process.hasInitializedNetwork) {
        process.hasInitializedNetwork = true;
        process.lastReachabilityStatus = reachability;
        GameAnalyticsEventManager::DesignEvent(
            std::string("NetworkReachability: ") +
            (reachability == engine::NetworkReachability::NotReachable ? "Unreachable" : "Reachable"));
    }
}

void GameManager::CheckPlaytime(float& counter, float& previous, void (GameManager::*submit)()) {
    counter += engine::Time::UnscaledDeltaTime();
    const float old = previous;
    previous = counter;
    // Comparing whole minutes catches the crossing at any frame length: 59.99 to 60.01 goes from 0
    // to 1 and submits. A single long frame from 59 to 185 submits once, as minute 3.
    if (std::floor(counter / 60.0f) > std::floor(old / 60.0f)) {
        (this->*submit)();
    }
}

void GameManager::SubmitPlaytime() {
    Submit(process.currentPlaytime, ControlKeys::Playtime, "PlaytimeReached:");
}

void GameManager::SubmitPlaytimeRegular() {
    Submit(process.currentPlaytimeRegular, ControlKeys::PlaytimeRegular, "PlaytimeReg:");
}

void GameManager::SubmitPlaytimeConstruction() {
    Submit(process.currentPlaytimeConstruction, ControlKeys::PlaytimeConstructionNew, "PlaytimeCon:");
}

void GameManager::AddPause(const void* pausingObject) {
    // The pointer serves only as an identity and is not dereferenced. An owner that pauses twice
    // is listed twice and must remove itself twice before time runs again.
    pauseObjects.push_back(pausingObject);
    engine::Time::SetTimeScale(0.0f);
}

void GameManager::RemovePause(const void* pausingObject) {
    auto entry = std::find(pauseObjects.begin(), pauseObjects.end(), pausingObject);
    if (entry != pauseObjects.end()) {
        pauseObjects.erase(entry);
    }
    // Time restarts only when the last owner is gone: with two menus open, closing one keeps the
    // game stopped. An unknown owner removes nothing.
    if (pauseObjects.empty()) {
        engine::Time::SetTimeScale(1.0f);
    }
}

void GameManager::SetGameState(GameState state) {
    // Stored first, so screens and listeners that read CurrentGameState already see the new state.
    // Setting the same state again runs everything below a second time.
    CurrentGameState = state;
    IGameScreens* screens = IGameScreens::Current();
    const int level = LevelOnCurrent();
    if (state == GameState::InGame) {
        // The screens may be absent. Analytics and the state event still go out then.
        if (screens != nullptr) {
            if (IsConstructionZone) {
                screens->ActivateCanvas(GameScreen::WorldTask);
            }
            screens->DeactivateCanvas(GameScreen::PreGame);
        }
        if (!IsConstructionZone) {
            if (screens != nullptr) {
                screens->ActivateCanvas(GameScreen::UnlockBuilding);
                screens->ActivateCanvas(GameScreen::UpgradeRV);
            }
            // Reported once per level, also across reloads of it.
            if (engine::Prefs::GetInt(ControlKeys::StartLevelOn, -1) != level) {
                // Reading -1 for a missing key lets level 0 be reported on its first start, as no
                // level equals it.
                engine::Prefs::SetInt(ControlKeys::StartLevelOn, level);
                // The two events count differently: stored level 4 is sent as level 5 here and as
                // "Start:4" below.
                GameAnalyticsEventManager::StartGameplay(level + 1);
                GameAnalyticsEventManager::DesignEvent("Start:" + std::to_string(level));
            }
        }
    } else {
        if (screens != nullptr) {
            screens->ActivateCanvas(GameScreen::PreGame);
            // The world task stays hidden only on level 0 of the main scene while the tutorial is
            // unfinished.
            if (PlayerTutorialController::TutorialCompleted() || level > 0 || IsConstructionZone) {
                screens->ActivateCanvas(GameScreen::WorldTask);
            }
        }
        GameAnalyticsEventManager::MainMenuLoaded();
    }
    OnGameStateChanged.Invoke(state);
}

float GameManager::GetLevelValue(int levelToUseOverride) const {
    // The clamp below needs at least one entry, as its upper bound would otherwise be -1.
    if (TotalLevelValue.empty()) {
        engine::Log::Error("GameManager '" + Name() + "' has no level values");
        return 0.0f;
    }
    const int level = levelToUseOverride == -1 ? LevelOnCurrent() : levelToUseOverride;
    // Levels past the table reuse its last value: with 10 entries, level 25 reads index 9.
    return TotalLevelValue[std::clamp(level, 0, static_cast<int>(TotalLevelValue.size()) - 1)];
}

int GameManager::LevelAfter(int level) {
    // Level 1 is never played: 0 is followed by 2.
    return level + 1 == 1 ? 2 : level + 1;
}

void GameManager::WinGame() {
    // Kept before the level advances, so each event below names the level just won.
    const int level = LevelOnCurrent();
    GameAnalyticsEventManager::DesignEvent("Win:" + std::to_string(level));
    engine::Prefs::DeleteKey(ControlKeys::CurrentTask);
    engine::Prefs::DeleteKey(ControlKeys::GemBLDGS);
    engine::Prefs::DeleteKey(ControlKeys::NumVehicleTakenOnLevel);
    GameAnalyticsEventManager::DesignEvent("NumRV:" + std::to_string(level) + ":" +
                                           std::to_string(engine::Prefs::GetInt(ControlKeys::NumRV, 0)));
    GameAnalyticsEventManager::WinLevel();
    // At the highest level the number stays put and that level is played again; the win is still
    // reported.
    if (level < kHighestLevel) {
        SetLevelOnCurrent(LevelAfter(level));
    }
    // Listeners already find the next level in LevelOnCurrent: after winning level 4, they read 5.
    OnLevelWin.Invoke();
}

bool GameManager::CanReload() {
    if (process.isReloading) {
        engine::Log::Warning("ReloadGame refused: a reload is already under way");
        return false;
    }
    // The loader still covers this world and will start it; a reload now would load it twice.
    if (SceneLoadManager::HasInstance()) {
        engine::Log::Warning("ReloadGame refused: the loading screen is still up");
        return false;
    }
    return true;
}

void GameManager::ReloadGame() {
    // The task is not awaited, so this returns without waiting for the scenes to change.
    if (CanReload()) {
        Reload();
    }
}

// Brings in the loading scene beside the world, then unloads the world and signals the loader. The
// unload takes this GameManager's own scene away, so after the first wait the code uses only
// locals and statics; touching a member there could reach a destroyed object.
engine::Task<> GameManager::Reload() {
    engine::Scene* world = GetGameObject().GetScene();
    // Set before the first wait, so a second request during the load is refused. The next
    // GameManager's Awake clears it.
    process.isReloading = true;
    // The pause owners belong to the world that ends; kept, they would hold time at 0 and the loader's
    // scaled waits would never end.
    pauseObjects.clear();
    engine::Time::SetTimeScale(1.0f);
    // Odd levels such as 3 set the flag; even ones leave it as it is.
    if (LevelOnCurrent() % 2 == 1) {
        SceneLoadManager::SetIsDoingDay2(true);
    }
    if (PlayerController* player = PlayerController::Instance()) {
        if (PlayerTutorialController* tutorial = player->GetComponent<PlayerTutorialController>()) {
            tutorial->BeingDestroyed = true;
        }
    }
    engine::TaskCompletionSource<bool> reloading;
    // Handed over before the load begins, so the loading scene can find it as soon as it is up.
    SceneLoadManager::SetAsyncReloadingTask(reloading);
    engine::SceneManager& scenes = engine::SceneManager::Current();
    // Additive loading keeps the old world in place until the loading scene has arrived.
    std::shared_ptr<engine::AsyncOperation> load =
        scenes.LoadSceneAsync(SceneLoadManager::kLoadingScene, engine::LoadSceneMode::Additive);
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->HideScreens();
    }
    co_await engine::WhenDone(load);
    // Stopped before the unload, as a running tween could otherwise go on changing objects that
    // are being destroyed.
    engine::Tweens::KillAll(false);
    // The world may have gone during the wait. The unload is then skipped, but the signal below is
    // still given.
    if (world->IsLoaded()) {
        SceneLoadManager::SetCurrentUnLoad(scenes.UnloadSceneAsync(*world));
        co_await engine::WhenDone(SceneLoadManager::CurrentUnLoad());
    }
    // Comes last, so whoever waits on it goes on only after the old world has been unloaded.
    reloading.TrySetResult(true);
}

void GameManager::TransitionToBuildingZone() {
    // A refused reload must not leave the flag for a later, unrelated load.
    if (CanReload()) {
        // Set between the check and the reload, so the loading scene finds it in place.
        SceneLoadManager::SetTransitionToBuildingZone(true);
        Reload();
    }
}

void GameManager::OnActivateScene() {
    // A player still on level 0 has won nothing yet and is asked for no rating.
    if (LevelOnCurrent() > 0) {
        CheckRateMe();
        if (IGameScreens* screens = IGameScreens::Current()) {
            screens->TryThankYou();
        }
    }
}

bool GameManager::CheckRateMe() {
    // The stored 1 outlasts the process, so later calls return false and add no second
    // ReviewUtility.
    if (engine::Prefs::GetInt(ControlKeys::AskedForRating, 0) == 1) {
        return false;
    }
    GetGameObject().AddComponent<ReviewUtility>();
    engine::Prefs::SetInt(ControlKeys::AskedForRating, 1);
    return true;
}

void GameManager::AddFallingPiece(FallingBuildingPiece* piece) {
    AllFallingBuildingPieces.emplace_back(piece);
    // Update only counts the timer down. If it runs out while 400 chunks lie about, the offer
    // comes with the next chunk added.
    CheckForMagnet();
}

void GameManager::RemoveFallingPiece(FallingBuildingPiece* piece) {
    auto entry = std::find_if(
        AllFallingBuildingPieces.begin(), AllFallingBuildingPieces.end(),
        [piece](const engine::Ref<FallingBuildingPiece>& listed) { return listed.Get() == piece; });
    // One entry is removed at most, and a chunk that is not listed leaves the list unchanged.
    if (entry != AllFallingBuildingPieces.end()) {
        AllFallingBuildingPieces.erase(entry);
    }
}

void GameManager::CheckForMagnet() {
    // The 301st entry is the first to count. Destroyed chunks still listed count as well.
    if (magnetTimer > 0.0f || AllFallingBuildingPieces.size() <= 300) {
        return;
    }
    // The free magnet waits for its trigger structure to come down.
    if (magnetFree && MagnetTriggerStructure && !MagnetTriggerStructure->IsBuildingDestroyed) {
        return;
    }
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->SpawnMagnetPowerup();
    }
    // The first offer can come after 15 s of the scene, later ones at least 45 s apart. The timer
    // restarts even when no screens took the offer.
    magnetTimer = 45.0f;
}

} // namespace game

namespace game {

GameManager::ProcessState GameManager::process;

void GameManager::ResetProcessState() {
    // The fresh state brings back the -1 markers, so the level and the counters are read from the
    // store again.
    process = ProcessState();
}

namespace {
// The constant exists for its initializer, which registers the reset during static initialization.
const bool gameManagerRegistered =
    engine::ProcessStateRegistry::Register("GameManager", &GameManager::ResetProcessState);
} // namespace

void GameManager::PrintAllWrenchLevels(bool onlyBuildings) {
    for (const DestructableStructureController* structure :
         engine::Engine::Current()->FindObjectsOfType<DestructableStructureController>(true)) {
        if (!onlyBuildings || structure->IsBuilding) {
            engine::Log::Info("Wrench Level " + std::to_string(structure->StructureLevel));
        }
    }
}

void GameManager::CalculateAllPieceDistances(bool onlyBuildings) {
    engine::Engine& engine = *engine::Engine::Current();
    std::vector<engine::Vector3> targets;
    // Only the first truck found, and below it the first grinder, become targets, so there are two
    // at most.
    if (const std::vector<DropoffTruckController*> trucks =
            engine.FindObjectsOfType<DropoffTruckController>(true);
        !trucks.empty()) {
        targets.push_back(trucks.front()->GetTransform().Position());
    }
    if (const std::vector<GrinderDropoff*> grinders = engine.FindObjectsOfType<GrinderDropoff>(true);
        !grinders.empty()) {
        targets.push_back(grinders.front()->GetTransform().Position());
    }
    std::vector<float> distances;
    std::vector<std::pair<engine::Vector3, engine::Vector3>> lines;
    for (const FallingBuildingPiece* piece : engine.FindObjectsOfType<FallingBuildingPiece>(true)) {
        const DestructableStructureController* structure = piece->ParentStructure();
        // A chunk without a parent structure is measured unless only buildings are asked for.
        if (targets.empty() || (onlyBuildings && (structure == nullptr || !structure->IsBuilding))) {
            continue;
        }
        const engine::Vector3 from = piece->GetTransform().Position();
        // Starting from the largest float lets the first target win, so the end point is set for
        // each measured chunk.
        float nearest = std::numeric_limits<float>::max();
        engine::Vector3 to;
        for (const engine::Vector3& target : targets) {
            if (const float distance = engine::Vector3::Distance(from, target); distance < nearest) {
                nearest = distance;
                to = target;
            }
        }
        // Both lists grow together; the drawing loop relies on one index meaning the same chunk in
        // each.
        distances.push_back(nearest);
        lines.emplace_back(from, to);
    }
    // An average of nothing is no distance.
    if (distances.empty()) {
        engine::Log::Warning("No chunk with a drop-off truck or grinder to measure against");
        return;
    }
    // The early return above guarantees an element, so both iterators can be dereferenced.
    const auto [least, greatest] = std::minmax_element(distances.begin(), distances.end());
    const float average =
        std::accumulate(distances.begin(), distances.end(), 0.0f) / static_cast<float>(distances.size());
    const engine::Culture& culture = engine::Culture::Current();
    engine::Log::Info("Average Distance " + culture.FormatFloat(average) + " | Min Distance " +
                      culture.FormatFloat(*least) + " | Max Distance " + culture.FormatFloat(*greatest));
    engine::DebugLines& drawn = engine.GetService<engine::DebugLines>();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Colours are relative to the farthest chunk: 10 out of 40 gives 0.25, near green. If all
        // chunks lie on their target, the check avoids a division by zero and the lines are green.
        const float t = *greatest > 0.0f ? distances[i] / *greatest : 0.0f;
        drawn.DrawLine(lines[i].first, lines[i].second,
                       engine::Color::Lerp(engine::Color::Green(), engine::Color::Red(), t),
                       kPieceDistanceLineSeconds);
    }
}

} // namespace game
