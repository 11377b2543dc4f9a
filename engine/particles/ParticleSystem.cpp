#include "engine/particles/ParticleSystem.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleService.h"

namespace engine {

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
        system->Settle();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) {
        system->particles_.clear();
        system->Settle();
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && ParticleCount() < maxParticles_; ++i) {
        particles_.push_back(startLifetime_);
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
        const float previous = fresh_ ? -1.0f : time_;
        fresh_ = false;
        time_ += seconds;
        const float cycleEnd = std::min(time_, duration_);
        for (const ParticleBurst& burst : bursts_) {
            if (previous < burst.time && burst.time <= cycleEnd) {
                Emit(burst.count);
            }
        }
        pendingEmission_ += rateOverTime_ * (cycleEnd - std::max(previous, 0.0f));
        const int due = static_cast<int>(std::floor(pendingEmission_));
        pendingEmission_ -= static_cast<float>(due);
        Emit(due);
        if (time_ >= duration_) {
            if (loop_ && duration_ > 0.0f) {
                time_ -= duration_;
                fresh_ = true;
            } else {
                emitting_ = false;
            }
        }
    }
    // Particles age from the start of the frame that made them.
    for (float& left : particles_) {
        left -= seconds;
    }
    std::erase_if(particles_, [](float left) { return left <= 0.0f; });
    Settle();
}

void ParticleSystem::Settle() {
    if (!playing_ || emitting_ || !particles_.empty()) {
        return;
    }
    playing_ = false;
    if (Engine* engine = Engine::Current()) {
        if (ParticleService* service = engine->FindService<ParticleService>()) {
            service->Systems().Remove(this);
        }
    }
    OnStopped.Invoke();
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
