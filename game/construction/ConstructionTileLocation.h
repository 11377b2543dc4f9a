#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/serialization/Declaration.h"
#include "game/construction/ConstructionAnimationZone.h"
#include "game/construction/ConstructionBuildingController.h"
#include "game/construction/RoamingCitizen.h"
#include "game/construction/RoamingPath.h"
#include "game/construction/ScriptableBlueprint.h"
#include "game/control/IndividualTimer.h"
#include "game/gameplay/WorldGroundPlayerTrigger.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"

namespace game {

class ConstructionTileGroupManager;

/// One buildable tile of a zone: empty, the ruin being smashed, a site on a wall-clock build timer, and
/// the finished building, which is then rented out on a second timer and earns idle income. Selected
/// when the vehicle drives onto its pad; saves its state as a small JSON record.
class ConstructionTileLocation : public engine::Behaviour, public ITutorialReceiver {
public:
    /// The tile's life cycle, stored as its number.
    enum class TileStatus { PreBuild = 0, Wrecking = 1, Building = 2, Completed = 3 };
    /// Which screen a completed tile opens.
    enum class PostConstructionCanvasOverride {
        Basic = 0,
        Powerplant = 1,
        Commercial = 2,
        CityHall = 3,
        Bank = 4
    };

    /// The stored record of a tile under construction or completed.
    class ConstructionTileSave {
    public:
        ConstructionTileSave(std::string blueprintID, TileStatus tileStatus, int numberWorkers);

        const std::string& BlueprintID() const { return blueprintID; }
        int NumberWorkers() const { return numberWorkers; }
        TileStatus GetTileStatus() const { return tileStatus; }

        /// {"blueprintID":..,"numberWorkers":..,"tileStatus":..}, no white space.
        std::string ToJSON() const;
        /// Writes the record under "ConstructionTileLoad_{index}".
        void SaveTile(int index) const;
        /// The record of the tile; false when it is absent, unreadable or of a status that is not
        /// Building or Completed (the last two are logged).
        static bool TryLoadTile(int index, ConstructionTileSave& save);

    private:
        std::string blueprintID;
        int numberWorkers = 1;
        TileStatus tileStatus = TileStatus::PreBuild;
    };

    /// New status, and the tile.
    engine::Event<TileStatus, ConstructionTileLocation*> OnTileStatusChanged;
    /// New construction site (null when none).
    engine::Event<ConstructionAnimationZone*> OnConstructionZoneChanged;
    /// New finished building (null when none).
    engine::Event<ConstructionBuildingController*> OnConstructionBuildingChanged;
    /// New renting timer.
    engine::Event<IndividualTimer*> OnRentingTimerChanged;
    /// New build timer.
    engine::Event<IndividualTimer*> OnBuildTimerChanged;
    /// The tile and whether its camera is now on.
    engine::Event<ConstructionTileLocation*, bool> OnSelectionStatusChanged;

    /// Editor-set: the blueprints the tile takes.
    ScriptableBlueprint::BlueprintType ThisBlueprintType = ScriptableBlueprint::BlueprintType::Residential;
    /// Editor-set: keys every stored item of the tile; -1 until numbered.
    int TileIndex = -1;
    /// Editor-set: height of tutorial texts above the tile.
    float yOffsetUsed = 0.0f;
    /// Editor-set: which screen the completed tile opens.
    PostConstructionCanvasOverride postConstructionCanvasOverride = PostConstructionCanvasOverride::Basic;
    /// Editor-set: the preset blueprint of a gold tile.
    engine::Ref<ScriptableBlueprint> forcedBlueprint;
    /// Editor-set: the close tile camera and the wide one used while the ruin is smashed.
    engine::Ref<engine::GameObject> cam;
    engine::Ref<engine::GameObject> camFar;
    /// Editor-set: the wrecking-ball scene, disabled until used.
    engine::Ref<engine::Animator> wreckingBallAnim;
    /// Editor-set: bools "Selected" and "Spinning".
    engine::Ref<engine::Animator> rootAnimator;
    /// Editor-set: trigger "Upgrade"; enabled once a building stands.
    engine::Ref<engine::Animator> constructionBounceAnimator;
    /// Editor-set: where the site and the building stand.
    engine::Ref<engine::Transform> constructedBuildingSpawnTransform;
    /// Editor-set: the tile's pad.
    engine::Ref<WorldGroundPlayerTrigger> groundPlayerTrigger;
    /// Editor-set: the slide sound.
    engine::Ref<engine::AudioSource> slideWrapper;
    /// Editor-set: where the build countdown label floats.
    engine::Ref<engine::Transform> timerAttachmentTransform;
    /// Editor-set: the ruin on an empty tile.
    engine::Ref<engine::GameObject> brokenBuildingObject;
    /// Editor-set: played when a site hands over its building.
    engine::Ref<engine::ParticleSystem> confettiSystem;
    /// Editor-set: the walks that citizens of the finished building start on.
    std::vector<engine::Ref<RoamingPath>> allPaths;
    /// Editor-set: chance per roll that a citizen sets out, and seconds to the next roll.
    float generationRate = 0.1f;
    float delaySpawn = 1.0f;

    /// Set by the zone at its creation.
    engine::Ref<ConstructionTileGroupManager> ThisGroupManager;

    /// The tile's status.
    TileStatus CurrentTileStatus() const { return currentTileStatus; }
    /// Sets the status: any but PreBuild completes the tile's tutorial step; raises OnTileStatusChanged.
    void SetCurrentTileStatus(TileStatus status);
    /// The blueprint being built or built.
    ScriptableBlueprint* Blueprint() const { return blueprint.Get(); }
    /// The screen a completed tile opens.
    PostConstructionCanvasOverride ThisPostConstructionCanvasOverride() const {
        return postConstructionCanvasOverride;
    }
    /// The build timer, or null.
    IndividualTimer* BuildTimer() const { return buildTimer.get(); }
    /// The renting timer, or null.
    IndividualTimer* RentingTimer() const { return rentingTimer.get(); }
    /// The construction site, or null.
    ConstructionAnimationZone* CurrentConstructionZone() const { return currentConstructionZone.Get(); }
    /// The finished building's object, or null.
    engine::GameObject* ConstructionBuilding() const { return constructionBuilding.Get(); }
    /// The finished building, or null (also while its object carries none).
    ConstructionBuildingController* GetConstructionBuildingController() const {
        return constructionBuildingController.Get();
    }
    /// Workers on the construction site; 1 without one.
    int NumberWorkers() const {
        return currentConstructionZone ? currentConstructionZone->NumberWorkers() : 1;
    }
    /// The tile has run its load.
    bool HasInitialized() const { return hasInitialized; }
    /// The tile camera is on.
    bool CameraStatus() const { return cameraStatus; }
    /// The pad may select the tile.
    bool CanBeSelected() const { return selectableBlockers.empty(); }

    /// Starts a build from PreBuild: the build timer (found again or new), the wrecking scene unless
    /// instant, the site.
    void StartBuilding(ScriptableBlueprint* blueprint, bool instant, int overrideWorkers);
    /// StartBuilding with the tile's blueprint (a gold tile's preset one) and one worker, when it has one.
    void TryStartBuildingForcedBuilding(bool instant);
    /// Writes the tile record; nothing without a blueprint.
    void SaveThis();
    /// Reveals the finished building with the tile camera (run by the reveal queue).
    engine::Routine DisplayThis();
    /// Takes or creates the renting timer.
    void TryStartRenting();
    /// Empty, in a clean zone, and some owned blueprint of the tile's type can be built.
    bool CanBeConstructed() const;
    /// Selection from the pad: true selects, false deselects.
    void ActivationStatusChanged(bool status);
    /// Frees the vehicle, unlocks the pad, camera off, not selected.
    void DoDeactivate();
    /// Tile camera on or off.
    void SetCameraActivationStatus(bool status);
    /// Forbids selection while the owner is registered.
    void AddSelectableBlocker(const void* owner, bool doCheckDuplicates);
    /// Removes one entry of the owner.
    void RemoveSelectableBlocker(const void* owner);
    /// The building's bounce for a bought upgrade.
    void OnUpgradeTile();
    /// The wrecking-ball scene.
    void SmashBuilding();
    /// The slide sound (an animation event).
    void PlaySlideSound();
    /// Puts the finished building on the tile.
    void SpawnConstructedBuilding(ScriptableBlueprint* blueprint);
    /// Reads the tile record and restores the tile from it.
    void LoadThis();
    /// Sends a citizen on a random open walk, unless the tile has no walk or five citizens are out.
    void TrySpawnPerson();
    /// The citizens out on walks from this tile.
    const std::vector<engine::Ref<RoamingCitizen>>& AllPeople() const { return allPeople; }

    engine::Transform* TargtetTransform() override { return &GetGameObject().GetTransform(); }
    float YOffsetUsed() const override { return yOffsetUsed; }

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<ConstructionTileLocation>& d);

private:
    void SetBuildTimer(std::shared_ptr<IndividualTimer> timer);
    void SetRentingTimer(std::shared_ptr<IndividualTimer> timer);
    void SetConstructionBuildingController(ConstructionBuildingController* building);
    void SetCurrentConstructionZone(ConstructionAnimationZone* site);
    engine::Routine BuildRoutine(ScriptableBlueprint* blueprint, bool instant, int workers);
    void OnTimerCompleted(IndividualTimer* timer);
    void RentTimerElapsed(IndividualTimer* timer);
    void UpdateCitizens();
    void Person_OnEndReached(RoamingCitizen* person);
    void DestroyRuin();
    ScriptableBlueprint* FindBlueprint(const std::string& id) const;
    std::string Tag(const char* format) const;

    engine::Ref<ScriptableBlueprint> blueprint;
    std::shared_ptr<IndividualTimer> buildTimer;
    std::shared_ptr<IndividualTimer> rentingTimer;
    engine::EventHandle buildTimerHandle = 0;
    engine::EventHandle rentingTimerHandle = 0;
    engine::EventHandle padHandle = 0;
    engine::Ref<ConstructionAnimationZone> currentConstructionZone;
    engine::Ref<engine::GameObject> constructionBuilding;
    engine::Ref<ConstructionBuildingController> constructionBuildingController;
    engine::RoutineHandle buildingRoutine;
    std::vector<engine::Ref<RoamingCitizen>> allPeople;
    std::vector<const void*> selectableBlockers;
    TileStatus currentTileStatus = TileStatus::PreBuild;
    bool isSelected = false;
    bool hasInitialized = false;
    bool cameraStatus = false;
};

} // namespace game
