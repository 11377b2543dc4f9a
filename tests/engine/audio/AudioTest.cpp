/*
 * Drives an audio source against a backend that keeps a list of what it was asked to do, so the
 * tests can compare those requests with the state the source itself reports. The fixture makes one
 * source on an object called Music and borrows the recorder from the engine's audio service. Time
 * moves only through RunFrames, given a number of frames and the seconds each one lasts, which
 * makes the end of a clip exact and independent of the machine.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

class AudioTest : public testing_support::EngineTest {
protected:
    AudioTest() {
        source = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
        recording = engine->GetService<engine::AudioService>().Recording();
    }
    engine::AudioSource* source = nullptr;
    engine::RecordingAudioBackend* recording = nullptr;
    std::shared_ptr<const engine::AudioClip> song = engine::AudioClip::Create("Song", 1.0f);
    std::shared_ptr<const engine::AudioClip> pop = engine::AudioClip::Create("Pop", 0.25f);
};

TEST_F(AudioTest, ClipsAndOneShotsPlayForTheirLengthAndLoopsGoOn) {
    source->SetClip(song);
    source->Play();
    source->PlayOneShot(pop, 0.5f);
    ASSERT_EQ(recording->Plays().size(), 2u);
    EXPECT_EQ(recording->Plays()[0].clip, "Song");
    EXPECT_FLOAT_EQ(recording->Plays()[1].volume, 0.5f);
    EXPECT_TRUE(recording->Plays()[1].oneShot);
    // Three frames reach 0.75 s of the 1 s song, so it still plays; the fourth reaches its end.
    RunFrames(3, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(1, 0.25f);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->SetPitch(2.0f);
    source->Play();
    // At pitch 2 these 1.25 s cover 2.5 s of the clip, which the 1 s loop wraps to position 0.5.
    RunFrames(5, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(recording->Stops().back(), "Music");
}

TEST_F(AudioTest, TheListenerPausesAndScalesEverySound) {
    source->SetClip(song);
    engine::AudioListener::SetVolume(0.5f);
    source->SetVolume(0.8f);
    source->Play();
    // The backend gets the product of source and listener volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(recording->Plays().back().volume, 0.4f);
    engine::AudioListener::SetPause(true);
    EXPECT_TRUE(recording->Paused());
    // Two seconds pass, twice the length of the song, yet its position stays at zero while paused.
    RunFrames(8, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    engine::AudioListener::SetPause(false);
    source->SetMute(true);
    source->PlayOneShot(pop);
    // A muted one-shot is still sent to the backend, only at volume zero.
    EXPECT_FLOAT_EQ(recording->Plays().back().volume, 0.0f);
    RunFrames(4, 0.25f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, VolumeAndPitchChangesOfPlayingSoundsReachTheBackEndByHandle) {
    source->SetClip(song);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(pop, 0.5f);
    const std::uint64_t clip = recording->Plays()[0].handle;
    const std::uint64_t shot = recording->Plays()[1].handle;
    EXPECT_NE(clip, shot);
    RunFrames(1);
    EXPECT_TRUE(recording->Changes().empty()) << "nothing changed";

    source->SetVolume(0.6f);
    engine::AudioListener::SetVolume(0.5f);
    RunFrames(1);
    // Two settings changed but each sound reports once, with the combined result: the clip at 0.6
    // * 0.5 = 0.3 and the one-shot, with its own 0.5, at 0.15.
    ASSERT_EQ(recording->Changes().size(), 2u);
    EXPECT_EQ(recording->Changes()[0].handle, clip);
    EXPECT_FLOAT_EQ(recording->Changes()[0].volume, 0.3f);
    EXPECT_EQ(recording->Changes()[1].handle, shot);
    EXPECT_FLOAT_EQ(recording->Changes()[1].volume, 0.15f);

    // Once the one-shot is over only the clip hears of the new pitch.
    RunFrames(20);
    source->SetPitch(1.5f);
    RunFrames(1);
    EXPECT_EQ(recording->Changes().back().handle, clip);
    EXPECT_FLOAT_EQ(recording->Changes().back().pitch, 1.5f);
    // Just one entry on top of the earlier two, so the finished one-shot got none.
    EXPECT_EQ(recording->Changes().size(), 3u);
}

TEST_F(AudioTest, ADisabledSourceStaysSilentAndDisablingStopsIt) {
    source->SetClip(song);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    // Still the one call from before the source was disabled; the refused Play leaves only a log
    // line.
    EXPECT_EQ(recording->Plays().size(), 1u);
    EXPECT_EQ(log.Count("Cannot play a disabled audio source on 'Music'"), 1);
}

} // namespace
