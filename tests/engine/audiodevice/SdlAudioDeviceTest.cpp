/*
 * Runs audio sources on the SDL device and polls how many sounds it is still playing, in real time
 * and not by engine frames. The device is opened in the fixture's constructor, checked and
 * installed as the audio service's backend in SetUp, and withdrawn in TearDown before it is
 * destroyed. Sources reach it through the service, so a test covers the way from a component's
 * call to a clip under the packaged audio folder.
 */
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audiodevice/SdlAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "tests/support/EngineTest.h"

namespace {

// SDL's dummy driver consumes sound in real time without a sound card, as on a CI machine.
class SdlAudioDeviceTest : public testing_support::EngineTest {
protected:
    SdlAudioDeviceTest() {
        // Has to come before the device is made, because SDL picks its driver when audio is
        // initialised; the 1 replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = std::make_unique<engine::SdlAudioDevice>(engine::Application::PackagedFolder() / "audio");
    }
    void SetUp() override {
        // A fatal assertion here keeps the test body from running; in the constructor it could not
        // be used.
        ASSERT_TRUE(device->IsOpen()) << device->Error();
        engine->GetService<engine::AudioService>().SetBackend(device.get());
        source = engine::GameObject::Create("Vehicle")->AddComponent<engine::AudioSource>();
    }
    void TearDown() override {
        // The service was given a plain pointer, so it must let go of the device before the reset
        // below frees it.
        engine->GetService<engine::AudioService>().SetBackend(nullptr);
        EngineTest::TearDown();
        device.reset();
    }
    // Waits in real time until the condition holds; false after the time limit.
    static bool WaitFor(const std::function<bool()>& condition, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the time limit, so one that already holds succeeds even
        // with zero seconds.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::unique_ptr<engine::SdlAudioDevice> device;
    engine::AudioSource* source = nullptr;
};

TEST_F(SdlAudioDeviceTest, AClipFromTheAssetsPlaysToItsEnd) {
    source->PlayOneShot(engine::AudioClip::Create("Hit", 0.35f));
    EXPECT_EQ(device->Playing(), 1);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([&] { return device->Playing() == 0; }, 3.0));
    // It took about as long as the clip is.
    EXPECT_GT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.2);
}

TEST_F(SdlAudioDeviceTest, PauseHoldsSoundsANewClipReplacesTheOldAndStopEndsThem) {
    source->SetClip(engine::AudioClip::Create("Music", 8.0f));
    source->SetLoop(true);
    source->Play();
    // The second Play takes the place of the first, so the count stays at one.
    source->Play();
    EXPECT_EQ(device->Playing(), 1) << "one clip per source";
    source->PlayOneShot(engine::AudioClip::Create("Click", 0.06f));
    engine::AudioListener::SetPause(true);
    // More than three times the click's 0.06 s, so without the pause it would be over by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(device->Playing(), 2) << "the paused click waits";
    engine::AudioListener::SetPause(false);
    // Only the click can end by itself; the looping music is the one sound left.
    ASSERT_TRUE(WaitFor([&] { return device->Playing() == 1; }, 3.0));
    source->Stop();
    EXPECT_EQ(device->Playing(), 0);
}

TEST_F(SdlAudioDeviceTest, AMissingOrUnsafeClipIsLoggedOnceAndSilent) {
    const auto missing = engine::AudioClip::Create("NoSuchSound", 1.0f);
    source->PlayOneShot(missing);
    // Asked for twice to show that the failure is reported only the first time.
    source->PlayOneShot(missing);
    source->PlayOneShot(engine::AudioClip::Create("../secret", 1.0f));
    EXPECT_EQ(device->Playing(), 0);
    EXPECT_EQ(log.CountContaining("Audio clip 'NoSuchSound' cannot be read"), 1);
    EXPECT_EQ(log.Count("Audio clip '../secret' is not a file name"), 1);
}

} // namespace
