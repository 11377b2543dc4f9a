#pragma once

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/CollectablePiece.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class AudioSourceWrapper;
class ScriptableUpgrade;

/// One dynamite stick: carried in the bomber's pile, thrown along an arc, and exploding where it lands,
/// waking the structures nearby and leaving an explosion object whose volume breaks the hit cubes. Its
/// reach grows with the bomb-radius upgrade.
class ThrowableBomb : public CollectablePiece {
public:
    /// Flight speed along the throw path, units per second.
    static constexpr float kThrowSpeed = 18.0f;
    /// Samples per segment of the throw path.
    static constexpr int kPathResolution = 10;
    /// Reach gained per level of the radius upgrade.
    static constexpr float kRadiusPerLevel = 0.05f;

    /// The explosion template, with its sphere collider.
    engine::Ref<engine::Template> explodeObject;
    /// The fuse's sparks.
    engine::Ref<engine::ParticleSystem> sparkSystem;
    /// Eases the flight over the path.
    engine::AnimationCurve throwCurve;
    /// The bomb-radius upgrade.
    engine::Ref<ScriptableUpgrade> radiusUpgrade;
    /// The fuse's sound.
    engine::Ref<AudioSourceWrapper> wrapper;

    /// 1 + 0.05 per level of the radius upgrade.
    float RadiMultiplier() const { return radiMultiplier; }
    /// The radius within which the explosion woke structures: twice the explosion object's sphere reach
    /// times the multiplier (0 before the explosion).
    float Radi() const { return radi; }
    /// Lights the fuse (sparks and sound) as the throw takes the stick; its jump into the pile stops.
    void ActivateSpark();
    /// Leaves the pile and flies along the path's points, exploding at its end.
    void Throw(const std::vector<engine::Vector3>& path);
    /// Wakes the structures within reach, leaves a scaled explosion object and goes.
    void Explode();

    void Awake() override;

    static void Declare(engine::Declaration<ThrowableBomb>& d);

private:
    float radiMultiplier = 1.0f;
    float radi = 0.0f;
    bool exploded = false;
    engine::Tween flight;
};

} // namespace game
