/*
 * Makes sounds and particle systems readable from data by tying data names to C++ accessors.
 * RegisterEffectTypes hands each component's name and declare function to Types, and the declare
 * function lists the properties. ParticleBurst is a plain value inside a component, so it has its
 * own ReadValue instead of a registration.
 */
#include "engine/audio/AudioClipAsset.h"

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/serialization/Types.h"
#include "engine/types/TypeGroups.h"
#include <nlohmann/json.hpp>

namespace engine {

/// A burst is {"time": seconds into the cycle, "count": particles}.
bool ReadValue(const Json& value, ParticleBurst& out, ReadContext& context) {
    // The lambda runs on the first burst read and the field list is then reused, so a long burst
    // array does not rebuild it per element.
    static const Declaration<ParticleBurst> declaration = [] {
        Declaration<ParticleBurst> d;
        d.Field("time", &ParticleBurst::time);
        d.Field("count", &ParticleBurst::count);
        return d;
    }();
    return ReadFieldList(declaration.fields, &out, value, "", context);
}

namespace {

void DeclareAudioSource(Declaration<AudioSource>& d) {
    // Pairing a getter with a setter, rather than naming the member, keeps whatever checks or side
    // effects the setter has in play when data is applied.
    d.Property("clip", &AudioSource::Clip, &AudioSource::SetClip);
    d.Property("loop", &AudioSource::Loop, &AudioSource::SetLoop);
    d.Property("volume", &AudioSource::Volume, &AudioSource::SetVolume);
    d.Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch);
    d.Property("mute", &AudioSource::Mute, &AudioSource::SetMute);
}

void DeclareParticleSystem(Declaration<ParticleSystem>& d) {
    d.Property("duration", &ParticleSystem::Duration, &ParticleSystem::SetDuration);
    d.Property("loop", &ParticleSystem::Loop, &ParticleSystem::SetLoop);
    d.Property("startLifetime", &ParticleSystem::StartLifetime, &ParticleSystem::SetStartLifetime);
    d.Property("startSize", &ParticleSystem::StartSize, &ParticleSystem::SetStartSize);
    d.Property("rateOverTime", &ParticleSystem::RateOverTime, &ParticleSystem::SetRateOverTime);
    d.Property("maxParticles", &ParticleSystem::MaxParticles, &ParticleSystem::SetMaxParticles);
    d.Property("bursts", &ParticleSystem::Bursts, &ParticleSystem::SetBursts);
    d.Property("playOnAwake", &ParticleSystem::PlayOnAwake, &ParticleSystem::SetPlayOnAwake);
}

} // namespace

void RegisterEffectTypes() {
    Types::Register<AudioSource>("AudioSource", &DeclareAudioSource);
    Types::Register<ParticleSystem>("ParticleSystem", &DeclareParticleSystem);
}

} // namespace engine
