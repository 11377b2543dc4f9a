/*
 * Builds shared, read-only clips; a negative or NaN length is stored as 0.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string name, float length)
    : name_(std::move(name)), length_(length > 0.0f ? length : 0.0f) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float length) {
    return std::make_shared<const AudioClip>(std::move(name), length);
}

} // namespace engine
