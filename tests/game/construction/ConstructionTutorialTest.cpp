#include <gtest/gtest.h>

#include <functional>

#include <fmt/format.h>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/construction/CleanableGroundPiece.h"
#include "game/construction/ConstructionKeys.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/construction/ConstructionWorldTutorialController.h"
#include "game/construction/FlyingNavigationController.h"
#include "game/construction/ScriptableLockCondition.h"
#include "game/control/ADManager.h"
#include "game/control/CameraControl.h"
#include "game/control/CurrencyManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/control/WorldMetaController.h"
#include "game/gameplay/GameplayArrow.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/ui/LoadScreenControl.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"
#include "game/ui/canvas/BankCanvas.h"
#include "game/ui/canvas/BuildingBlueprintButton.h"
#include "game/ui/canvas/BuildingPostConstructionCanvas.h"
#include "game/ui/canvas/BuildingUpgradeButton.h"
#include "game/ui/canvas/ConstructionActiveCanvas.h"
#include "game/ui/canvas/ConstructionModeTutorialDisplayCanvas.h"
#include "game/ui/canvas/GoldprintActivationCanvas.h"
#include "game/ui/canvas/MapFlyButtonController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerInputController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::ConstructionTileLocation;
using game::ConstructionWorldTutorialController;
using TileStatus = ConstructionTileLocation::TileStatus;
using ZoneState = game::ConstructionTileGroupManager::TileGroupState;

constexpr const char* kScene = "Building Zone - Iteration 2";
// The scene's tutorial tiles: the first zone's bank, house and other tile.
constexpr int kBankTile = 5;
constexpr int kHouseTile = 1;
constexpr int kOtherTile = 2;
// Frames that see a run through its start and its first checks.
constexpr int kStartFrames = 6;
// A prompt is typed out well within this many seconds.
constexpr float kTypingSeconds = 4.0f;
constexpr float kFrame = 1.0f / 60.0f;
// Frames a build's wrecking scene or the finish-now's timer check take at most.
constexpr int kMaxFrames = 2000;
// A map focus panned this far from the first zone, and the share of that way a flight still has to go
// after its first frame.
constexpr float kFarX = 60.0f;
constexpr float kFarZ = -30.0f;
constexpr float kFlightShare = 0.5f;
// The finger that drives.
constexpr int kFinger = 0;
// A vehicle let go on a pad halts within these checks of these frames each.
constexpr int kBrakeChecks = 8;
constexpr int kBrakeCheckFrames = 10;
// Wall-clock seconds the first house rents for before the vehicle drives to the bank.
constexpr double kRentSeconds = 600.0;

/// The construction scene on a save that has reached the third day and found the bank's and the first
/// house's blueprints, with the timer registry and the advertising manager that outlive it.
class ConstructionTutorialTest : public game_fixtures::GameTest {
protected:
    ConstructionTutorialTest() {
        engine::PhysicsSettings::Apply();
        engine::Prefs::SetInt("LevelOnCurrent", 2);
        for (const char* found : {"BP_Bank", "BP_House"}) {
            engine::Prefs::SetInt(std::string(game::ConstructionKeys::BlueprintUnlockedPrefix) + found, 1);
        }
        engine::GameObject::Create("Ads")->AddComponent<game::ADManager>();
        // The timer registry comes from the loading scene and stays.
        engine::GameObject* timers = engine::GameObject::Create("Timers");
        timers->AddComponent<game::WorldMetaController>();
        engine::Engine::Current()->DontDestroyOnLoad(timers);
        game::LoadScreenControl::SetGameLoaded(true);
    }

    /// Loads (or loads again) the scene and runs the tutorial's start; gemsBefore takes the balance
    /// before the run begins.
    void Load(float* gemsBefore = nullptr) {
        scenes.LoadScene(kScene);
        RunFrames(1);
        world = game::ConstructionWorldManager::Instance();
        ASSERT_NE(world, nullptr);
        if (gemsBefore != nullptr) {
            *gemsBefore = Gems();
        }
        RunFrames(kStartFrames);
        tutorial = engine::Engine::Current()->FindObjectOfType<ConstructionWorldTutorialController>();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_GE(tutorial->CurrentStep(), 0);
    }

    ConstructionTileLocation* Tile(int n) const { return world->AllTileLocations.at(n).Get(); }
    game::ConstructionTileGroupManager* Zone(int n) const { return world->AllTiles.at(n).Get(); }
    float Gems() const { return game::CurrencyManager::Instance()->Gems->Value(); }
    int Blockers() const { return game::ADManager::Instance()->ISBlockerCount(); }
    template <typename T>
    T* Screen() const {
        return game::UICanvasManager::Instance()->GetCanvasOfType<T>();
    }

    /// The prompt on screen once typed out, "" when none.
    std::string Prompt() {
        RunFrames(static_cast<int>(kTypingSeconds / kFrame), kFrame);
        game::ConstructionModeTutorialDisplayCanvas* prompts = world->TutorialDisplayCanvas.Get();
        return prompts->IsActive() ? prompts->ShownText() : "";
    }
    /// Closes the prompts on screen with taps, as the player reads them.
    void ReadPrompts() {
        for (int i = 0; i < 4 && world->TutorialDisplayCanvas->IsActive(); ++i) {
            RunFrames(static_cast<int>(kTypingSeconds / kFrame), kFrame);
            Tap(10.0f, 10.0f);
        }
    }
    /// Drags the joystick toward the tile, as a finger does, until the tile is selected by its pad, then
    /// lifts the finger; from the map the vehicle first flies to the tile's zone.
    void DriveOnto(int n) {
        auto* map = game::FlyingNavigationController::Instance();
        ConstructionTileLocation* tile = Tile(n);
        if (map->Active) {
            map->SetCurrentSelection(tile->ThisGroupManager->Pin());
            map->JumpToCurrentPositionAndActivate();
            RunFrames(kStartFrames);
        }
        game::PlayerController* player = game::PlayerController::Instance();
        ASSERT_NE(player, nullptr);
        // The finger goes down mid-screen and drags within the joystick's radius: screen right is world +x,
        // screen up world +z.
        const float width = static_cast<float>(engine::Screen::Width());
        const engine::Vector3 centre(width / 2.0f, static_cast<float>(engine::Screen::Height()) / 2.0f, 0.0f);
        const float reach = width * game::PlayerInputController::kRadiusShare;
        bool down = false;
        for (int frame = 0; frame < kMaxFrames && world->CurrentSelectedTileLocation() != tile; ++frame) {
            if (!down) {
                ReadPrompts(); // a prompt at the bottom holds the vehicle
                engine::Input::PressTouch(kFinger, centre.x, centre.y);
                down = true;
            }
            engine::Vector3 heading = tile->GetTransform().Position() - player->GetTransform().Position();
            heading.y = 0.0f;
            heading = heading.Normalized() * reach;
            engine::Input::MoveTouch(kFinger, centre.x + heading.x, centre.y + heading.z);
            RunFrames(1, kFrame);
            if (world->TutorialDisplayCanvas->IsActive()) {
                engine::Input::ReleaseTouch(kFinger);
                RunFrames(1, kFrame);
                down = false;
            }
        }
        if (down) {
            engine::Input::ReleaseTouch(kFinger);
            RunFrames(1, kFrame);
        }
        ASSERT_EQ(world->CurrentSelectedTileLocation(), tile) << "tile " << n;
    }
    /// Drives onto a tile's pad (refused while the pad is blocked) and reads the prompts until the tile's
    /// camera comes on: it waits for the prompt box, which the tile's own screen may fill. A tile that
    /// holds the vehicle is left first through its screen's exit.
    void Select(int n) {
        ConstructionTileLocation* tile = Tile(n);
        ASSERT_TRUE(tile->groundPlayerTrigger->CanBeActivated) << "tile " << n << " is blocked";
        ReadPrompts();
        if (world->CurrentSelectedTileLocation() != nullptr) {
            world->DeselectTile(true);
        }
        DriveOnto(n);
        for (int i = 0; i < kBrakeChecks && !tile->CameraStatus(); ++i) {
            RunFrames(kBrakeCheckFrames, kFrame);
            if (!tile->CameraStatus()) {
                ReadPrompts();
            }
        }
        ASSERT_TRUE(tile->CameraStatus()) << "tile " << n;
    }
    /// Runs until the tile has the status (a build's wrecking scene plays first).
    void AwaitStatus(int n, TileStatus status) {
        for (int frame = 0; frame < kMaxFrames && Tile(n)->CurrentTileStatus() != status; ++frame) {
            AdvanceWallClock(kFrame);
            RunFrames(1, kFrame);
        }
        ASSERT_EQ(Tile(n)->CurrentTileStatus(), status) << "tile " << n;
    }
    /// What the vehicle's guidance arrow points at, or null.
    static game::ITutorialReceiver* ArrowTarget() {
        game::GameplayArrow* arrow = game::PlayerController::CurrentTutorial()->Arrow();
        return arrow != nullptr && arrow->GetGameObject().ActiveSelf() ? arrow->Target() : nullptr;
    }
    bool Queued(int n) const {
        for (const auto& entry : game::PlayerController::CurrentTutorial()->ArrowQueue().ArrowPriorities()) {
            if (entry.Receiver.Get() == Tile(n) &&
                entry.Priority == ConstructionWorldTutorialController::kArrowPriority) {
                return true;
            }
        }
        return false;
    }
    void FinishNow(int n) {
        Screen<game::ConstructionActiveCanvas>()->OnFinishNowButtonPressed();
        AwaitStatus(n, TileStatus::Completed);
    }
    game::ConstructionWorldManager* world = nullptr;
    ConstructionWorldTutorialController* tutorial = nullptr;
};

TEST_F(ConstructionTutorialTest, GuidesAFirstVisitThroughTheEightStepsAcrossARestart) {
    Load();
    const float gems = Gems();
    EXPECT_TRUE(ConstructionWorldTutorialController::TutorialActive);
    EXPECT_EQ(engine::Prefs::GetInt(game::ConstructionKeys::BuildModeTutorial, 0), 1);
    EXPECT_EQ(Blockers(), 1);
    EXPECT_FALSE(Tile(kHouseTile)->groundPlayerTrigger->CanBeActivated);
    EXPECT_FALSE(Tile(kOtherTile)->groundPlayerTrigger->CanBeActivated);
    ASSERT_TRUE(tutorial->magnifyingButton);
    EXPECT_TRUE(tutorial->magnifyingButton->TutorialHeld());

    // Each move, the step it leads to, the prompt then on screen, and whether the player's balance is back
    // where it began: every paid move was given its price before.
    struct Move {
        const char* what;
        std::function<void()> act;
        int step;
        std::string prompt;
        bool even = true;
    };
    const std::vector<Move> moves = {
        {"first visit",
         [] {
             EXPECT_TRUE(game::FlyingNavigationController::Instance()->IsMovementLocked)
                 << "until the welcome is read";
         },
         0, "Welcome to the team! We're excited to have you."},
        {"first zone unlocked",
         [&] {
             ASSERT_TRUE(Zone(0)->LockCondition()->TryUnlockThis());
             RunFrames(2);
             EXPECT_FALSE(game::FlyingNavigationController::Instance()->IsMovementLocked);
         },
         1, "Time to build our first building!"},
        {"bank tile selected",
         [&] {
             EXPECT_TRUE(Queued(kBankTile));
             EXPECT_EQ(ArrowTarget(), static_cast<game::ITutorialReceiver*>(Tile(kBankTile)))
                 << "the vehicle's arrow shows the way";
             Select(kBankTile);
             EXPECT_FALSE(Queued(kBankTile));
         },
         // One prompt at a time: the gold tile's description does not clear the tutorial's.
         1, "Tap to start construction!"},
        {"bank started",
         [&] {
             Screen<game::GoldprintActivationCanvas>()->OnPurchaseButtonPressed();
             AwaitStatus(kBankTile, TileStatus::Building);
         },
         2, "Tap to finish construction now.", false},
        {"bank finished", [&] { FinishNow(kBankTile); }, 3,
         "Lets go build a <color=#B252FF>house</color> to earn some money!"},
        {"restart", [&] { Load(); }, 3, "Lets go build a <color=#B252FF>house</color> to earn some money!"},
        {"house tile selected",
         [&] {
             EXPECT_TRUE(Queued(kHouseTile));
             EXPECT_FALSE(Tile(kOtherTile)->groundPlayerTrigger->CanBeActivated);
             Select(kHouseTile);
         },
         3, "Pick the <color=#B252FF>Tiny Home</color> for our fist home!", false},
        {"house card pressed",
         [&] {
             game::BuildingBlueprintButton* card = nullptr;
             for (auto* each :
                  engine::Engine::Current()->FindObjectsOfType<game::BuildingBlueprintButton>()) {
                 if (each->Blueprint.Get() == tutorial->firstBuildingBlueprint.Get()) {
                     card = each;
                 }
             }
             ASSERT_NE(card, nullptr);
             card->OnButtonPressed();
             AwaitStatus(kHouseTile, TileStatus::Building);
         },
         4, "Tap to finish construction now.", false},
        {"house finished", [&] { FinishNow(kHouseTile); }, 5,
         "Lets upgrade this house! Tap each of the <color=#B252FF>upgrade</color> buttons.", false},
        {"upgrades bought",
         [&] {
             EXPECT_TRUE(Tile(kOtherTile)->groundPlayerTrigger->CanBeActivated);
             // A copy: the last purchase ends the step, and the screen's buttons are set up anew.
             const auto buttons = Screen<game::BuildingPostConstructionCanvas>()->allBuildingUpgradeButtons;
             for (const auto& button : buttons) {
                 ASSERT_TRUE(button);
                 button->OnButtonPressed();
             }
         },
         6,
         "Our residents will need something to do! Lets build them some <color=#B252FF>shops</color> to "
         "visit."},
        {"second zone unlocked",
         [&] {
             EXPECT_FALSE(tutorial->magnifyingButton->TutorialHeld()) << "the map button is released";
             EXPECT_EQ(game::FlyingNavigationController::Instance()->CameraTutorial.Get(),
                       tutorial->cameraLookat.Get());
             ASSERT_TRUE(Zone(1)->LockCondition()->TryUnlockThis());
             RunFrames(2);
             EXPECT_FALSE(tutorial->uiHandObjectZoomOut) << "the zoom-out hand is done with";
         },
         7, "Oh no, what a mess! Lets clean up all this trash so we can build"},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        move.act();
        if (HasFatalFailure()) {
            return;
        }
        RunFrames(1, ConstructionWorldTutorialController::kCheckPeriod);
        EXPECT_EQ(tutorial->CurrentStep(), move.step);
        if (!move.prompt.empty()) {
            EXPECT_EQ(Prompt(), move.prompt);
        }
        if (move.even) {
            EXPECT_EQ(Gems(), gems);
        } else {
            EXPECT_GT(Gems(), gems);
        }
    }

    // The second zone arrives littered; its last piece ends the run.
    game::ConstructionTileGroupManager* second = Zone(1);
    ASSERT_TRUE(
        RunUntil([&] { return second->TrashLeft() == game::ConstructionTileGroupManager::kTrashPieces; }));
    const float beforeCleanUp = Gems();
    for (auto* piece : engine::Engine::Current()->FindObjectsOfType<game::CleanableGroundPiece>()) {
        second->RemovePiece(piece);
    }
    EXPECT_EQ(second->CurrentState(), ZoneState::CleanedConstruction);
    EXPECT_EQ(Gems(), beforeCleanUp + ConstructionWorldTutorialController::kEndGems);
    EXPECT_EQ(
        Prompt(),
        "Great job! Travel to any <color=#B252FF>purple</color> tile to build our first shop building.");
    RunFrames(1, ConstructionWorldTutorialController::kCheckPeriod);
    EXPECT_EQ(tutorial->CurrentStep(), ConstructionWorldTutorialController::kStepCount);
    EXPECT_FALSE(ConstructionWorldTutorialController::TutorialActive);
    EXPECT_EQ(Blockers(), 0);
}

/// Stores a tile as built to that status from the blueprint.
void StoreTile(int n, const char* blueprintID, TileStatus status) {
    ConstructionTileLocation::ConstructionTileSave(blueprintID, status, 1).SaveTile(n);
}

/// Stores a zone as unlocked and clean.
void StoreZoneOpen(int n) {
    engine::Prefs::SetInt(
        std::string(game::ConstructionKeys::ZoneUnlockedPrefix) + "Zone" + std::to_string(n), 1);
    engine::Prefs::SetInt(fmt::format(game::ConstructionKeys::ZoneState, n), 2);
}

/// Stores a save whose tutorial has run to its end: two open zones, the bank and the first house built
/// with every upgrade.
void StoreFinishedTutorial() {
    StoreZoneOpen(0);
    StoreZoneOpen(1);
    engine::Prefs::SetInt(game::ConstructionKeys::TotalTileSetUnlockNumber, 2);
    StoreTile(kBankTile, "BP_Bank", TileStatus::Completed);
    StoreTile(kHouseTile, "BP_House", TileStatus::Completed);
    for (const char* upgrade : {"Garden", "SolarPanels", "NeonSign"}) {
        engine::Prefs::SetInt(std::string(game::ConstructionKeys::BlueprintUnlockedPrefix) +
                                  std::to_string(kHouseTile) + upgrade,
                              1);
    }
}

TEST_F(ConstructionTutorialTest, AFinishedTutorialPassesAllEightStepsInItsFirstFrameWithoutAPrompt) {
    StoreFinishedTutorial();
    scenes.LoadScene(kScene);
    ASSERT_TRUE(RunUntil(
        [&] {
            tutorial = engine::Engine::Current()->FindObjectOfType<ConstructionWorldTutorialController>();
            return tutorial != nullptr && tutorial->CurrentStep() >= 0;
        },
        kStartFrames));
    world = game::ConstructionWorldManager::Instance();
    EXPECT_EQ(tutorial->CurrentStep(), ConstructionWorldTutorialController::kStepCount) << "all in one frame";
    EXPECT_EQ(tutorial->AllUpgrades().size(), 3u);
    EXPECT_FALSE(ConstructionWorldTutorialController::TutorialActive);
    EXPECT_EQ(Blockers(), 0);
    EXPECT_TRUE(Tile(kHouseTile)->groundPlayerTrigger->CanBeActivated);
    EXPECT_TRUE(Tile(kOtherTile)->groundPlayerTrigger->CanBeActivated);
    ASSERT_TRUE(tutorial->magnifyingButton);
    EXPECT_FALSE(tutorial->magnifyingButton->TutorialHeld()) << "the map button is released";
    EXPECT_TRUE(Screen<game::WorldTaskCanvas>()->anim->GetBool("Exit Active"));
    EXPECT_FALSE(world->TutorialDisplayCanvas->IsActive());
    EXPECT_EQ(Prompt(), "");
}

TEST_F(ConstructionTutorialTest, LeavingTheSceneMidRunLetsInterstitialsThroughAgain) {
    Load();
    EXPECT_EQ(Blockers(), 1);
    engine::Object::Destroy(&tutorial->GetGameObject());
    RunFrames(1);
    EXPECT_EQ(Blockers(), 0);
}

TEST_F(ConstructionTutorialTest, EachTaughtActionsGemsArePaidOncePerSave) {
    struct Case {
        const char* what;
        TileStatus house; // the first house's stored status; PreBuild: none stored
        bool select;      // the grant comes when the house tile is selected
    };
    const Case cases[] = {
        {"the first blueprint's price", TileStatus::PreBuild, true},
        {"the house's finish-now price", TileStatus::Building, true},
        {"the upgrades' prices", TileStatus::Completed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt("LevelOnCurrent", 2);
        StoreZoneOpen(0);
        engine::Prefs::SetInt(game::ConstructionKeys::TotalTileSetUnlockNumber, 1);
        StoreTile(kBankTile, "BP_Bank", TileStatus::Completed);
        if (c.house != TileStatus::PreBuild) {
            StoreTile(kHouseTile, "BP_House", c.house);
        }
        std::vector<float> given;
        for (int visit = 0; visit < 2; ++visit) {
            float before = 0.0f;
            Load(&before);
            if (c.select) {
                ReadPrompts();
                Select(kHouseTile);
            }
            RunFrames(1, ConstructionWorldTutorialController::kCheckPeriod);
            given.push_back(Gems() - before);
        }
        EXPECT_GT(given[0], 0.0f);
        EXPECT_EQ(given[1], 0.0f) << "a reload gives nothing more";
    }
}

TEST_F(ConstructionTutorialTest, TheVehicleFliesInDrivesOntoAPadAndTheTileHoldsItOnceItStops) {
    StoreFinishedTutorial();
    Load();
    auto* map = game::FlyingNavigationController::Instance();
    ASSERT_TRUE(map->Active) << "the scene opens on the map";
    // Panned far off, the map's focus (the hidden vehicle) is where the camera's follower is.
    map->playerVehicleObject->GetTransform().SetPosition({kFarX, 0, kFarZ});
    RunFrames(1);
    engine::Transform* follower = game::CameraControl::Instance()->CameraFollower();
    ASSERT_NE(follower, nullptr);
    map->SetCurrentSelection(Zone(0)->Pin());
    map->JumpToCurrentPositionAndActivate();
    RunFrames(1);
    const engine::Transform& vehicle = map->playerVehicleObject->GetTransform();
    EXPECT_GT(engine::Vector3::Distance(follower->Position(), vehicle.Position()), kFlightShare * kFarX)
        << "the follower flies to the zone on its own";
    ASSERT_TRUE(RunUntil(
        [&] { return game::CameraControl::Instance()->CurrentCamera()->CameraTag == "InGame"; }, kMaxFrames));
    RunFrames(1);
    EXPECT_LT(engine::Vector3::Distance(follower->Position(), vehicle.Position()), 0.01f)
        << "after the flight it tracks the vehicle again";
    ASSERT_FALSE(map->Active);
    EXPECT_EQ(world->CurrentSelectedTileLocation(), nullptr) << "the vehicle lands off the zone's pads";
    game::PlayerVehicleMovementController* movement = game::PlayerController::CurrentMovement();
    ASSERT_NE(movement, nullptr);

    // Steered at the bank's tile until its pad reports the vehicle, it is let go and rolls to a halt.
    ConstructionTileLocation* bank = Tile(kBankTile);
    DriveOnto(kBankTile);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_TRUE(bank->groundPlayerTrigger->IsActive);
    EXPECT_FALSE(movement->IsStopped()) << "rolling on, the vehicle is not held yet";
    ASSERT_TRUE(RunUntil([&] { return bank->CameraStatus(); }, kMaxFrames));
    EXPECT_TRUE(movement->IsStopped());
    EXPECT_TRUE(bank->groundPlayerTrigger->IsLocked);
    EXPECT_TRUE(Screen<game::BankCanvas>()->GetGameObject().ActiveSelf());
}

TEST_F(ConstructionTutorialTest, TheHousesRentIsCollectedByDrivingToTheBankAndTappingCollect) {
    StoreFinishedTutorial();
    Load();
    ASSERT_NE(Tile(kHouseTile)->RentingTimer(), nullptr) << "the built house is rented";
    AdvanceWallClock(kRentSeconds);
    RunFrames(1);
    game::WorldMetaController* timers = game::WorldMetaController::Instance();
    const float waiting = timers->GetTotalPayoutWaiting();
    ASSERT_GT(waiting, 0.0f);
    DriveOnto(kBankTile);
    if (HasFatalFailure()) {
        return;
    }
    game::BankCanvas* bank = Screen<game::BankCanvas>();
    ASSERT_TRUE(RunUntil([&] { return bank->GetGameObject().ActiveSelf(); }, kMaxFrames));
    engine::Button* collect = nullptr;
    for (engine::Button* button : bank->GetGameObject().GetComponentsInChildren<engine::Button>()) {
        if (button->GetGameObject().Name() == "Collect") {
            collect = button;
        }
    }
    ASSERT_NE(collect, nullptr);
    RunFrames(kStartFrames); // the screen's entry clip
    const float cash = game::CurrencyManager::Instance()->Cash->Value();
    const engine::Rect area = collect->GetComponent<engine::RectTransform>()->ScreenRect();
    Tap(area.x + area.width / 2.0f, area.y + area.height / 2.0f);
    EXPECT_NEAR(timers->GetTotalPayoutWaiting(), 0.0f, 1.0f) << "the bank is emptied";
    ASSERT_TRUE(
        RunUntil([&] { return game::CurrencyManager::Instance()->Cash->Value() >= cash + waiting - 1.0f; },
                 kMaxFrames))
        << "the coins land on the cash counter";
    EXPECT_NEAR(game::CurrencyManager::Instance()->Cash->Value(), cash + waiting, 1.0f);
}

} // namespace
