#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/SpriteAsset.h"
#include "engine/serialization/Declaration.h"

namespace engine {

class RectTransform;

/// Screen-space particles for payouts: each Play emits a burst at the element's current position; the
/// particles scatter, then fly to the target element and end there, one after another. Runs on game
/// time (frozen at time scale 0).
class UIParticleSystem final : public Behaviour {
public:
    /// One live particle, in screen pixels.
    struct Particle {
        Vector2 start;
        Vector2 position;
        float age = 0.0f;
        float lifetime = 0.0f;
    };

    /// Particles per Play (1 by default).
    int BurstCount() const { return burstCount_; }
    /// Sets the burst count; below 0 counts as 0.
    void SetBurstCount(int count) { burstCount_ = count < 0 ? 0 : count; }
    /// Seconds of flight of the first particle of a burst (0.8 by default).
    float FlightTime() const { return flightTime_; }
    void SetFlightTime(float seconds) { flightTime_ = seconds; }
    /// Extra seconds between the arrivals of a burst's particles (0.03 by default).
    float ArrivalInterval() const { return arrivalInterval_; }
    void SetArrivalInterval(float seconds) { arrivalInterval_ = seconds; }
    /// Radius in pixels of the scatter around the emission point (60 by default).
    float Spread() const { return spread_; }
    void SetSpread(float pixels) { spread_ = pixels; }
    /// Where the particles fly (its pivot, followed while it moves); without one they end where they start.
    RectTransform* Target() const { return target_.Get(); }
    void SetTarget(RectTransform* target) { target_ = target; }

    /// Emits a burst at the element's current screen position.
    void Play();
    /// Drops every live particle without raising arrivals.
    void Clear() { particles_.clear(); }
    /// Number of live particles. While an arrival is raised, the arriving particle still counts.
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// The picture each particle shows, the size of the element (null: a square of its colour).
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    /// The particles' tint (white by default).
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// The live particles in emission order (for drawing).
    const std::vector<Particle>& Particles() const { return particles_; }
    /// Raised once for every particle that reaches the target, in arrival order.
    Event<>& OnParticleFinished() { return onParticleFinished_; }

    static void Declare(Declaration<UIParticleSystem>& d);

    void Update() override;

private:
    int burstCount_ = 1;
    float flightTime_ = 0.8f;
    float arrivalInterval_ = 0.03f;
    float spread_ = 60.0f;
    Ref<RectTransform> target_;
    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::White();
    std::vector<Particle> particles_;
    Event<> onParticleFinished_;
};

} // namespace engine
