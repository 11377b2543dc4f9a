#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {

AudioService::AudioService(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FramePhase::EndOfFrame, 0, [this] { Update(); });
}

AudioService::~AudioService() {
    engine_.RemoveHook(hook_);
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
    if (paused_ != paused) {
        paused_ = paused;
        backend_->SetPaused(paused);
    }
}

void AudioService::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioService::Add(AudioSource* source) {
    if (std::find(playing_.begin(), playing_.end(), source) == playing_.end()) {
        playing_.push_back(source);
    }
}

void AudioService::Remove(AudioSource* source) {
    // During an update the slot is emptied and dropped afterwards, so the walk stays valid.
    std::replace(playing_.begin(), playing_.end(), source, static_cast<AudioSource*>(nullptr));
    if (!updating_) {
        std::erase(playing_, nullptr);
    }
}

void AudioService::Update() {
    if (paused_) {
        return;
    }
    const float seconds = engine_.GetTimeState().unscaledDeltaTime;
    updating_ = true;
    const std::size_t count = playing_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (AudioSource* source = playing_[i]) {
            source->Advance(seconds);
        }
    }
    updating_ = false;
    std::erase(playing_, nullptr);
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
