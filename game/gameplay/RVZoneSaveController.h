#pragma once

#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/control/GameplayTask.h"
#include "game/control/WorldGameSaveController.h"

namespace game {

class DestructableStructureController;
class ITutorialReceiver;
class PlayerTransportVehicle;
class RVGoldenInstanceSpawner;

/// The premium bonus zone: golden structures reached by helicopter, with a claim list of its own, its
/// own unweighted destruction progress (the day panel's bonus bar) and its own task, completed when
/// every golden structure is down.
class RVZoneSaveController : public WorldGameSaveController {
public:
    /// Stored int: the number of times the helicopter tutorial was completed.
    static constexpr const char* kTutorialKey = "GoldenRVTutorial";
    /// The arrow points at the pad while the tutorial was completed at most this many times.
    static constexpr int kTutorialOffers = 1;
    /// Priority of the arrow at the pad.
    static constexpr int kArrowPriority = 4;
    /// Together the zone's structures are worth this many levels.
    static constexpr float kLevelValueShare = 1.5f;
    /// Cubes left at which the structures not shown collapse, and below which all do.
    static constexpr float kCollapseHiddenAt = 5.0f;
    static constexpr float kCollapseAllBelow = 3.0f;

    /// Raised after every refresh with the progress 0..1.
    engine::Event<float> OnTotalProgressChanged;
    /// Level data: the zone's task, its golden structure slots, the helicopter pad and its camera.
    GameplayTask attachedTask;
    std::vector<engine::Ref<RVGoldenInstanceSpawner>> allSpawners;
    engine::Ref<PlayerTransportVehicle> helicopterVehicle;
    engine::Ref<engine::VirtualCamera> heliCam;

    /// The registered zone, else the first one among the loaded objects.
    static RVZoneSaveController* Instance();

    /// 1 - standing / total cubes.
    float TotalProgress() const { return totalProgress; }
    /// Flips on every flight: true while the player is in the zone.
    bool CurrentTravelStatus() const { return currentTravelStatus; }
    /// The golden structures spawned at start.
    const std::vector<engine::Ref<DestructableStructureController>>& AllStructures() const {
        return allStructures;
    }

    std::string SaveString() const override;
    /// Freezes the vehicle and shows the helicopter's camera while the zone comes in.
    void ActivateCamAnimation();
    /// The helicopter has landed at the zone: the vehicle is free and the camera goes back.
    void DeactivateCamAnimation();
    /// Recomputes the progress, collapses the last cubes, completes the task and tells the listeners.
    void RefreshTotalProgress();
    /// A golden structure lost a cube.
    void DeincrementColliders(DestructableStructureController* structure);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<RVZoneSaveController>& d);

private:
    void ShareLevelValue();
    void HelicopterVehicle_OnTravel();
    void TutorialCompleted(ITutorialReceiver* receiver);
    void SetVehicleBlocked(bool blocked);

    static inline engine::Ref<WorldGameSaveController> instance;

    std::vector<engine::Ref<DestructableStructureController>> allStructures;
    std::vector<engine::EventHandle> structureHandles;
    float totalProgress = 0.0f;
    bool currentTravelStatus = false;
    float totalNumberColliders = 0.0f;
    float currentNumberColliders = 0.0f;
    engine::EventHandle travelHandle = 0;
    engine::EventHandle tutorialHandle = 0;
};

} // namespace game
