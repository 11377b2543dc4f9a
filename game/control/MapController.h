#pragma once

#include <optional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/serialization/Declaration.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "game/control/GroundLevelNumberIndicator.h"
#include "game/control/MapSection.h"
#include "game/control/MapZoneSection.h"
#include "game/control/ScriptableLevelLayout.h"

namespace game {

/// The loading scene's world map: a road through the worlds' pieces, along which a toy vehicle drives
/// to a newly reached world. It never holds the loading: a map that could not be built plays nothing,
/// and any fault while it plays is logged and ends the animation.
class MapController : public engine::Singleton<MapController> {
public:
    /// The stored world index shown at the end of the last animation.
    static constexpr const char* kLastWorldKey = "LastGameWorldForMap";

    /// The map camera, handed to the labels.
    engine::Camera* Camera() const { return camera.Get(); }
    void SetCamera(engine::Camera* value) { camera = value; }

    /// Builds the map for the current level; a fault is logged and leaves no map.
    void Initialize(ScriptableLevelLayout* layoutUsed);
    /// Plays the animation; completes when it is over, also when it fails.
    engine::Task<> DoMapTask();
    /// True when the last Initialize built a map.
    bool IsBuilt() const { return built; }

    /// Moves the toy vehicle along the road.
    engine::Ref<engine::SplineFollower> vehicleFollower;
    /// Where the first section's end is placed.
    engine::Ref<engine::Transform> beginningSpawnTransform;
    /// The celebration.
    engine::Ref<engine::ParticleSystem> confettiSystem;
    engine::Ref<engine::AudioSource> confettiAudio;
    /// One road section.
    engine::Ref<engine::Template> mapSectionPrefab;
    /// The camera animation ("Zoom Out", "Zoom").
    engine::Ref<engine::Animator> anim;
    /// The toy vehicle ("Movment Speed UPS").
    engine::Ref<engine::Animator> vehicleAnimator;
    /// A world marker.
    engine::Ref<engine::Template> indicatorPrefab;
    /// The markers of the map's current world and of the world after it.
    engine::Ref<GroundLevelNumberIndicator> indicatorOn;
    engine::Ref<GroundLevelNumberIndicator> indicatorNext;
    /// The pieces of those two worlds.
    engine::Ref<MapZoneSection> sectionOn;
    engine::Ref<MapZoneSection> sectionNext;
    /// The three sections, in road order.
    std::vector<engine::Ref<MapSection>> allSections;
    /// Where the vehicle drives to; empty when nothing changed.
    std::optional<engine::SplineSample> endingSample;

    void Awake() override { CreateSingleton(); }

    static void Declare(engine::Declaration<MapController>& d);

private:
    void Build(const ScriptableLevelLayout& layout);
    void Clear();
    void Decorate(const ScriptableLevelLayout& layout, int mapWorld);
    void ShowWorld(MapSection& section, bool isSection1, const ScriptableLevelLayout& layout, int world,
                   int mapWorld);
    engine::Task<> Play();

    engine::Ref<engine::Camera> camera;
    bool built = false;
};

} // namespace game
