#include "engine/particles/ParticleService.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleService::ParticleService(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FramePhase::AfterLateUpdate, 0, [this] { Update(); });
}

ParticleService::~ParticleService() {
    engine_.RemoveHook(hook_);
}

void ParticleService::Add(ParticleSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) {
        systems_.push_back(system);
    }
}

void ParticleService::Remove(ParticleSystem* system) {
    // During an update the slot is emptied and dropped afterwards, so the walk stays valid.
    std::replace(systems_.begin(), systems_.end(), system, static_cast<ParticleSystem*>(nullptr));
    if (!updating_) {
        std::erase(systems_, nullptr);
    }
}

void ParticleService::Update() {
    const float seconds = engine_.GetTimeState().deltaTime;
    updating_ = true;
    const std::size_t count = systems_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (ParticleSystem* system = systems_[i]) {
            system->Simulate(seconds);
        }
    }
    updating_ = false;
    std::erase(systems_, nullptr);
}

} // namespace engine
