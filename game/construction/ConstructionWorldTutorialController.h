#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/serialization/Declaration.h"
#include "game/construction/ConstructionTileLocation.h"

namespace game {

class BuildingPostConstructionCanvas;
class ConstructionTileGroupManager;
class MapFlyButtonController;
class ScriptableBlueprint;
class ScriptableBuildingUpgrade;
class ScriptableLockCondition;
class SelectBuildingLayoutGroupOrganizationController;

/// Leads the player through the first visit of the construction mode in eight steps: unlock the first
/// zone, start and finish the bank, start and finish the first house, buy its upgrades, unlock the
/// second zone and clean it. It keeps no progress: each step is done when the world's stored state says
/// so, so every run starts at the first step and passes the finished ones at once.
class ConstructionWorldTutorialController : public engine::Behaviour {
public:
    /// Steps of a run.
    static constexpr int kStepCount = 8;
    /// Seconds of real time between checks of a step that is not done.
    static constexpr float kCheckPeriod = 0.25f;
    /// Frames a run waits before its first step, so that zones and tiles have restored their state.
    static constexpr int kStartFrames = 3;
    /// The guidance arrow's priority for the tutorial's tiles.
    static constexpr int kArrowPriority = 99;
    /// Gems given when the second zone is clean.
    static constexpr float kEndGems = 25.0f;

    /// A run is in progress; set by every run and cleared only when the last step completes.
    static inline bool TutorialActive = false;

    /// Editor-set: the first and the second zone.
    engine::Ref<ConstructionTileGroupManager> firstTileGroup;
    engine::Ref<ConstructionTileGroupManager> secondTileGroup;
    /// Editor-set: the first zone's bank tile, its other tile and the first house's tile.
    engine::Ref<ConstructionTileLocation> bankTileLocation;
    engine::Ref<ConstructionTileLocation> otherTileOnFirstZone;
    engine::Ref<ConstructionTileLocation> firstBuildTileLocation;
    /// Editor-set: the blueprint page whose first card the tutorial keeps usable.
    engine::Ref<SelectBuildingLayoutGroupOrganizationController> selectBuildingLayout;
    /// Editor-set: a hand pointer shown while the building screen is closed in the sixth step.
    engine::Ref<engine::GameObject> uiHandObjectZoomOut;
    /// Editor-set: the first house's blueprint.
    engine::Ref<ScriptableBlueprint> firstBuildingBlueprint;
    /// Editor-set: the map button, held hidden until the house is upgraded.
    engine::Ref<MapFlyButtonController> magnifyingButton;
    /// Editor-set: the camera the map view shows once on its next entry.
    engine::Ref<engine::VirtualCamera> cameraLookat;

    /// Step checks, in step order.
    bool IsIntroCompleted();
    bool IsBankBuildCompleted();
    bool IsBankFinishCompleted();
    bool IsFirstBuildCompleted();
    bool IsFirstBuildingFinishNowCompleted();
    bool IsFirstBuildingUpgradeCompleted();
    bool IsSecondTileCompleted();
    bool IsCleanUpCompleted();

    /// The step the run is at (kStepCount once done, -1 before the run's first step).
    int CurrentStep() const { return currentStep; }
    /// The first house's upgrades, read from its building template at the start of a run.
    const std::vector<engine::Ref<ScriptableBuildingUpgrade>>& AllUpgrades() const { return allUpgrades; }
    /// Clears the run flag (between tests).
    static void ResetProcessState() { TutorialActive = false; }

    void OnEnable() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<ConstructionWorldTutorialController>& d);

private:
    using Tile = ConstructionTileLocation;
    using TileStatus = ConstructionTileLocation::TileStatus;
    /// One step: when it is done, what it starts and what it completes.
    struct Step {
        bool (ConstructionWorldTutorialController::*check)();
        void (ConstructionWorldTutorialController::*start)();
        void (ConstructionWorldTutorialController::*complete)();
    };
    static const std::array<Step, kStepCount> kSteps;

    engine::Routine Run();
    void BeginRun();
    void ReadUpgrades();

    void IntroStart();
    void IntroComplete();
    void BankBuildStart();
    void BankBuildComplete() {}
    void BankFinishStart();
    void BankFinishComplete();
    void FirstBuildStart();
    void FirstBuildComplete();
    void FirstBuildingFinishNowStart();
    void FirstBuildingFinishNowComplete();
    void FirstBuildingUpgradeStart();
    void FirstBuildingUpgradeComplete();
    void SecondTileStart();
    void SecondTileComplete();
    void CleanUpStart();
    void CleanUpComplete();

    void BankFinishSelection();
    void BankFinishStatus(TileStatus status);
    void HouseFinishSelection(bool selected);
    void HouseFinishStatus(TileStatus status);
    void HouseUpgradeSelection(bool selected);
    void HouseUpgradeStatus(TileStatus status);
    void SecondZoneScreen(bool open);
    void CleanUpProgress(float progress);

    void FlyTo(ConstructionTileGroupManager* zone);
    void Prompt(const char* text, bool isHigh, bool hideCanvas, bool killLastTask);
    void ClearPrompts();
    void ArrowTo(Tile* tile);
    void ArrowOff(Tile* tile);
    static void GrantGems(float amount, const char* itemId);
    /// Grants the step's gems unless this save has had them.
    static void GrantStepGems(int step, float amount);
    static float FinishNowPrice(const Tile& tile);
    void SetProgressScreenTutorial(bool status);
    void SetPostConstructionTutorial(bool exitButtonStatus, bool exitHandStatus);
    void SetBlueprintScreenTutorial(bool status);
    void SetBankScreenTutorial(bool status);
    void ReleaseMapButton(bool tutorial);
    void SubscribeSelection(Tile* tile, std::function<void(bool)> handler);
    void SubscribeStatus(Tile* tile, std::function<void(TileStatus)> handler);
    void RemoveSelection();
    void RemoveStatus();
    void RemoveUnlock();
    void RemoveScreen();
    void RemoveCleanUp();

    std::vector<engine::Ref<ScriptableBuildingUpgrade>> allUpgrades;
    int currentStep = -1;
    bool finishPromptShown = false;
    bool blockingInterstitials = false;
    // Subscriptions of the steps, with what they were made on; each handler removes its own.
    engine::Ref<Tile> selectionTile;
    engine::EventHandle selectionHandle = 0;
    engine::Ref<Tile> statusTile;
    engine::EventHandle statusHandle = 0;
    engine::Ref<ScriptableLockCondition> unlockCondition;
    engine::EventHandle unlockHandle = 0;
    engine::Ref<BuildingPostConstructionCanvas> screen;
    engine::EventHandle screenHandle = 0;
    engine::Ref<ConstructionTileGroupManager> cleanUpZone;
    engine::EventHandle cleanUpHandle = 0;
};

} // namespace game
