#include "engine/ui/UIParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Share of a flight spent scattering out from the emission point before heading for the target.
constexpr float kScatterShare = 0.25f;

} // namespace

void UIParticleSystem::Declare(Declaration<UIParticleSystem>& d) {
    d.Field("burstCount", &UIParticleSystem::burstCount_);
    d.Field("flightTime", &UIParticleSystem::flightTime_);
    d.Field("arrivalInterval", &UIParticleSystem::arrivalInterval_);
    d.Field("spread", &UIParticleSystem::spread_);
    d.Field("target", &UIParticleSystem::target_);
    d.Field("sprite", &UIParticleSystem::sprite_);
    d.Field("color", &UIParticleSystem::color_);
}

void UIParticleSystem::Play() {
    const RectTransform* rect = GetComponent<RectTransform>();
    const Vector2 origin = rect != nullptr ? rect->ScreenPosition() : Vector2::Zero();
    for (int i = 0; i < burstCount_; ++i) {
        Particle particle;
        particle.start = origin + Random::InsideUnitCircle() * spread_;
        particle.position = origin;
        particle.lifetime = flightTime_ + arrivalInterval_ * static_cast<float>(i);
        particles_.push_back(particle);
    }
}

void UIParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    const RectTransform* rect = GetComponent<RectTransform>();
    const Vector2 origin = rect != nullptr ? rect->ScreenPosition() : Vector2::Zero();
    const RectTransform* target = target_.Get();
    for (Particle& particle : particles_) {
        particle.age += dt;
        const Vector2 end = target != nullptr ? target->ScreenPosition() : particle.start;
        const float scatterTime = particle.lifetime * kScatterShare;
        if (particle.age < scatterTime) {
            const float t = Mathf::SmoothStep(0.0f, 1.0f, particle.age / scatterTime);
            particle.position = Vector2::LerpUnclamped(origin, particle.start, t);
        } else {
            const float flight = particle.lifetime - scatterTime;
            const float t = flight > 0.0f ? Mathf::Clamp01((particle.age - scatterTime) / flight) : 1.0f;
            particle.position = Vector2::LerpUnclamped(particle.start, end, t * t);
        }
    }
    // Each arrival is raised while its particle still counts, then the particle goes; so a handler that
    // shares an amount out over the live count gives the last particle all that is left.
    std::size_t i = 0;
    while (i < particles_.size()) {
        if (particles_[i].age >= particles_[i].lifetime) {
            onParticleFinished_.Invoke();
            if (i < particles_.size()) {
                particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(i));
            }
        } else {
            ++i;
        }
    }
}

} // namespace engine
