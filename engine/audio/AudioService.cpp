/*
 * Holds one engine's pause state and listener volume, and advances playing sources at the end of
 * the frame. The AudioListener functions forward to the current engine's service; without an
 * engine the getters answer false and 1.0, and the setters do nothing beyond the logged error.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {

// The cast is unchecked, so only AudioSource components may be added to playing_.
AudioService::AudioService(Engine& engine)
    : playing_(engine, FramePhase::EndOfFrame, 0, true,
               [](Component& source, float seconds) { static_cast<AudioSource&>(source).Advance(seconds); }) {
}

AudioService* AudioService::Current() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("Audio needs a running engine");
        return nullptr;
    }
    return &engine->GetService<AudioService>();
}

void AudioService::SetPaused(bool paused) {
    // Repeating the current state reaches neither playing_ nor the backend.
    if (paused_ != paused) {
        paused_ = paused;
        playing_.SetHeld(paused);
        backend_->SetPaused(paused);
    }
}

void AudioService::SetVolume(float volume) {
    // Values outside the range are pulled in: 1.5 becomes 1 and -0.2 becomes 0.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::Pause() {
    AudioService* audio = AudioService::Current();
    return audio != nullptr && audio->Paused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioService* audio = AudioService::Current()) {
        audio->SetPaused(paused);
    }
}

float AudioListener::Volume() {
    AudioService* audio = AudioService::Current();
    return audio != nullptr ? audio->Volume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioService* audio = AudioService::Current()) {
        audio->SetVolume(volume);
    }
}

} // namespace engine
