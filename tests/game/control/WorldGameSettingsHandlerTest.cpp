/*
 * Checks the player's switches for sound, music, movement and haptics, from the setter through the
 * store to what they control. A setter writes the value under its key and tells listeners;
 * Initialize reads the stored values back and applies them, so it has to run again after each
 * Restart. The sound and music switches together decide the audio listener's volume, and the
 * haptic switch decides whether HapticManager plays a preset. The haptic tests add a small scene
 * whose button and toggle feed the same manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformHooks.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/control/ControlKeys.h"
#include "game/control/HapticManager.h"
#include "game/control/IGameScreens.h"
#include "game/control/WorldGameSettingsHandler.h"
#include "tests/game/control/GameFixture.h"
#include "tests/game/control/RecordingGameScreens.h"

namespace {

using engine::HapticPreset;
using game::HapticManager;
using game::WorldGameSettingsHandler;

class SettingsTest : public game_fixtures::GameTest {
protected:
    /// Ends the process and starts a new one on the same store: nothing but the store survives.
    void Restart() {
        engine::Prefs::Save();
        // The old engine goes before the new one is built. Assigning alone would construct the
        // second while the first is still alive.
        engine.reset();
        // Static state outlives the engine, so both classes are reset by hand; otherwise the
        // values read later could come from memory instead of the store.
        WorldGameSettingsHandler::ResetProcessState();
        HapticManager::ResetProcessState();
        engine = std::make_unique<engine::Engine>(&clock);
        engine::InstallPlatformHooks(*engine);
    }
};

TEST_F(SettingsTest, AFreshInstallHasEverySwitchOnAndFullVolume) {
    // A volume other than the expected one shows that Initialize really sets it.
    engine::AudioListener::SetVolume(0.3f);
    WorldGameSettingsHandler::Initialize();
    EXPECT_TRUE(WorldGameSettingsHandler::IsSFXEnabled());
    EXPECT_TRUE(WorldGameSettingsHandler::IsMusicEnabled());
    EXPECT_TRUE(WorldGameSettingsHandler::IsHapticEnabled());
    EXPECT_TRUE(WorldGameSettingsHandler::IsMovementEnabled());
    EXPECT_TRUE(HapticManager::IsActive());
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
}

// One row of the volume table. The name becomes part of the test's name, so it must be unique and
// free of spaces.
struct VolumeCase {
    const char* name;
    bool sfx;
    bool music;
    float volume;
};

class SettingsVolumeTest : public SettingsTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SettingsVolumeTest, TheSwitchesAreStoredAndSetTheListenersVolumeAcrossARestart) {
    const VolumeCase& c = GetParam();
    WorldGameSettingsHandler::SetVolumeActivationStatus(c.sfx);
    WorldGameSettingsHandler::SetMusicActivationStatus(c.music);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), c.volume);
    // With -1 as the default, a missing entry cannot pass for a switch stored as off.
    EXPECT_EQ(engine::Prefs::GetInt(game::ControlKeys::VolumeEnabled, -1), c.sfx ? 1 : 0);
    EXPECT_EQ(engine::Prefs::GetInt(game::ControlKeys::MusicEnabled, -1), c.music ? 1 : 0);

    Restart();
    // The new engine starts at full volume until Initialize applies the store. With both switches
    // off the volume therefore goes 0, 1, 0.
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
    WorldGameSettingsHandler::Initialize();
    EXPECT_EQ(WorldGameSettingsHandler::IsSFXEnabled(), c.sfx);
    EXPECT_EQ(WorldGameSettingsHandler::IsMusicEnabled(), c.music);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), c.volume);
}

// The volume drops to 0 only with both switches off. The listener is shared, so silencing it for
// one switch would also silence the other kind of sound.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsVolumeTest,
                         ::testing::Values(VolumeCase{"BothOn", true, true, 1.0f},
                                           VolumeCase{"MusicOffSoundOn", true, false, 1.0f},
                                           VolumeCase{"MusicOnSoundOff", false, true, 1.0f},
                                           VolumeCase{"BothOff", false, false, 0.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SettingsTest, ListenersHearTheNewValueWhileTheSwitchStillHoldsTheOld) {
    WorldGameSettingsHandler::Initialize();
    std::vector<std::pair<bool, bool>> heard; // (argument, switch at the time)
    WorldGameSettingsHandler::OnSFXEnabledStatusChanged.Add(
        [&](bool on) { heard.emplace_back(on, WorldGameSettingsHandler::IsSFXEnabled()); });
    WorldGameSettingsHandler::OnMusicEnabledStatusChanged.Add(
        [&](bool on) { heard.emplace_back(on, WorldGameSettingsHandler::IsMusicEnabled()); });
    WorldGameSettingsHandler::OnMovementEnabledStatusChanged.Add(
        [&](bool on) { heard.emplace_back(on, WorldGameSettingsHandler::IsMovementEnabled()); });

    // The switches start on, so each listener is called with false while the getter still says
    // true. A listener must use its argument and not ask for the switch.
    WorldGameSettingsHandler::SetVolumeActivationStatus(false);
    WorldGameSettingsHandler::SetMusicActivationStatus(false);
    WorldGameSettingsHandler::SetMovementActivationStatus(false);
    // No listener is attached for haptics, so this call adds no fourth pair below.
    WorldGameSettingsHandler::SetHapticActivationStatus(false);

    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{false, true}, {false, true}, {false, true}}));
    EXPECT_FALSE(WorldGameSettingsHandler::IsMovementEnabled());
    EXPECT_EQ(engine::Prefs::GetInt(game::ControlKeys::MovementEnabled, -1), 0);

    Restart();
    WorldGameSettingsHandler::Initialize();
    EXPECT_FALSE(WorldGameSettingsHandler::IsMovementEnabled());
    EXPECT_FALSE(WorldGameSettingsHandler::IsHapticEnabled());
    EXPECT_FALSE(HapticManager::IsActive());
}

TEST_F(SettingsTest, AStoredValueOtherThanOneIsOff) {
    // The check is for exactly 1, not for any value other than zero.
    engine::Prefs::SetInt(game::ControlKeys::HapticEnabled, 2);
    WorldGameSettingsHandler::Initialize();
    EXPECT_FALSE(WorldGameSettingsHandler::IsHapticEnabled());
}

/// A screen registry with one button and one toggle somewhere below it, and the scene's haptic manager.
class HapticTest : public SettingsTest {
protected:
    // The haptic manager is added last, so that when it starts in the first frame the registry is
    // current and the button and toggle already hang below it.
    void SetUp() override {
        WorldGameSettingsHandler::Initialize();
        engine::GameObject* canvases = engine::GameObject::Create("Canvases");
        game::IGameScreens::SetCurrent(canvases->AddComponent<game_fixtures::RecordingGameScreens>());
        engine::GameObject* panel = engine::GameObject::Create("Settings");
        panel->GetTransform().SetParent(&canvases->GetTransform());
        // The panel stays hidden, so the button test also covers controls on screens that are not
        // open.
        panel->SetActive(false);
        button = panel->AddComponent<engine::Button>();
        engine::GameObject* toggleObject = engine::GameObject::Create("Music");
        toggleObject->GetTransform().SetParent(&canvases->GetTransform());
        toggle = toggleObject->AddComponent<engine::Toggle>();
        engine::GameObject* object = engine::GameObject::Create("Haptics");
        object->AddComponent<HapticManager>();
        RunFrames(1);
    }

    // Both belong to objects of the scene that SetUp builds, so the tests use them only before a
    // Restart.
    engine::Button* button = nullptr;
    engine::Toggle* toggle = nullptr;
};

TEST_F(HapticTest, OnePresetAFrameAtMost) {
    EXPECT_TRUE(engine::Haptics::IsInitialized());
    // The second preset falls into the same frame and is dropped. The third comes a frame later
    // and plays, which leaves two of the three.
    HapticManager::PlayHaptic(HapticPreset::LightImpact);
    HapticManager::PlayHaptic(HapticPreset::Selection);
    RunFrames(1);
    HapticManager::PlayHaptic(HapticPreset::Selection);
    EXPECT_EQ(engine::Haptics::Played(),
              (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::Selection}));
}

TEST_F(HapticTest, ButtonsAndTogglesOfTheScreensGiveASelection) {
    button->OnClick().Invoke();
    // Without this frame the limit of one preset per frame would swallow the toggle's selection.
    RunFrames(1);
    // The value is inverted so that it is a real change, whatever state the toggle starts in.
    toggle->SetIsOn(!toggle->IsOn());
    EXPECT_EQ(engine::Haptics::Played(),
              (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::Selection}));
}

TEST_F(HapticTest, SwitchedOffNothingPlaysAndAfterARestartItStaysOff) {
    WorldGameSettingsHandler::SetHapticActivationStatus(false);
    HapticManager::PlayHaptic(HapticPreset::LightImpact);
    button->OnClick().Invoke();
    EXPECT_TRUE(engine::Haptics::Played().empty());

    Restart();
    WorldGameSettingsHandler::Initialize();
    // No manager object is created after this restart. The static call still obeys the stored
    // switch, and turning it on takes effect at once.
    HapticManager::PlayHaptic(HapticPreset::LightImpact);
    EXPECT_TRUE(engine::Haptics::Played().empty());
    WorldGameSettingsHandler::SetHapticActivationStatus(true);
    HapticManager::PlayHaptic(HapticPreset::LightImpact);
    EXPECT_EQ(engine::Haptics::Played(), std::vector<HapticPreset>{HapticPreset::LightImpact});
}

TEST_F(HapticTest, ASecondManagerInTheSceneRemovesItself) {
    engine::GameObject* second = engine::GameObject::Create("Haptics 2");
    second->AddComponent<HapticManager>();
    // The frame gives the second manager time to remove itself; the instance must still be the
    // first one.
    RunFrames(1);
    EXPECT_NE(HapticManager::Instance(), nullptr);
    EXPECT_EQ(HapticManager::Instance()->Name(), "Haptics");
    EXPECT_EQ(log.Count("Instance of this singleton already exists! New: Haptics 2 | Existing: Haptics"), 1);
}

} // namespace
