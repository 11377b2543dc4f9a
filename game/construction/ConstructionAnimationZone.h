#pragma once

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/serialization/Declaration.h"

namespace game {

class ConstructionTileLocation;
class IndividualTimer;
class ScriptableBlueprint;
class ScriptableCurrency;

/// The construction site on a tile under construction: animated workers, the future building rising out
/// of the ground as the build timer runs, and two speed-ups for gems, one more worker and finishing at
/// once, both priced on the world manager's cost curve over the time still to run. At completion it hands
/// its building to the tile and leaves through its exit animation.
class ConstructionAnimationZone : public engine::Behaviour {
public:
    /// One worker rig of the site.
    struct Worker {
        engine::Ref<engine::Animator> Animator;
        engine::Ref<engine::GameObject> BoneRootParentObject;
        engine::Ref<engine::GameObject> MeshRendererParentObject;

        /// Shows or hides the worker, its animator running only while shown.
        void SetActiveStatus(bool status);
        /// Its bone root is active in the hierarchy.
        bool IsShown() const;

        static void Declare(engine::Declaration<Worker>& d) {
            d.Field("Animator", &Worker::Animator);
            d.Field("BoneRootParentObject", &Worker::BoneRootParentObject);
            d.Field("MeshRendererParentObject", &Worker::MeshRendererParentObject);
        }
    };

    /// The new worker count (NumberWorkers still reads the old one).
    engine::Event<int> OnNumberWorkersChanged;
    /// The new price of one more worker.
    engine::Event<int> OnNumberGemsForWorkerChanged;
    /// The new price of finishing now.
    engine::Event<int> OnNumberGemsForFinishNowChanged;

    /// Editor-set: the worker rigs; their number is the most workers the site can have.
    std::vector<Worker> allWorkers;
    /// Editor-set: the dust of an animation event.
    engine::Ref<engine::ParticleSystem> dustSystem;
    /// Editor-set: bool "Active"; false plays the exit animation.
    engine::Ref<engine::Animator> anim;
    /// Editor-set: its vertical centre and extent set how far the building rises.
    engine::Bounds constructionConfinementBounds;
    /// Editor-set: the parent of the rising building.
    engine::Ref<engine::Transform> constructionTransform;
    /// Editor-set: played where a new worker shows.
    engine::Ref<engine::ParticleSystem> spawnWorkerSystem;
    engine::Ref<engine::AudioSource> spawnWorkerAudio;

    /// The tile the site stands on.
    ConstructionTileLocation* TileLocation() const { return tileLocation.Get(); }
    /// The tile's build timer.
    IndividualTimer* Timer() const { return timer.get(); }
    /// Workers shown.
    int NumberWorkers() const { return numberWorkers; }
    /// The last worker price.
    int NumberGemsForWorker() const { return numberGemsForWorker; }
    /// The last finish-now price.
    int NumberGemsForFinishNow() const { return numberGemsForFinishNow; }
    /// The most workers the site can have.
    int TotalNumberWorkers() const { return static_cast<int>(allWorkers.size()); }
    /// The rising building, or null once handed over.
    engine::GameObject* ConstructionObject() const { return constructionObject.Get(); }

    /// Takes the tile and follows its build timer.
    void AttachToTile(ConstructionTileLocation* tile, std::shared_ptr<IndividualTimer> buildTimer);
    /// Shows the first number workers; new ones pop up with particles when asked.
    void SetWorkerCount(int number, bool doParticles);
    /// The worker price at the remaining time (stored and announced).
    float GetCurrentCostForWorker();
    /// The finish-now price at the remaining time (stored and announced).
    float GetCurrentCostForFinishNow();
    /// A worker slot is free.
    bool CanBuyWorker() const { return numberWorkers < TotalNumberWorkers(); }
    /// The gems cover the current worker price.
    bool CanAffordWorker();
    /// The gems cover the current finish-now price.
    bool CanAffordFinishNow();
    /// The tile is still building and its timer has not run out, so a speed-up can still act.
    bool CanSpeedUp();
    /// Pays for one more worker, which skips a share of the build; false when it cannot.
    bool TryPurchaseWorker();
    /// Pays for finishing now, which ends the build at the timer's next check; false when it cannot.
    bool TryFinishNow();
    /// Puts the blueprint's building under the site, far below its place, to rise from there.
    void SpawnConstructionObject(ScriptableBlueprint* blueprint);
    /// Starts the exit and hands the building to the target with a jump; null without either.
    engine::GameObject* ReleaseBuildingAndCompleteConstruction(engine::Transform* target);
    /// The share of the rise shown (an animation event).
    void SetCurrentHeight01(float percent01);
    /// Plays the exit animation.
    void Deactivate();
    /// The exit animation's end: the site goes.
    void OnExitAnimationCompleted();
    /// The dust (an animation event).
    void PlayDust();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<ConstructionAnimationZone>& d);

private:
    ScriptableCurrency* Gems();
    void TimerChanged();
    bool Pay(float price);

    engine::Ref<ConstructionTileLocation> tileLocation;
    std::shared_ptr<IndividualTimer> timer;
    engine::EventHandle timerHandle = 0;
    engine::Ref<engine::GameObject> constructionObject;
    engine::Ref<ScriptableCurrency> gems;
    engine::Vector3 startingBuildingScale = engine::Vector3::One();
    engine::Vector3 constructionBuildingOffset;
    float targetPercent01 = 0.0f;
    int numberWorkers = 0;
    int numberGemsForWorker = 0;
    int numberGemsForFinishNow = 0;
};

} // namespace game
