/*
 * Runs particles from emission to the death of the last one. Play and Emit register the system
 * with the particle service, whose Simulate call emits what is due, then ages and moves the
 * particles. Two flags carry the state: emitting_ means the cycle still produces particles,
 * playing_ means the system still needs stepping. Stop, Clear and Simulate finish in Settle, which
 * unregisters a finished system, raises OnStopped and runs the stop action; OnDisable ends it
 * without those last two.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleService.h"

namespace engine {

namespace {

// Steps of a 32-bit xorshift: cheap, and the same seed gives the same spray in every run.
std::uint32_t NextRandom(std::uint32_t& state) {
    // The state must not be zero, or every later number would be zero too; from a non-zero seed
    // these steps never reach it.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Scales 32 random bits by 2^-32. The result can be exactly 1, because the largest values round up
// when converted to float.
float Unit(std::uint32_t& state) {
    constexpr float kScale = 1.0f / 4294967296.0f;
    return static_cast<float>(NextRandom(state)) * kScale;
}

} // namespace

Vector3 ParticleSystem::EmissionDirection() {
    // Uniform over the cap of the cone: cos(theta) uniform between cos(angle) and 1.
    const float cosMax = std::cos(coneAngle_ * Mathf::Deg2Rad);
    // At 25 degrees cosMax is about 0.906, so a draw of 0.5 gives 0.953, about 17.6 degrees off
    // the axis.
    const float cosTheta = 1.0f - Unit(random_) * (1.0f - cosMax);
    // Rounding could push the difference just below zero, where the square root gives NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Unit(random_) * 2.0f * Mathf::PI;
    const Vector3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    return GetTransform().Rotation() * local;
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    if (!withChildren) {
        return {this};
    }
    return GetComponentsInChildren<ParticleSystem>(false);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) {
        if (!system->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        // A system that is already emitting keeps its place in the cycle. On a restart, particles
        // still alive from before stay.
        if (!system->emitting_) {
            system->time_ = 0.0f;
            system->pendingEmission_ = 0.0f;
            system->fresh_ = true;
        }
        system->playing_ = true;
        system->emitting_ = true;
        if (Engine* engine = Engine::Current()) {
            engine->GetService<ParticleService>().Systems().Add(system);
        }
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* system : Systems(withChildren)) {
        system->emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            system->particles_.clear();
        }
        // With live particles left this does nothing yet; Simulate settles the system once the
        // last one dies.
        system->Settle();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) {
        system->particles_.clear();
        system->Settle();
    }
}

// Leaves emitting_ alone, so a system started only by this call stops when these particles die.
// Particles beyond maxParticles_ are dropped, not postponed.
void ParticleSystem::Emit(int count) {
    const Vector3 origin = GetTransform().Position();
    for (int i = 0; i < count && ParticleCount() < maxParticles_; ++i) {
        particles_.push_back({origin, EmissionDirection() * startSpeed_, startSize_, startColor_,
                              startLifetime_, startLifetime_});
    }
    if (count > 0 && GetGameObject().ActiveInHierarchy()) {
        playing_ = true;
        if (Engine* engine = Engine::Current()) {
            engine->GetService<ParticleService>().Systems().Add(this);
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (emitting_) {
        // Bursts fire when their time lies after previous and up to cycleEnd; -1 lets a burst at
        // time 0 pass that test in a cycle's first step.
        const float previous = fresh_ ? -1.0f : time_;
        fresh_ = false;
        time_ += seconds;
        const float cycleEnd = std::min(time_, duration_);
        for (const ParticleBurst& burst : bursts_) {
            if (previous < burst.time && burst.time <= cycleEnd) {
                Emit(burst.count);
            }
        }
        // Carries the fraction between frames: at 10 per second and steps of 0.04 s it grows by
        // 0.4, so the third step reaches 1.2, emits one and keeps 0.2.
        pendingEmission_ += rateOverTime_ * (cycleEnd - std::max(previous, 0.0f));
        const int due = static_cast<int>(std::floor(pendingEmission_));
        pendingEmission_ -= static_cast<float>(due);
        Emit(due);
        if (time_ >= duration_) {
            if (loop_ && duration_ > 0.0f) {
                // Keeps the overshoot: with a duration of 5, a time of 5.1 becomes 0.1, and the
                // next step emits for it because a fresh cycle counts from 0.
                time_ -= duration_;
                fresh_ = true;
            } else {
                emitting_ = false;
            }
        }
    }
    // Particles age from the start of the frame that made them.
    for (Particle& particle : particles_) {
        particle.remaining -= seconds;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.remaining <= 0.0f; });
    Settle();
}

void ParticleSystem::Settle() {
    // Guards against reporting twice: once playing_ is false, further calls return here until the
    // system is started again.
    if (!playing_ || emitting_ || !particles_.empty()) {
        return;
    }
    // Cleared before OnStopped, so a handler sees the system as stopped and may call Stop or Clear
    // without coming back through here.
    playing_ = false;
    if (Engine* engine = Engine::Current()) {
        if (ParticleService* service = engine->FindService<ParticleService>()) {
            service->Systems().Remove(this);
        }
    }
    OnStopped.Invoke();
    switch (stopAction_) {
    case ParticleSystemStopAction::None:
        break;
    case ParticleSystemStopAction::Disable:
        GetGameObject().SetActive(false);
        break;
    case ParticleSystemStopAction::Destroy:
        Object::Destroy(&GetGameObject());
        break;
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    // A switched-off system loses its particles without reporting a stop.
    emitting_ = false;
    particles_.clear();
    playing_ = false;
    if (Engine* engine = Engine::Current()) {
        if (ParticleService* service = engine->FindService<ParticleService>()) {
            service->Systems().Remove(this);
        }
    }
}

} // namespace engine
