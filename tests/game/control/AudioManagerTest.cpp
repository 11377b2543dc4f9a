/*
 * Checks the game's sound by counting what a recording audio backend was asked to start, so
 * nothing has to be heard. Each test builds a manager or a wrapped source, flips the static
 * settings switches or calls a play method, steps frames by a chosen length, then reads the
 * recorded plays or the source's own state. Frame length matters throughout, because the overlap
 * window, the repeat guard and the pitch decay all run on frame time. The last test boots the
 * whole game instead, to show that the manager set up there behaves like the hand-built one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/control/AudioManager.h"
#include "game/control/AudioSourceWrapper.h"
#include "game/control/WorldGameSettingsHandler.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::AudioManager;
using game::AudioSourceWrapper;
using game::WorldGameSettingsHandler;

/// Frame length that keeps successive one-shots clear of the overlap window.
constexpr float kSlowFrame = 0.15f;

class AudioTest : public game_fixtures::GameTest {
protected:
    // The settings are reached through static calls alone, so they are initialised before any
    // manager or wrapper takes its on or off state from them.
    void SetUp() override { WorldGameSettingsHandler::Initialize(); }

    // Returns a running manager with a clean recording. The music clip is assigned even when
    // playMusic is false, so silence in that case comes from the flag and not from a missing clip.
    AudioManager& CreateManager(bool playMusic = true) {
        engine::GameObject* object = engine::GameObject::Create("AudioManager");
        // Kept inactive while the component is added and filled, so that the manager first runs
        // with its clips and flag in place.
        object->SetActive(false);
        AudioManager* manager = object->AddComponent<AudioManager>();
        manager->playMusic = playMusic;
        manager->currentMusicClip = engine::AudioClip::Create("Music", 8.0f);
        manager->allClips = {{"BrickSlide", engine::AudioClip::Create("BrickSlide", 0.3f)},
                             {"SpawnCoins", engine::AudioClip::Create("SpawnCoins", 0.3f)}};
        manager->fallingDebrisClips = {engine::AudioClip::Create("Debris", 0.3f)};
        manager->collapseBuildingClip = engine::AudioClip::Create("Collapse", 1.0f);
        object->SetActive(true);
        RunFrames(1);
        // The frame before this lets the music start; clearing drops that play, so a test's counts
        // begin at zero with only its own sounds.
        Recording().Clear();
        return *manager;
    }
    // Needs a current audio service with a recording backend, since both pointers are dereferenced
    // unchecked.
    engine::RecordingAudioBackend& Recording() { return *engine::AudioService::Current()->Recording(); }
    /// The clip names started, in order.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const engine::AudioPlay& play : Recording().Plays()) {
            names.push_back(play.clip);
        }
        return names;
    }
};

TEST_F(AudioTest, MusicStartsAtStartLoopingAndHoldsWhileTheListenerPauses) {
    engine::GameObject* object = engine::GameObject::Create("AudioManager");
    object->SetActive(false);
    AudioManager* manager = object->AddComponent<AudioManager>();
    manager->currentMusicClip = engine::AudioClip::Create("Music", 8.0f);
    object->SetActive(true);
    RunFrames(1);
    ASSERT_EQ(Recording().Plays().size(), 1u);
    EXPECT_EQ(Recording().Plays()[0].clip, "Music");
    EXPECT_TRUE(Recording().Plays()[0].loop);
    EXPECT_FLOAT_EQ(manager->MusicSource()->Volume(), manager->musicVolumeDefault);

    // Six half-second frames are about 3 s into an 8 s clip, so the later time comparisons stay
    // well short of the point where the loop would wrap back to zero.
    RunFrames(6, 0.5f);
    const float before = manager->MusicSource()->Time();
    engine::AudioListener::SetPause(true);
    // Two seconds pass here; a source that ignored the listener's pause would have moved on by
    // that much.
    RunFrames(4, 0.5f);
    EXPECT_TRUE(Recording().Paused());
    EXPECT_FLOAT_EQ(manager->MusicSource()->Time(), before);
    engine::AudioListener::SetPause(false);
    RunFrames(1, 0.5f);
    EXPECT_GT(manager->MusicSource()->Time(), before);

    // The same clip again is ignored, another one replaces it.
    manager->PlayMusic(manager->currentMusicClip, false);
    EXPECT_EQ(Recording().Plays().size(), 1u);
    manager->PlayMusic(engine::AudioClip::Create("Other", 4.0f), false);
    EXPECT_EQ(Played().back(), "Other");
}

TEST_F(AudioTest, TheMusicSwitchSetsTheMusicVolumeOnly) {
    AudioManager& manager = CreateManager();
    WorldGameSettingsHandler::SetMusicActivationStatus(false);
    EXPECT_FLOAT_EQ(manager.MusicSource()->Volume(), 0.0f);
    // Switched off, the music runs on at volume 0, so switching it on again only restores the
    // volume and needs no restart.
    EXPECT_TRUE(manager.MusicSource()->IsPlaying());
    WorldGameSettingsHandler::SetMusicActivationStatus(true);
    EXPECT_FLOAT_EQ(manager.MusicSource()->Volume(), manager.musicVolumeDefault);
}

TEST_F(AudioTest, WithoutMusicNothingOfTheMusicIsSetUp) {
    AudioManager& manager = CreateManager(false);
    EXPECT_FALSE(manager.MusicSource()->IsPlaying());
    WorldGameSettingsHandler::SetMusicActivationStatus(false);
    // Volume 1.0 is a source nobody has touched: a manager that listened to the music switch would
    // have set it to 0 here.
    EXPECT_FLOAT_EQ(manager.MusicSource()->Volume(), 1.0f);
    // An explicit request is refused as well, even with the second argument true.
    manager.PlayMusic(engine::AudioClip::Create("Other", 4.0f), true);
    EXPECT_TRUE(Recording().Plays().empty());
}

TEST_F(AudioTest, TenPooledSourcesAreUsedInTurnAndTheEleventhOverlaysTheFirst) {
    AudioManager& manager = CreateManager();
    // A copy of the order before any play, needed below because playing changes the manager's own
    // order.
    const std::vector<engine::AudioSource*> pool = manager.PooledSources();
    ASSERT_EQ(pool.size(), static_cast<std::size_t>(AudioManager::kPooledSources));
    EXPECT_EQ(pool[0]->GetGameObject().Name(), "Audio Source Manager");
    EXPECT_EQ(pool[0]->GetGameObject().GetTransform().Parent(), &manager.GetTransform());
    for (int i = 0; i < AudioManager::kPooledSources + 1; ++i) {
        manager.PlaySoundNow("BrickSlide");
    }
    EXPECT_EQ(Recording().Plays().size(), 11u);
    // Starts at 1 because the first source, which carries two sounds, is checked on its own below.
    for (int i = 1; i < AudioManager::kPooledSources; ++i) {
        EXPECT_TRUE(pool[i]->IsPlaying());
    }
    // The first source plays two sounds at once: the eleventh did not cut the first.
    RunFrames(1, 0.01f);
    EXPECT_TRUE(pool[0]->IsPlaying());
    EXPECT_EQ(manager.PooledSources().size(), pool.size());
    // Each play takes the front source and moves it to the back. Ten plays bring the list round to
    // its starting order, and the eleventh sends pool[0] to the back again, which leaves pool[1]
    // in front.
    EXPECT_EQ(manager.PooledSources()[0], pool[1]);
}

TEST_F(AudioTest, UnknownTagsAndSwitchedOffSoundsPlayNothing) {
    AudioManager& manager = CreateManager();
    manager.PlaySoundNow("Nowhere");
    EXPECT_TRUE(Recording().Plays().empty());

    WorldGameSettingsHandler::SetVolumeActivationStatus(false);
    manager.PlaySoundNow("BrickSlide");
    manager.PlaySoundNow(manager.collapseBuildingClip, false);
    manager.PlayCollapseClip();
    // With sounds off the tag is refused on entry rather than held, so switching sounds on later
    // cannot release a backlog. The slow frames below would have started anything that was queued.
    manager.AddSoundToQueue("SpawnCoins");
    EXPECT_TRUE(manager.QueuedSounds().empty());
    RunFrames(3, kSlowFrame);
    EXPECT_TRUE(Recording().Plays().empty());
}

TEST_F(AudioTest, OverlapCheckedSoundsKeepApartAndACollapseIsAlwaysHeard) {
    AudioManager& manager = CreateManager();
    // Moves the clock past the overlap window before the first sound, so that only the sounds of
    // this test can block each other.
    RunFrames(1, kSlowFrame);
    manager.PlayFallingClip();
    manager.PlayFallingClip();
    manager.PlayCollapseClip();
    // 0.05 s is still inside the window, so the third debris call is dropped like the second. Of
    // three debris calls one is recorded, while the collapse goes through at once although debris
    // has just started.
    RunFrames(1, 0.05f);
    manager.PlayFallingClip();
    EXPECT_EQ(Played(), (std::vector<std::string>{"Debris", "Collapse"}));
    for (const engine::AudioPlay& play : Recording().Plays()) {
        EXPECT_GE(play.pitch, 0.8f);
        EXPECT_LE(play.pitch, 1.2f);
    }
    RunFrames(1, kSlowFrame);
    // The slow frame has cleared the window, so this overlap-checked call is heard. Its pitch of
    // 1.5 lies outside the 0.8 to 1.2 seen above and can only come from the argument.
    manager.PlaySoundNow(manager.fallingDebrisClips[0], 1.5f, true);
    ASSERT_EQ(Recording().Plays().size(), 3u);
    EXPECT_FLOAT_EQ(Recording().Plays()[2].pitch, 1.5f);
    // A tagged sound plays at pitch 1 on a source that last played higher.
    for (int i = 0; i < AudioManager::kPooledSources - 1; ++i) {
        manager.PlaySoundNow("BrickSlide");
    }
    EXPECT_FLOAT_EQ(Recording().Plays().back().pitch, 1.0f);
}

TEST_F(AudioTest, TheQueueHoldsEachTagOnceAndStartsOneSoundAFrame) {
    AudioManager& manager = CreateManager();
    RunFrames(1, kSlowFrame);
    manager.AddSoundToQueue("SpawnCoins"); // plays at once
    // The first call has already left the queue by playing, so the same tag may wait once more.
    // The two calls after this one find it waiting and add nothing.
    manager.AddSoundToQueue("SpawnCoins");
    manager.AddSoundToQueue("SpawnCoins");
    manager.AddSoundToQueue("SpawnCoins");
    manager.AddSoundToQueue("BrickSlide");
    EXPECT_EQ(manager.QueuedSounds(), (std::deque<std::string>{"SpawnCoins", "BrickSlide"}));
    // Too short to clear the window after the first sound, so both waiting tags stay where they
    // are.
    RunFrames(1, 0.05f);
    EXPECT_EQ(Played().size(), 1u);
    RunFrames(1, kSlowFrame);
    RunFrames(1, kSlowFrame);
    // The two slow frames before this start one tag each, in the order they were queued. Three
    // more show that the queue is then empty and nothing repeats.
    RunFrames(3, kSlowFrame);
    EXPECT_EQ(Played(), (std::vector<std::string>{"SpawnCoins", "SpawnCoins", "BrickSlide"}));
}

TEST_F(AudioTest, ASecondManagerRemovesItselfAndTheFirstOutlivesItsScene) {
    CreateManager();
    engine::GameObject* second = engine::GameObject::Create("AudioManager 2");
    // Added to an active object with no clips set, since this manager is expected to give way to
    // the first and never play.
    second->AddComponent<AudioManager>();
    RunFrames(1);
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_EQ(AudioManager::Instance()->Name(), "AudioManager");
    EXPECT_TRUE(Recording().Plays().empty()); // the duplicate started no music of its own
    // Living in the persistent scene is what lets the first manager survive when the scene it was
    // created in is unloaded.
    EXPECT_EQ(AudioManager::Instance()->GetGameObject().GetScene(), &engine->PersistentScene());
}

/// A sound-effects source with its wrapper.
class WrapperTest : public AudioTest {
protected:
    // The callback sets the wrapper's fields while its object is still inactive, because settings
    // such as playOnEnabled are acted on at activation. The source is kept in a member so that
    // tests can inspect it beside the wrapper.
    AudioSourceWrapper& CreateWrapper(const std::function<void(AudioSourceWrapper&)>& configure) {
        engine::GameObject* object = engine::GameObject::Create("Horn");
        object->SetActive(false);
        source = object->AddComponent<engine::AudioSource>();
        source->SetClip(engine::AudioClip::Create("Horn", 0.2f));
        AudioSourceWrapper* wrapper = object->AddComponent<AudioSourceWrapper>();
        configure(*wrapper);
        object->SetActive(true);
        return *wrapper;
    }
    engine::AudioSource* source = nullptr;
};

TEST_F(WrapperTest, TheSourceFollowsItsSwitch) {
    AudioSourceWrapper& wrapper = CreateWrapper([](AudioSourceWrapper& w) { w.playOnEnabled = true; });
    EXPECT_TRUE(source->Enabled());
    EXPECT_EQ(Played(), std::vector<std::string>{"Horn"});
    WorldGameSettingsHandler::SetVolumeActivationStatus(false);
    // No frame is run between the switch and this check: the wrapper reacts to the change itself
    // instead of polling.
    EXPECT_FALSE(source->Enabled());
    RunFrames(1);
    wrapper.Play();
    // The one play is the one from activation; Play adds nothing while the switch is off.
    EXPECT_EQ(Played().size(), 1u);
    WorldGameSettingsHandler::SetMusicActivationStatus(false); // not its switch
    WorldGameSettingsHandler::SetVolumeActivationStatus(true);
    EXPECT_TRUE(source->Enabled());

    // Disabled, it stops listening.
    wrapper.SetEnabled(false);
    WorldGameSettingsHandler::SetVolumeActivationStatus(false);
    EXPECT_TRUE(source->Enabled());
}

TEST_F(WrapperTest, AMusicWrapperFollowsTheMusicSwitch) {
    // Set before the wrapper exists, so the wrapper has to read the switch on activation and
    // cannot rely on hearing a change.
    WorldGameSettingsHandler::SetMusicActivationStatus(false);
    CreateWrapper([](AudioSourceWrapper& w) { w.isMusic = true; });
    EXPECT_FALSE(source->Enabled());
    WorldGameSettingsHandler::SetMusicActivationStatus(true);
    EXPECT_TRUE(source->Enabled());
}

TEST_F(WrapperTest, RepeatsWithinTheGuardAreIgnoredUnlessForced) {
    AudioSourceWrapper& wrapper = CreateWrapper([](AudioSourceWrapper&) {});
    wrapper.Play();
    wrapper.Play();
    // Of the two calls in the same frame one is heard. After 0.06 s the guard has run out, which
    // makes two.
    RunFrames(1, 0.06f);
    wrapper.Play();
    EXPECT_EQ(Played().size(), 2u);
    wrapper.forceAlwaysPlay = true;
    // Comes in the same frame as the last play and is heard only because of the force flag.
    wrapper.Play();
    EXPECT_EQ(Played().size(), 3u);
}

TEST_F(WrapperTest, RisingPitchClimbsToItsCeilingAndSinksBackToTheBase) {
    AudioSourceWrapper& wrapper = CreateWrapper([](AudioSourceWrapper& w) {
        w.incrementPitch = true;
        w.pitchIncrementAmount = 0.3f;
        w.pitchIncrementBurnDown = 1.0f;
        w.maxPitch = 2.0f;
    });
    std::vector<float> pitches;
    for (int i = 0; i < 5; ++i) {
        wrapper.Play();
        pitches.push_back(Recording().Plays().back().pitch);
        RunFrames(1, 0.05f);
    }
    // Each frame of 0.05 s sinks 0.05 of the 0.3 gained.
    EXPECT_NEAR(pitches[1], 1.25f, 1e-4f);
    EXPECT_NEAR(pitches[2], 1.5f, 1e-4f);
    EXPECT_LE(source->Pitch(), 2.0f);
    // Three seconds at a decay of 1.0 per second is more than the largest possible rise, from 1.0
    // to 2.0, so the pitch must be back at its base and must not sink below it.
    RunFrames(60, 0.05f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.0f);
}

TEST_F(WrapperTest, RandomPitchStaysInItsRangeAndASetPitchSuspendsIt) {
    AudioSourceWrapper& wrapper = CreateWrapper([](AudioSourceWrapper& w) {
        w.randomizePitch = true;
        w.pitchRange = {0.5f, 0.6f};
        // The five plays below share one frame. Without this the guard would swallow four of them
        // and the loop would check the first play again and again.
        w.forceAlwaysPlay = true;
    });
    for (int i = 0; i < 5; ++i) {
        wrapper.Play();
        EXPECT_GE(Recording().Plays().back().pitch, 0.5f);
        EXPECT_LE(Recording().Plays().back().pitch, 0.6f);
    }
    // Both this pitch and the 0.9 below lie outside the random range, so neither could have been
    // drawn from it.
    wrapper.PlayWithPitch(1.7f);
    EXPECT_FLOAT_EQ(Recording().Plays().back().pitch, 1.7f);
    wrapper.PlayWithPitchOneShot(engine::AudioClip::Create("Beep", 0.1f), 0.9f);
    EXPECT_TRUE(Recording().Plays().back().oneShot);
    EXPECT_FLOAT_EQ(Recording().Plays().back().pitch, 0.9f);
}

} // namespace

namespace {

TEST_F(AudioTest, TheBootMakesOneKeptManagerThatPlaysTheMusicAndKnowsTheGamesTags) {
    ArriveRemoteStore();
    Boot();
    ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
    AudioManager* manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject().GetScene(), &engine->PersistentScene());
    EXPECT_TRUE(manager->MusicSource()->IsPlaying());
    EXPECT_EQ(manager->MusicSource()->Clip()->Name(), "Music");
    Recording().Clear();
    RunFrames(1, kSlowFrame);
    manager->PlaySoundNow("BrickSlide");
    manager->AddSoundToQueue("SpawnCoins");
    RunFrames(1, kSlowFrame);
    // One sound played directly and one through the queue. An unknown tag plays nothing, so a
    // count of two shows that the booted manager has a clip for both.
    EXPECT_EQ(Recording().Plays().size(), 2u);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

} // namespace
