#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// What Stop does with the particles already emitted.
enum class ParticleSystemStopBehavior {
    StopEmitting,         ///< they live out their lifetimes
    StopEmittingAndClear, ///< they vanish at once
};

/// What a system does with its object once it has stopped by itself.
enum class ParticleSystemStopAction {
    None,    ///< nothing: the object stays as it is
    Disable, ///< the object is switched off
    Destroy, ///< the object is destroyed, so one-shot effects do not pile up in a long level
};

/// An emission of a count of particles at a time of the system's cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

/// One live particle: where it is in the world, how it moves, and how long it has left.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1.0f;
    Color color = Color::White();
    float remaining = 0.0f; ///< seconds left
    float lifetime = 0.0f;  ///< seconds it lives in all
};

/// Emits particles over a cycle (by rate and bursts) and ages them. New particles start at the object
/// and fly out within a cone around its up axis; the windowed build draws them as facing squares. A system
/// that has stopped emitting and whose last particle died raises OnStopped.
class ParticleSystem : public Component {
public:
    /// Starts emitting (again from the cycle's start when it had stopped), also in child systems.
    void Play(bool withChildren = true);
    /// Stops emitting, also in child systems.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Removes every live particle, also in child systems.
    void Clear(bool withChildren = true);
    /// Emits particles at once.
    void Emit(int count);

    /// True from Play until it has stopped emitting and its particles died.
    bool IsPlaying() const { return playing_; }
    /// True while it emits.
    bool IsEmitting() const { return emitting_; }
    /// Live particles.
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// The live particles, oldest first.
    const std::vector<Particle>& Particles() const { return particles_; }

    /// Seconds of one cycle.
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds > 0.0f ? seconds : 0.0f; }
    /// Whether cycles repeat.
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    /// Seconds each particle lives.
    float StartLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
    /// Size of new particles.
    float StartSize() const { return startSize_; }
    void SetStartSize(float size) { startSize_ = size; }
    /// Speed of new particles in units per second.
    float StartSpeed() const { return startSpeed_; }
    void SetStartSpeed(float speed) { startSpeed_ = speed; }
    /// Colour of new particles.
    Color StartColor() const { return startColor_; }
    void SetStartColor(const Color& color) { startColor_ = color; }
    /// Half-angle in degrees of the cone new particles fly out in, around the object's up axis.
    float ConeAngle() const { return coneAngle_; }
    void SetConeAngle(float degrees) { coneAngle_ = degrees; }
    /// Particles per second.
    float RateOverTime() const { return rateOverTime_; }
    void SetRateOverTime(float rate) { rateOverTime_ = rate > 0.0f ? rate : 0.0f; }
    /// Most live particles at once.
    int MaxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count) { maxParticles_ = count > 0 ? count : 0; }
    /// The bursts of a cycle.
    const std::vector<ParticleBurst>& Bursts() const { return bursts_; }
    void SetBursts(std::vector<ParticleBurst> bursts) { bursts_ = std::move(bursts); }
    /// Whether the system plays by itself when its object becomes active.
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    /// What happens to the object after OnStopped.
    ParticleSystemStopAction StopAction() const { return stopAction_; }
    void SetStopAction(ParticleSystemStopAction action) { stopAction_ = action; }

    /// Raised when the system has stopped: emission over and the last particle gone.
    Event<> OnStopped;

    /// Runs the system on by seconds (the particle service calls it).
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> Systems(bool withChildren);
    void Settle();

    Vector3 EmissionDirection();

    std::vector<Particle> particles_;
    std::uint32_t random_ = 0x9E3779B9u; ///< the direction generator's state: the same run, the same spray
    float time_ = 0.0f;                  ///< seconds into the current cycle
    float pendingEmission_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool fresh_ = false; ///< at the cycle's start: bursts at time 0 are still due

    float duration_ = 5.0f;
    bool loop_ = true;
    float startLifetime_ = 5.0f;
    float startSize_ = 1.0f;
    float startSpeed_ = 5.0f;
    Color startColor_ = Color::White();
    float coneAngle_ = 25.0f;
    float rateOverTime_ = 10.0f;
    int maxParticles_ = 1000;
    std::vector<ParticleBurst> bursts_;
    bool playOnAwake_ = true;
    ParticleSystemStopAction stopAction_ = ParticleSystemStopAction::None;
};

} // namespace engine
