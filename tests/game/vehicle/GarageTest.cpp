#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/control/CameraControl.h"
#include "game/control/ControlKeys.h"
#include "game/control/CurrencyManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/gameplay/WorldGroundPlayerTrigger.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UpgradeVehicleCanvas.h"
#include "game/vehicle/GameplayGarageController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "game/vehicle/ScriptableVehicle.h"
#include "game/vehicle/VechicleGraphicsController.h"
#include "game/vehicle/WorldUpgradeTrigger.h"
#include "tests/game/control/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::ScriptableUpgrade;
using game::ScriptableVehicle;
using game::UpgradeVehicleCanvas;
using game::VehicleUpgradeButton;

/// Level 0 of the first world in play, with its upgrade station, garage and garage screen; the store
/// may be seeded before the boot.
class GarageTest : public game_fixtures::GameTest {
protected:
    void Start(const std::vector<std::pair<const char*, int>>& stored = {}) {
        for (const auto& [key, value] : stored) {
            engine::Prefs::SetInt(key, value);
        }
        ArriveRemoteStore();
        Boot();
        ASSERT_TRUE(RunUntilWorld("Harbour Day 1"));
        Tap(540.0f, 1500.0f);
        player = game::PlayerController::Instance();
        ASSERT_NE(player, nullptr);
        station = engine::Engine::Current()->FindObjectOfType<game::WorldUpgradeTrigger>();
        ASSERT_NE(station, nullptr);
        pad = station->GetComponent<game::WorldGroundPlayerTrigger>();
        screen = game::UICanvasManager::Instance()->GetCanvasOfType<UpgradeVehicleCanvas>();
        ASSERT_NE(screen, nullptr);
        power = screen->baseVehicleButton.Get();
        ASSERT_NE(power, nullptr);
        garage = game::GameplayGarageController::GetNearestGarageToPlayer();
        ASSERT_NE(garage, nullptr);
        wrenches = game::CurrencyManager::Instance()->Wrenches.Get();
    }

    void DriveOnto() {
        player->GetTransform().SetPosition(station->GetTransform().Position());
        RunFrames(5);
    }
    void DriveOff() {
        player->GetTransform().SetPosition({-20, 0, 20});
        RunFrames(30);
    }
    bool IsOpen() const {
        const auto& stack = game::UICanvasManager::Instance()->CurrentCanvasStack();
        return screen->GetGameObject().ActiveSelf() &&
               std::any_of(stack.begin(), stack.end(),
                           [this](const auto& open) { return open.Get() == screen; });
    }
    void SetWrenches(float value) { wrenches->IncrementValue(value - wrenches->Value()); }
    static ScriptableUpgrade* Upgrade(const char* path) {
        return engine::Assets::Load<ScriptableUpgrade>(path);
    }
    static ScriptableVehicle* Vehicle(const char* name) {
        return engine::Assets::Load<ScriptableVehicle>(std::string("data/Vehicle_") + name);
    }
    game::VehicleUnlockButtonController* VehicleButton(const char* name) const {
        for (const auto& button : screen->AllVehicleButtons()) {
            if (button->vehicle.Get() == Vehicle(name)) {
                return button.Get();
            }
        }
        return nullptr;
    }

    game::PlayerController* player = nullptr;
    game::WorldUpgradeTrigger* station = nullptr;
    game::WorldGroundPlayerTrigger* pad = nullptr;
    UpgradeVehicleCanvas* screen = nullptr;
    VehicleUpgradeButton* power = nullptr;
    game::GameplayGarageController* garage = nullptr;
    game::ScriptableCurrency* wrenches = nullptr;
};

TEST_F(GarageTest, TheStationOpensTheGarageScreenAndTeachesTheFirstPowerLevel) {
    Start();
    SetWrenches(3);
    game::PlayerTutorialController* tutorial = player->GetPlayerTutorialController();
    tutorial->EnqueueArrowTarget(station, game::GameplayArrow::ArrowType::Green, 99);
    EXPECT_TRUE(station->IsTutorialActive());
    int completions = 0;
    station->OnTutorialCompleted().Add([&](game::ITutorialReceiver*) { ++completions; });

    // Onto the pad: the screen opens in its power tutorial, which holds the vehicle and the pad.
    DriveOnto();
    ASSERT_TRUE(IsOpen());
    EXPECT_TRUE(screen->IsTutorial());
    EXPECT_TRUE(screen->IsLocked());
    EXPECT_TRUE(pad->IsLocked);
    EXPECT_TRUE(player->GetPlayerVehicleMovementController()->IsStopped());
    EXPECT_FALSE(screen->vehicleToggle->IsInteractable());
    EXPECT_TRUE(power->IsInTutorialMode);
    EXPECT_EQ(power->costText->GetText(), "<sprite=2>1");
    // The vehicle stands: the garage camera takes over.
    ASSERT_NE(game::CameraControl::Instance()->CurrentCamera(), nullptr);
    EXPECT_EQ(game::CameraControl::Instance()->CurrentCamera()->CameraTag, "Upgrade");

    // The first level is bought with its wrench: the tutorial and the arrow's step end, once.
    power->selectionButton->Press();
    ScriptableUpgrade* powerUpgrade = Upgrade("data/Upgrade_Power");
    EXPECT_EQ(powerUpgrade->GetUpgradeLevel(), 1);
    EXPECT_FLOAT_EQ(wrenches->Value(), 2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tutorial->Arrow()->Target(), nullptr);
    EXPECT_GT(power->GetComponent<engine::UIParticleSystem>()->ParticleCount(), 0);
    EXPECT_TRUE(station->IsTutorialCompleted());
    EXPECT_FALSE(screen->IsLocked());
    EXPECT_FALSE(pad->IsLocked);
    EXPECT_TRUE(screen->vehicleToggle->IsInteractable());
    power->selectionButton->Press();
    EXPECT_EQ(powerUpgrade->GetUpgradeLevel(), 2);
    EXPECT_EQ(completions, 1);

    // Driving off closes it and frees the vehicle.
    DriveOff();
    EXPECT_FALSE(pad->IsActive);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(player->GetPlayerVehicleMovementController()->IsStopped());
    EXPECT_EQ(game::CameraControl::Instance()->CurrentCamera()->CameraTag, "InGame");

    // Back on without a tutorial; the exit button closes the screen and the pad stays on.
    DriveOnto();
    ASSERT_TRUE(IsOpen());
    EXPECT_FALSE(screen->IsLocked());
    screen->OnExitButtonPressed();
    EXPECT_FALSE(IsOpen());
    RunFrames(30);
    EXPECT_TRUE(pad->IsActive);
    EXPECT_FALSE(IsOpen());
}

TEST_F(GarageTest, UpgradeButtonsShowPriceBarAndStarsAndSellOneLevelByVideo) {
    Start();
    ScriptableUpgrade* upgrade = Upgrade("data/Upgrade_Power");
    upgrade->StarsOnValue = {4, 12, 14, 15, 16};
    upgrade->TryIncrementUpgradeLevel(false);
    game::UICanvasManager::Instance()->ActivateCanvas<UpgradeVehicleCanvas>();
    ASSERT_TRUE(IsOpen());

    struct Case {
        int level;
        float wrenches;
        bool payable;
        bool video;
        const char* cost;
        float fill;
        std::size_t marks; // notches and stars
    };
    // Costs: 1 up to level 3, 2 from 4, 4 from 12; bars of eight levels; the clamped maximum is 40.
    const Case cases[] = {
        {3, 1, true, false, "<sprite=2>1", 3.0f / 8, 7 + 1},
        {13, 5, true, false, "<sprite=2>4", 5.0f / 8, 7 + 2},
        {13, 3, false, true, "<sprite=2>4", 5.0f / 8, 7 + 2},
        {40, 0, false, false, "", 1.0f, 7},
    };
    for (const Case& c : cases) {
        upgrade->ClearLevel();
        for (int i = 0; i < c.level; ++i) {
            upgrade->TryIncrementUpgradeLevel(false);
        }
        SetWrenches(c.wrenches);
        RunFrames(1);
        EXPECT_EQ(power->IsPurchaseable(), c.payable) << c.level;
        EXPECT_EQ(power->ShowsVideoLook(), c.video) << c.level;
        EXPECT_EQ(power->regularButton->ActiveSelf(), !c.video) << c.level;
        EXPECT_FLOAT_EQ(power->allButtonImages[0]->Saturation(), c.payable ? 1.0f : 0.0f) << c.level;
        EXPECT_EQ(power->costText->GetText(), c.cost) << c.level;
        EXPECT_EQ(power->maxObject->ActiveSelf(), c.level == 40) << c.level;
        EXPECT_FLOAT_EQ(power->fillSlider->FillAmount(), c.fill) << c.level;
        if (c.level < 40) {
            EXPECT_EQ(power->BarMarks().size(), c.marks) << c.level;
        }
    }

    // One level by video: a press in the first half second only clicks; then a ticket pays for it.
    upgrade->ClearLevel();
    for (int i = 0; i < 13; ++i) {
        upgrade->TryIncrementUpgradeLevel(false);
    }
    SetWrenches(0);
    game::CurrencyManager::Instance()->Tickets->IncrementValue(1.0f);
    RunFrames(1);
    ASSERT_TRUE(power->ShowsVideoLook());
    power->selectionButton->Press();
    EXPECT_EQ(upgrade->GetUpgradeLevel(), 13);
    RunFrames(40);
    power->selectionButton->Press();
    RunFrames(2);
    EXPECT_EQ(upgrade->GetUpgradeLevel(), 14);
    EXPECT_EQ(engine::Prefs::GetInt(game::ControlKeys::AdditionalPowerAdded, 0), 1);
    // The level got by video shows the plain, greyed look; the next one offers a video again.
    EXPECT_FALSE(power->ShowsVideoLook());
    EXPECT_TRUE(power->regularButton->ActiveSelf());
    EXPECT_FALSE(power->IsPurchaseable());
    upgrade->TryIncrementUpgradeLevel(false);
    EXPECT_TRUE(power->ShowsVideoLook());
}

TEST_F(GarageTest, TheVehicleTabShowsTheRosterInTheGarageAndEquipsAVehicle) {
    // The loader's three parts are collected and the power tutorial is done.
    Start({{"Loader", 3}, {"PowerUpgrade", 1}});
    DriveOnto();
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(screen->TutorialStep(), 1);
    EXPECT_FALSE(garage->IsUnlocked());

    // The vehicle tab: the nearest garage plays its unlock and then shows the current vehicle.
    screen->vehicleToggle->SetIsOn(true);
    EXPECT_FALSE(screen->baseToggle->IsOn());
    EXPECT_EQ(screen->TutorialStep(), 2);
    EXPECT_TRUE(screen->IsLocked());
    EXPECT_TRUE(pad->IsLocked);
    EXPECT_TRUE(garage->virtualCamera->Enabled());
    EXPECT_TRUE(garage->IsUnlocked());
    EXPECT_FALSE(garage->GarageOpen());
    EXPECT_EQ(garage->CurrentVehicle(), nullptr);
    RunFrames(150);
    EXPECT_TRUE(garage->GarageOpen());
    EXPECT_EQ(engine::Prefs::GetInt(game::GameplayGarageController::ShowGarageKey, 0), 1);
    ASSERT_NE(garage->CurrentVehicle(), nullptr);
    EXPECT_EQ(garage->CurrentSelectedVehicle(), Vehicle("Dozer"));
    // The display copy stays inert: the player keeps its own model.
    EXPECT_NE(player->GetVechicleGraphicsController()->GetGameObject().GetTransform().Root(),
              garage->CurrentVehicle()->GetTransform().Root());

    // Select and equip the loader; a locked vehicle cannot be equipped.
    VehicleButton("Loader")->OnSelectedButtonPressed();
    EXPECT_EQ(screen->SelectedVehicle(), Vehicle("Loader"));
    EXPECT_EQ(garage->CurrentSelectedVehicle(), Vehicle("Loader"));
    EXPECT_EQ(screen->statBar->vehicle.Get(), Vehicle("Loader"));
    EXPECT_TRUE(VehicleButton("Loader")->selectionOutline->ActiveSelf());
    EXPECT_FALSE(VehicleButton("Dozer")->selectionOutline->ActiveSelf());
    // The stat bars ease to the loader's stats with their display bonus.
    RunFrames(120);
    const ScriptableVehicle* loader = Vehicle("Loader");
    EXPECT_NEAR(screen->statBar->powerSlider->Value(), loader->PowerValue01 + loader->FauxPowerValue01,
                0.01f);
    EXPECT_NEAR(screen->statBar->speedSlider->Value(), loader->SpeedValue01 + loader->FauxSpeedValue01,
                0.01f);
    VehicleButton("Crusher")->OnEquippedButtonPressed();
    EXPECT_EQ(game::VehicleUnlockManager::Instance()->GetCurrentVehicle(), Vehicle("Dozer"));
    VehicleButton("Loader")->OnEquippedButtonPressed();
    EXPECT_EQ(game::VehicleUnlockManager::Instance()->GetCurrentVehicle(), Vehicle("Loader"));
    EXPECT_EQ(engine::Prefs::GetInt(UpgradeVehicleCanvas::VehicleTutKey, 0), 1);
    EXPECT_EQ(screen->TutorialStep(), 0);
    EXPECT_TRUE(VehicleButton("Loader")->equippedParent->ActiveSelf());
    EXPECT_FALSE(VehicleButton("Dozer")->equippedParent->ActiveSelf());
    // The upgrade tab now sells the loader's own upgrades after the power level.
    std::vector<ScriptableUpgrade*> sold;
    RunFrames(1);
    for (const auto& button : screen->AllUpgradeButtons()) {
        sold.push_back(button->attachedUpgrade.Get());
    }
    EXPECT_EQ(sold, (std::vector<ScriptableUpgrade*>{Upgrade("data/Upgrade_Power"),
                                                     Upgrade("data/Upgrade_Speed_Loader"),
                                                     Upgrade("data/Upgrade_Cargo_Loader")}));

    // Parts looks: before the first part, or while an offer is not granted, the pre-part look.
    const std::pair<const char*, float> looks[] = {
        {"Dozer", 0.0f}, {"Loader", 0.0f}, {"Crusher", 1.0f}, {"MonsterTruck", 1.0f}};
    for (const auto& [name, alpha] : looks) {
        EXPECT_FLOAT_EQ(VehicleButton(name)->prePartGroup->Alpha(), alpha) << name;
    }
    EXPECT_EQ(VehicleButton("Loader")->unlockText->GetText(), "UNLOCKED");

    // Back to the upgrade tab: the garage lets go.
    screen->baseToggle->SetIsOn(true);
    EXPECT_FALSE(screen->IsLocked());
    EXPECT_FALSE(garage->virtualCamera->Enabled());
    EXPECT_EQ(screen->SelectedVehicle(), nullptr);
}

} // namespace
