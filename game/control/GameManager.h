#pragma once

#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Application.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/FallingBuildingPiece.h"

namespace game {

/// The per-scene hub of play: game state, pause stack, level number, play-time counters, the falling
/// chunks and the magnet offer, the end of a level and the return to the loading scene.
class GameManager : public engine::Singleton<GameManager> {
public:
    enum class GameState { PreGame = 0, InGame = 1 };

    /// Raised by SetGameState after the state's screens were handled.
    engine::Event<GameState> OnGameStateChanged;
    /// Raised last by WinGame.
    engine::Event<> OnLevelWin;
    /// The level's falling chunks; destroyed entries read null.
    std::vector<engine::Ref<FallingBuildingPiece>> AllFallingBuildingPieces;
    /// Current state; set stores the value only.
    GameState CurrentGameState = GameState::PreGame;
    /// Scene data: money value of each level.
    std::vector<float> TotalLevelValue;
    /// Scene data, may be unset: the structure to destroy before the free magnet is offered.
    engine::Ref<DestructableStructureController> MagnetTriggerStructure;
    /// Scene data: true only in the construction scene.
    bool IsConstructionZone = false;

    /// The highest level played, far beyond the content; a stored level above it is read as it, and a win
    /// there stays there, so the level arithmetic stays in range.
    static constexpr int kHighestLevel = 1'000'000;

    /// The current level, 0-based (stored "LevelOnCurrent", read once into a cache, within 0 to
    /// kHighestLevel).
    static int LevelOnCurrent();
    /// Writes the cache and the stored level.
    static void SetLevelOnCurrent(int level);
    /// The level a win leads to.
    static int LevelAfter(int level);
    /// True while a reload is under way.
    static bool IsReloading() { return process.isReloading; }
    static void SetIsReloading(bool reloading) { process.isReloading = reloading; }
    /// Total seconds played.
    static float CurrentPlaytime() { return process.currentPlaytime; }
    /// Seconds played in the main mode.
    static float CurrentPlaytimeRegular() { return process.currentPlaytimeRegular; }
    /// Seconds played in the construction scene.
    static float CurrentPlaytimeConstruction() { return process.currentPlaytimeConstruction; }

    /// True while at least one owner pauses the game.
    bool IsPaused() const { return !pauseObjects.empty(); }
    /// Registers a pause owner (again if already there) and stops time.
    void AddPause(const void* pausingObject);
    /// Removes the owner's first entry; with none left time runs again.
    void RemovePause(const void* pausingObject);
    /// Switches the state and its screens, then raises OnGameStateChanged.
    void SetGameState(GameState state);
    /// Money value of a level (-1: the current one), the index clamped to the table; 0 without a table.
    float GetLevelValue(int levelToUseOverride) const;
    /// The level is won: level advanced (1 skipped), level keys deleted, OnLevelWin raised.
    void WinGame();
    /// Back through the loading scene; refused while a reload runs or the loading screen is up.
    void ReloadGame();
    /// The next load opens the construction scene; reloads.
    void TransitionToBuildingZone();
    /// Called by the loader once the world is active and its roots are on again.
    void OnActivateScene();
    /// Requests the review prompt once per install; true when it did now.
    bool CheckRateMe();
    /// Registers a released chunk, then checks for the magnet offer.
    void AddFallingPiece(FallingBuildingPiece* piece);
    /// Removes a chunk.
    void RemoveFallingPiece(FallingBuildingPiece* piece);
    /// Offers the magnet when its timer ran out, over 300 chunks exist and the free one may go.
    void CheckForMagnet();
    /// Development diagnostic: logs "Wrench Level {0}" for every structure (or every building).
    void PrintAllWrenchLevels(bool onlyBuildings);
    /// Development diagnostic: logs the average, least and greatest distance of the chunks (or of the
    /// buildings' chunks) to the nearer of the drop-off truck and the grinder.
    void CalculateAllPieceDistances(bool onlyBuildings);
    /// Writes the total counter and reports its minutes.
    void SubmitPlaytime();
    /// Writes the main-mode counter and reports its minutes.
    void SubmitPlaytimeRegular();
    /// Writes the construction counter and reports its minutes.
    void SubmitPlaytimeConstruction();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<GameManager>& d);

    /// Back to the start of a process (tests).
    static void ResetProcessState();

private:
    struct ProcessState {
        int levelOnCurrent = -1;
        bool isReloading = false;
        float networkTimeCheck = -1.0f;
        float currentPlaytime = -1.0f;
        float currentPlaytimeRegular = -1.0f;
        float currentPlaytimeConstruction = -1.0f;
        float lastPlaytimeCheck = -1.0f;
        float lastPlaytimeCheckRegular = -1.0f;
        float lastPlaytimeCheckConstruction = -1.0f;
        bool hasTarvikInitialized = false;
        bool hasInitializedNetwork = false;
        engine::NetworkReachability lastReachabilityStatus = engine::NetworkReachability::NotReachable;
    };

    void CheckPlaytime(float& counter, float& previous, void (GameManager::*submit)());
    void CheckNetwork();
    /// False, with a log line, while a reload runs or the loading screen is up.
    static bool CanReload();
    engine::Task<> Reload();

    static ProcessState process;

    std::vector<const void*> pauseObjects;
    float magnetTimer = 15.0f;
    bool magnetFree = false;
};

} // namespace game
