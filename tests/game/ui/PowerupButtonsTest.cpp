/*
 * Checks the two places where powerups are offered: the panel's timed offer buttons and the bonus
 * chest's pick of a day powerup. On the panel, the children of spawnTransform are the buttons that
 * are up, and the animator's state index tells whether a button is an offer, running or leaving.
 * The chest tests open the screen at a given level and count OnClaimed, which must fire once per
 * opening whether the player picks or leaves. Powerup assets carry their own Active flag, so they
 * are shared state within a test.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/RegisterGameTypes.h"
#include "game/control/GameManager.h"
#include "game/control/ScriptablePowerup.h"
#include "game/ui/DayPowerupButton.h"
#include "game/ui/MagnetPowerupButton.h"
#include "game/ui/PickPowerupCanvas.h"
#include "game/ui/UIPowerupButton.h"
#include "game/ui/UpgradeRVCanvas.h"
#include "tests/support/EngineTest.h"

namespace {

using game::ScriptablePowerup;
using game::UIPowerupBase;
using game::UpgradeRVCanvas;

/// The powerup panel with the game's own button templates.
class PowerupPanelTest : public testing_support::EngineTest {
protected:
    PowerupPanelTest() {
        game::RegisterGameTypes();
        // Activating a powerup changes the loaded asset itself, so cached assets are dropped and
        // mass starts each test fresh.
        engine::Assets::UnloadAll();
        engine::GameObject* object = engine::GameObject::Create("UpgradeRVCanvas");
        // Inactive until the transform and the magnet template are set, so that the panel does not
        // wake without them.
        object->SetActive(false);
        panel = object->AddComponent<UpgradeRVCanvas>();
        panel->spawnTransform = &engine::GameObject::Create("Buttons")->GetTransform();
        panel->magnetPrefab =
            engine::Assets::Load<engine::Template>("templates/powerups/MagnetPowerupButton");
        object->SetActive(true);
        mass = engine::Assets::Load<ScriptablePowerup>("data/Powerup_Mass");
    }
    /// The powerup buttons up now.
    int Buttons() const { return panel->spawnTransform->ChildCount(); }
    game::UIPowerupButton* Button(int index) const {
        return panel->spawnTransform->GetChild(index)->GetGameObject().GetComponent<game::UIPowerupButton>();
    }
    int State(const UIPowerupBase& button) const {
        return button.GetComponent<engine::Animator>()->GetInteger("State Index");
    }

    UpgradeRVCanvas* panel = nullptr;
    ScriptablePowerup* mass = nullptr;
};

TEST_F(PowerupPanelTest, AnOfferUntakenFor30SecondsLeavesAndFreesItsSlot) {
    // AddPowerup makes the powerup known to the panel without showing it. The two tries that
    // follow give one button, because the powerup already has its slot.
    panel->AddPowerup(*mass);
    panel->TryActivatePowerup(*mass);
    panel->TryActivatePowerup(*mass);
    ASSERT_EQ(Buttons(), 1);
    EXPECT_EQ(State(*Button(0)), UIPowerupBase::kOfferState);
    // 299 steps of 0.1 s make 29.9 s, just short of the limit, and two more make 30.1 s, just past
    // it.
    RunFrames(299, 0.1f);
    EXPECT_TRUE(Button(0)->IsOffer());
    RunFrames(2, 0.1f);
    EXPECT_EQ(State(*Button(0)), UIPowerupBase::kLeavingState);
    // The leaving clip ends the button.
    RunFrames(30, 0.1f);
    EXPECT_EQ(Buttons(), 0);
    panel->TryActivatePowerup(*mass);
    EXPECT_EQ(Buttons(), 1);
}

TEST_F(PowerupPanelTest, TheGrantTurnsTheOfferIntoItsRunningDisplayWithoutASecondButton) {
    panel->AddPowerup(*mass);
    panel->TryActivatePowerup(*mass);
    // Stands for the finished video. The powerup starts, and its offer button has to become the
    // running display instead of a new one joining it.
    Button(0)->OnAdCompleted();
    RunFrames(1);
    ASSERT_EQ(Buttons(), 1);
    EXPECT_TRUE(mass->Active);
    EXPECT_EQ(State(*Button(0)), UIPowerupBase::kRunningState);
    // A press on a button that is no longer an offer asks for nothing.
    Button(0)->OnButtonPressed();
    EXPECT_EQ(Buttons(), 1);
}

TEST_F(PowerupPanelTest, APowerupStartedElsewhereShowsItsTimeLeftRoundedToTheSecond) {
    panel->AddPowerup(*mass);
    struct Case {
        float seconds;
        // Halves go to the even second: 61.5 becomes 62, shown as 01:02, but 60.5 becomes 60,
        // shown as 01:00.
        const char* shown;
    };
    // The play clock stands still here, so the time left is what was granted.
    for (const Case& c : {Case{61.5f, "01:02"}, Case{60.5f, "01:00"}, Case{0.4f, "00:00"}}) {
        mass->ActivateThisUpgrade(c.seconds);
        ASSERT_EQ(Buttons(), 1);
        EXPECT_EQ(State(*Button(0)), UIPowerupBase::kRunningState);
        RunFrames(1);
        EXPECT_EQ(Button(0)->timerText->GetText(), c.shown) << c.seconds;
        // Removes the running display, so the next grant has to put up its own button and the
        // count stays at 1.
        engine::Object::DestroyImmediate(&Button(0)->GetGameObject());
    }
}

TEST_F(PowerupPanelTest, TheFirstMagnetIsFreeAndStaysLaterOnesCostAVideoAndRunOut) {
    panel->SpawnMagnetPowerup();
    panel->SpawnMagnetPowerup();
    ASSERT_EQ(Buttons(), 1);
    auto* magnet = panel->MagnetPowerupCurrent()->GetComponent<game::MagnetPowerupButton>();
    EXPECT_TRUE(magnet->IsFree());
    EXPECT_FALSE(magnet->playButton->ActiveSelf());
    // 40 s is well past the 30 s after which an ordinary offer leaves, and the free magnet is
    // still there.
    RunFrames(400, 0.1f);
    EXPECT_TRUE(magnet->IsOffer());
    // The press stores the key as 1, which is why the next magnet is no longer free. The second
    // press must do no harm while the button is on its way out.
    magnet->OnButtonPressed();
    magnet->OnButtonPressed();
    EXPECT_EQ(engine::Prefs::GetInt(game::MagnetPowerupButton::kMagnetFreeKey), 1);
    RunFrames(10, 0.1f);
    EXPECT_EQ(Buttons(), 0);

    panel->SpawnMagnetPowerup();
    // Fetched again, because the earlier pointer belongs to a button that is gone.
    magnet = panel->MagnetPowerupCurrent()->GetComponent<game::MagnetPowerupButton>();
    EXPECT_FALSE(magnet->IsFree());
    EXPECT_TRUE(magnet->playButton->ActiveSelf());
    RunFrames(301, 0.1f);
    EXPECT_FALSE(magnet->IsOffer());
}

/// The bonus chest's choice of day powerups.
class PickPowerupTest : public testing_support::EngineTest {
protected:
    // The level is set before Activate, as it decides between a free pick with no exit and a video
    // pick with one. The claim counter is attached before opening too, so no claim can be missed.
    void Open(int level) {
        game::RegisterGameTypes();
        game::GameManager::SetLevelOnCurrent(level);
        engine::GameObject* object = engine::GameObject::Create("PickPowerupCanvas");
        object->SetActive(false);
        screen = object->AddComponent<game::PickPowerupCanvas>();
        screen->exitButtonObject = engine::GameObject::Create("Exit");
        for (const char* name : {"DaySpeed", "DayCapacity"}) {
            engine::GameObject* buttonObject = engine::GameObject::Create(name);
            auto* button = buttonObject->AddComponent<game::DayPowerupButton>();
            button->attachedPowerup =
                engine::Assets::Load<ScriptablePowerup>(std::string("data/Powerup_") + name);
            button->freeParent = engine::GameObject::Create("Free");
            button->rvParent = engine::GameObject::Create("Video");
            screen->allDayPowerupButtons.emplace_back(button);
        }
        screen->OnClaimed.Add([this] { ++claims; });
        screen->Activate();
        RunFrames(1);
    }
    game::DayPowerupButton& Choice(int index) { return *screen->allDayPowerupButtons[index]; }

    game::PickPowerupCanvas* screen = nullptr;
    int claims = 0;
};

TEST_F(PickPowerupTest, EarlyLevelsPickForFreeAndASecondChoiceWhileClosingIsIgnored) {
    Open(0);
    EXPECT_TRUE(screen->IsLocked());
    EXPECT_FALSE(screen->exitButtonObject->ActiveSelf());
    EXPECT_TRUE(Choice(0).freeParent->ActiveSelf());
    Choice(0).Activate();
    Choice(1).Activate();
    // Once a choice is made the screen is closing, so neither a second choice nor the exit may
    // claim again.
    screen->OnExitButtonPressed();
    EXPECT_EQ(claims, 1);
    EXPECT_FALSE(screen->IsLocked());
    EXPECT_TRUE(Choice(0).attachedPowerup->Active);
    EXPECT_FALSE(Choice(1).attachedPowerup->Active);
}

TEST_F(PickPowerupTest, EveryOpeningInALevelIsLockedUntilItsOwnChoice) {
    Open(0);
    Choice(0).Activate();
    ASSERT_FALSE(screen->IsLocked());
    // The chest opens the screen again in the same level: locked again, one more claim only.
    screen->Activate();
    RunFrames(1);
    EXPECT_TRUE(screen->IsLocked());
    EXPECT_FALSE(screen->exitButtonObject->ActiveSelf());
    Choice(1).Activate();
    Choice(1).Activate();
    // One claim comes from each opening; the repeated press on the second choice adds none.
    EXPECT_EQ(claims, 2);
    EXPECT_FALSE(screen->IsLocked());
    EXPECT_TRUE(Choice(1).attachedPowerup->Active);
}

TEST_F(PickPowerupTest, LaterLevelsPickForAVideoAndMayLeave) {
    Open(2);
    EXPECT_TRUE(screen->exitButtonObject->ActiveSelf());
    EXPECT_TRUE(Choice(0).rvParent->ActiveSelf());
    // Leaving without a pick still counts as the claim for this opening, but no powerup starts.
    screen->OnExitButtonPressed();
    EXPECT_EQ(claims, 1);
    EXPECT_FALSE(Choice(0).attachedPowerup->Active);
}

} // namespace
