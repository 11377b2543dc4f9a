/*
 * Plays music on one dedicated looping source and sound effects on a rotating pool of one-shot
 * sources. Effects asked for by clip, by tag or through the queue end up in the three-argument
 * PlaySoundNow, which checks the switch, takes the next source and stamps lastAudioTime. That
 * stamp spaces out later sounds, since both the overlap check and the queue read it. Awake makes
 * the music source, then Start fills the pool and starts the music, so an effect that reaches
 * NextSource before Start is logged and dropped.
 */
#include "game/control/AudioManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/control/WorldGameSettingsHandler.h"

namespace game {

namespace {

/// Random pitch range of falling and collapse sounds, so repeats do not sound the same.
constexpr float kMinRandomPitch = 0.8f;
constexpr float kMaxRandomPitch = 1.2f;

} // namespace

void AudioManager::Declare(engine::Declaration<AudioManager>& d) {
    d.Field("playMusic", &AudioManager::playMusic);
    d.Field("allClips", &AudioManager::allClips);
    d.Field("currentMusicClip", &AudioManager::currentMusicClip);
    d.Field("fallingDebrisClips", &AudioManager::fallingDebrisClips);
    d.Field("collapseBuildingClip", &AudioManager::collapseBuildingClip);
    d.Field("musicVolumeDefault", &AudioManager::musicVolumeDefault);
}

void AudioManager::Awake() {
    // An instance that does not become the singleton gets no music source and is not kept across
    // scene loads.
    if (!CreateSingleton()) {
        return;
    }
    musicSource = GetGameObject().AddComponent<engine::AudioSource>();
    engine::Engine::Current()->DontDestroyOnLoad(&GetGameObject());
}

void AudioManager::Start() {
    engine::GameObject* pool = engine::GameObject::Create("Audio Source Manager", GetGameObject().GetScene());
    // As a child of this kept object, the pool survives scene loads together with the manager.
    pool->GetTransform().SetParent(&GetTransform(), false);
    for (int i = 0; i < kPooledSources; ++i) {
        audioSources.emplace_back(pool->AddComponent<engine::AudioSource>());
    }
    if (!playMusic) {
        return;
    }
    // Must be set before the PlayMusic call below, which otherwise only stores the clip.
    hasGameStarted = true;
    if (currentMusicClip) {
        // The clip passed is already currentMusicClip, so without the override PlayMusic would
        // return early and the music would never start.
        PlayMusic(currentMusicClip, true);
    }
    engine::Ref<AudioManager> self(this);
    WorldGameSettingsHandler::OnMusicEnabledStatusChanged.Add(this, [self](bool on) {
        if (self) {
            self->SetMusicOnStatus(on);
        }
    });
    // The event reports changes only, so the present setting has to be applied once by hand.
    SetMusicOnStatus(WorldGameSettingsHandler::IsMusicEnabled());
}

void AudioManager::Update() {
    if (QueueMayPlay()) {
        PlayNextQueued();
    }
}

std::vector<engine::AudioSource*> AudioManager::PooledSources() const {
    std::vector<engine::AudioSource*> sources;
    for (const engine::Ref<engine::AudioSource>& source : audioSources) {
        sources.push_back(source.Get());
    }
    return sources;
}

// Rotates the pool: the front source is returned and moved to the back. With ten sources, the
// eleventh call returns the first one again, whether or not it is still playing.
engine::AudioSource* AudioManager::NextSource() {
    if (audioSources.empty()) {
        engine::Log::Error("AudioManager '" + Name() + "' has no pooled sources yet");
        return nullptr;
    }
    engine::Ref<engine::AudioSource> source = audioSources.front();
    audioSources.pop_front();
    audioSources.push_back(source);
    return source.Get();
}

// lastAudioTime starts at -1, so a sound at time 0 already counts as 1 second after the last and
// passes.
bool AudioManager::OverlapPassed() const {
    return engine::Time::UnscaledTime() - lastAudioTime >= kOverlapSeconds;
}

bool AudioManager::QueueMayPlay() const {
    return !audioQueue.empty() && engine::Time::UnscaledTime() - lastAudioTime > kOverlapSeconds;
}

void AudioManager::PlaySoundNow(const std::string& tag) {
    const auto found = std::find_if(allClips.begin(), allClips.end(),
                                    [&](const AudioClipDetails& details) { return details.tag == tag; });
    if (found != allClips.end()) {
        PlaySoundNow(found->clip, 1.0f, false);
    }
}

void AudioManager::PlaySoundNow(const std::shared_ptr<const engine::AudioClip>& clip, bool checkOverlap) {
    PlaySoundNow(clip, 1.0f, checkOverlap);
}

void AudioManager::PlaySoundNow(const std::shared_ptr<const engine::AudioClip>& clip, float pitch,
                                bool checkOverlap) {
    // A refused sound leaves lastAudioTime alone, so it does not delay the ones after it.
    if (!WorldGameSettingsHandler::IsSFXEnabled() || (checkOverlap && !OverlapPassed()) || !clip) {
        return;
    }
    if (engine::AudioSource* source = NextSource()) {
        // The pitch stays on the source and sources are reused, so it is set for each play;
        // otherwise a plain sound could inherit an earlier random pitch.
        source->SetPitch(pitch);
        source->PlayOneShot(clip);
        lastAudioTime = engine::Time::UnscaledTime();
    }
}

void AudioManager::AddSoundToQueue(const std::string& tag) {
    if (!WorldGameSettingsHandler::IsSFXEnabled()) {
        return;
    }
    if (std::find(audioQueue.begin(), audioQueue.end(), tag) == audioQueue.end()) {
        audioQueue.push_back(tag);
    }
    // What plays here is the oldest tag, not necessarily the new one: with A waiting, adding B
    // plays A and leaves B for Update.
    if (QueueMayPlay()) {
        PlayNextQueued();
    }
}

// Needs a non-empty queue, which QueueMayPlay guarantees to both callers. The tag is copied
// because pop_front destroys the element. It leaves the queue even if it then makes no sound, so
// an unknown tag cannot block those behind it.
void AudioManager::PlayNextQueued() {
    const std::string tag = audioQueue.front();
    audioQueue.pop_front();
    PlaySoundNow(tag);
}

void AudioManager::PlayFallingClip() {
    if (fallingDebrisClips.empty()) {
        return;
    }
    // The upper bound is the list size, so this relies on the integer Range leaving its upper
    // bound out.
    const int pick = engine::Random::Range(0, static_cast<int>(fallingDebrisClips.size()));
    PlaySoundNow(fallingDebrisClips[pick], engine::Random::Range(kMinRandomPitch, kMaxRandomPitch), true);
}

void AudioManager::PlayCollapseClip() {
    PlaySoundNow(collapseBuildingClip, engine::Random::Range(kMinRandomPitch, kMaxRandomPitch), false);
}

void AudioManager::PlayMusic(const std::shared_ptr<const engine::AudioClip>& clip,
                             bool overrideSameClipEnforcement) {
    if (clip == currentMusicClip && !overrideSameClipEnforcement) {
        return;
    }
    currentMusicClip = clip;
    engine::AudioSource* source = musicSource.Get();
    if (!hasGameStarted || source == nullptr || !clip) {
        return;
    }
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
}

void AudioManager::SetMusicOnStatus(bool on) {
    if (engine::AudioSource* source = musicSource.Get()) {
        source->SetVolume(on ? musicVolumeDefault : 0.0f);
    }
}

} // namespace game
