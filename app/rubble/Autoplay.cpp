#include "app/rubble/Autoplay.h"

#include "app/rubble/AutoplayEscape.h"
#include "app/rubble/AutoplayFinger.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "game/control/ADManager.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/GameplayTask.h"
#include "game/control/PlayerTutorialController.h"
#include "game/control/ScriptablePowerup.h"
#include "game/control/TaskManager.h"
#include "game/gameplay/CashPile.h"
#include "game/gameplay/CollectableWrench.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/DropoffTruckController.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/gameplay/GameplayArrow.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/gameplay/StructureColliderCube.h"
#include "game/gameplay/StructureTutorialTarget.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/RewardedADButton.h"
#include "game/ui/SelectTaskCanvas.h"
#include "game/ui/SelectableTask.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UIPowerupButton.h"
#include "game/ui/UpgradeVehicleCanvas.h"
#include "game/ui/VehicleUpgradeButton.h"
#include "game/vehicle/BigMoneyCashDroneController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerInputController.h"
#include "game/vehicle/PlayerResourceController.h"
#include "game/vehicle/PlayerUpgradeController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "game/vehicle/PowerupManager.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "game/vehicle/WorldUpgradeTrigger.h"

namespace app {

namespace {

// Loose chunks this close are gathered before the next structure is rammed.
constexpr float kChunkReach = 6.0f;
// Close enough to the grinder for its trigger to take the cargo; parked there, the dump starts within
// the wait or the vehicle drives on, and a dump that outlasts the limit leaves that drop-off for good.
constexpr float kGrinderReach = 2.0f;
constexpr int kUnloadWaitFrames = 90;
constexpr int kUnloadLimitFrames = 300;
// Pushing into a solid cube does not move the vehicle: while ramming, it is stuck only when no cube of
// any structure has come off for this long.
constexpr int kRamPatienceFrames = 240;
// Slower than this share of its speed while heading for a structure, the vehicle is pushing against
// it; after this many frames of it, it backs off for the back-off time and charges again.
constexpr float kPushingShare = 0.3f;
// Held this close to the cube aimed at, the vehicle is at it; further away something else is in the way
// and the vehicle goes round it sideways.
constexpr float kRamReach = 4.0f;
constexpr int kPushFrames = 8;
constexpr int kBackOffFrames = 45;
// Below this a cash change is rounding, not a credit; the cash credited and the grinder's sum agree
// within a cent (single precision over a level's notes).
constexpr float kCashEpsilon = 0.001f;
constexpr float kCashTolerance = 0.01f;

// Cubes centred above this height are out of the vehicle's reach (it reaches the first two floors).
constexpr float kHighestCubeReached = 4.0f;
// A chunk, a cube, a cash pile or a wrench chased this long in all without being taken is out of reach
// (under rubble, against a wall, above the vehicle): it is passed over from then on.
constexpr int kChunkPatienceFrames = 240;
constexpr int kCubePatienceFrames = 900;
constexpr int kCashPatienceFrames = 600;
constexpr int kWrenchPatienceFrames = 900;
constexpr int kDropoffPatienceFrames = 1800;
// A point to stop at is approached slowing down from this distance, to this least share of full speed,
// so a fast vehicle does not circle round it outside its reach.
constexpr float kApproachDistance = 8.0f;
constexpr float kApproachLeastShare = 0.3f;
// A vehicle that got no nearer its target by this much in this many frames is stuck as well.
constexpr float kProgressDistance = 1.0f;
constexpr int kProgressFrames = 300;
// Close enough to a pickup or a pad for its trigger to take the vehicle.
constexpr float kPadReach = 0.75f;
// After a stop at the upgrade station the vehicle plays on this long before it drives there again, so
// that a station that sold nothing does not hold it.
constexpr int kStationRevisitFrames = 1200;
// Names of the buttons a player presses to leave a screen that holds the vehicle: a buy screen's
// first, free purchase (it shows no way out before it), its close button, and the refusal of the
// chunks left behind (nobody watches a video here).
constexpr const char* kCloseButtons[] = {"BuyFree", "Exit", "LoseIt"};
// One offer is taken per level (each view holds the vehicle while it runs); one whose video has not come
// up this long after the press is given up.
constexpr int kOfferPauseFrames = 3600;
// An offer is taken while this much of its stay is left, time for the press to start its video.
constexpr float kOfferLeastSeconds = 15.0f;

const char* GoalName(int goal) {
    static const char* const kNames[] = {"start", "structure", "chunk",       "grinder", "unload",
                                         "cash",  "wrench",    "upgrade pad", "screen",  "idle"};
    return kNames[goal];
}

// The player's power level can be bought and a standing structure needs more than the vehicle has.
bool PowerWanted(const game::PlayerController& player) {
    for (game::DestructableStructureController* structure :
         engine::Engine::Current()->FindObjectsOfType<game::DestructableStructureController>()) {
        if (!structure->IsBuildingDestroyed && structure->StructureLevel > player.PowerLevel()) {
            return true;
        }
    }
    return false;
}

// Where to ram a structure: its standing cube within reach nearest the vehicle (the rest of it may be
// rubble), among those not given up on; null when none is left.
const game::StructureColliderCube* AimOf(const game::DestructableStructureController& structure,
                                         engine::Vector3 at, const std::vector<const void*>& passed) {
    const game::StructureColliderCube* aim = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const engine::Ref<game::StructureColliderCube>& cube : structure.allColliderCubes) {
        if (!cube || cube->IsDestroyed || cube->GetTransform().Position().y > kHighestCubeReached ||
            std::find(passed.begin(), passed.end(), cube.Get()) != passed.end()) {
            continue;
        }
        const float distance = FlatDistance(at, cube->GetTransform().Position());
        if (distance < nearest) {
            nearest = distance;
            aim = cube.Get();
        }
    }
    return aim;
}

bool IsLoose(const game::FallingBuildingPiece& piece) {
    return piece.HasDisconnected && !piece.Collected && !piece.IsBeingInstantDestroyed &&
           !piece.DestroyOnLanding && piece.GetGameObject().ActiveInHierarchy() &&
           piece.GetTransform().Position().y > game::FallingBuildingPiece::kLostHeight;
}

game::ScriptableCurrency* Cash() {
    game::CurrencyManager* currencies = game::CurrencyManager::Instance();
    return currencies != nullptr ? currencies->Cash.Get() : nullptr;
}

} // namespace

Autoplay::Autoplay(int levels) : levels_(levels) {}

void Autoplay::FinishLevel() {
    ++levelsWon_;
    engine::Log::Info(FrameTimes());
    engine::Log::Info(Totals());
    earlierCashMatched_ = CashMatches();
    earlierRewardsCredited_ = RewardsCredited();
    level_ = {};
    won_ = false;
    finished_ = levelsWon_ >= levels_;
}

void Autoplay::Attach(game::GameManager& manager) {
    world_ = &manager;
    goal_ = Goal::Start;
    openTasks_.clear();
    passed_.clear();
    chased_.clear();
    escape_.Restart(frame_);
    padLeftFrame_ = -1;
    finger_.Lift();
    if (won_) {
        engine::Log::Info("autoplay: the next level is active");
        FinishLevel();
        if (finished_) {
            return;
        }
    }
    levelNumber_ = game::GameManager::LevelOnCurrent();
    for (game::DestructableStructureController* structure :
         engine::Engine::Current()->FindObjectsOfType<game::DestructableStructureController>()) {
        structure->OnColliderCubeRemoved.Add(
            &manager, [this](game::DestructableStructureController*) { lastCubeFrame_ = frame_; });
        structure->OnBuildingDestroyed.Add(&manager, [this](game::DestructableStructureController* broken) {
            ++level_.structuresBroken;
            engine::Log::Info("autoplay: structure broken '" + broken->GetGameObject().Name() + "'");
        });
    }
    if (game::PlayerController* player = game::PlayerController::Instance()) {
        if (game::PlayerResourceController* cargo = player->GetPlayerResourceController()) {
            cargo->OnFull.Add(&manager, [this] {
                ++level_.pilesFull;
                engine::Log::Info("autoplay: pile full");
            });
        }
    }
    if (game::ScriptableCurrency* cash = Cash()) {
        lastCash_ = cash->Value();
    }
    if (game::ADManager* ads = game::ADManager::Instance()) {
        ads->InterstitialADClosed.Add(&manager, [this] { ++level_.interstitials; });
        ads->RewardedVideoCompleted.Add(&manager, [this](bool paid) {
            level_.rewardedPaid += paid ? 1 : 0;
            if (!offerVideoUp_) {
                return;
            }
            // The offer's own video ended: paid, it must put its powerup in force; unpaid, it grants nothing.
            offerVideoUp_ = false;
            level_.offersPaid += paid ? 1 : 0;
            rewardAwaited_ = paid;
            if (!paid) {
                offerTaken_ = nullptr;
            }
        });
    }
    manager.OnLevelWin.Add(&manager, [this] {
        won_ = true;
        openTasks_.clear();
        engine::Log::Info("autoplay: win");
    });
}

bool Autoplay::StationLeftLately() const {
    return padLeftFrame_ >= 0 && frame_ - padLeftFrame_ < kStationRevisitFrames;
}

bool Autoplay::InWorld(const engine::Component& component) const {
    return world_ && component.GetGameObject().GetScene() == world_->GetGameObject().GetScene();
}

const engine::Transform* Autoplay::UpgradeStationWanted(const game::PlayerController& player) const {
    const auto* upgrades = player.GetComponent<game::PlayerUpgradeController>();
    game::ScriptableUpgrade* power = upgrades != nullptr ? upgrades->PowerUpgrade.Get() : nullptr;
    if (power == nullptr || !power->CanPurchaseUpgrade() || !PowerWanted(player) || StationLeftLately()) {
        return nullptr;
    }
    for (game::WorldUpgradeTrigger* station :
         engine::Engine::Current()->FindObjectsOfType<game::WorldUpgradeTrigger>()) {
        if (station->GetGameObject().ActiveInHierarchy() && station->TargtetTransform() != nullptr) {
            return station->TargtetTransform();
        }
    }
    return nullptr;
}

engine::Button* Autoplay::ButtonToPress() const {
    const game::PlayerController* player = game::PlayerController::Instance();
    // The bonus-task choice: the free task (nobody watches a video here).
    for (game::SelectTaskCanvas* choice :
         engine::Engine::Current()->FindObjectsOfType<game::SelectTaskCanvas>()) {
        const game::SelectableTask* free = choice->freeTask.Get();
        if (choice->GetGameObject().ActiveInHierarchy() && free != nullptr) {
            if (engine::Button* take = AutoplayFinger::ShownButton("Choose", &free->GetTransform())) {
                return take;
            }
        }
    }
    for (game::UpgradeVehicleCanvas* garage :
         engine::Engine::Current()->FindObjectsOfType<game::UpgradeVehicleCanvas>()) {
        if (!garage->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        // The power level when the screen's tutorial asks for it or a structure needs it; after the
        // tutorial also every other level the cash buys (cargo, speed); then out.
        for (game::VehicleUpgradeButton* upgrade :
             engine::Engine::Current()->FindObjectsOfType<game::VehicleUpgradeButton>()) {
            engine::Button* buy = upgrade->selectionButton.Get();
            const bool wanted = upgrade->isPowerUpgrade
                                    ? garage->IsTutorial() || (player != nullptr && PowerWanted(*player))
                                    : !garage->IsTutorial();
            if (wanted && upgrade->IsPurchaseable() && !upgrade->ShowsVideoLook() && buy != nullptr &&
                buy->IsInteractable() && buy->GetGameObject().ActiveInHierarchy()) {
                return buy;
            }
        }
        return garage->IsLocked() ? nullptr
                                  : AutoplayFinger::ShownButton("ExitButton", &garage->GetTransform());
    }
    if (engine::Button* offer = OfferToTake()) {
        return offer;
    }
    for (const char* name : kCloseButtons) {
        if (engine::Button* close = AutoplayFinger::ShownButton(name, nullptr)) {
            return close;
        }
    }
    game::TaskManager* tasks = game::TaskManager::Instance();
    return tasks != nullptr && tasks->IsDayCompleted() ? AutoplayFinger::ShownButton("NextDayButton", nullptr)
                                                       : nullptr;
}

engine::Button* Autoplay::OfferToTake() const {
    const game::ADManager* ads = game::ADManager::Instance();
    if (ads == nullptr || ads->FullScreenADShowing() || offerTaken_ || level_.offersPaid > 0) {
        return nullptr;
    }
    // The cash multipliers are left: the grinder counts a load when it is taken on, the notes pay when
    // they are picked up, under whatever multiplier holds then, so the cash check could not follow them.
    // So is the max power: when it ends, the cubes the vehicle is among turn solid round it.
    const game::ScriptableCurrency* cash = Cash();
    const game::PowerupManager* powerups = game::PowerupManager::Instance();
    const game::ScriptablePowerup* maxPower = powerups != nullptr ? powerups->MaxPowerPowerup.Get() : nullptr;
    for (game::UIPowerupButton* offer :
         engine::Engine::Current()->FindObjectsOfType<game::UIPowerupButton>()) {
        const game::RewardedADButton* video = offer->adButton.Get();
        const game::ScriptablePowerup* powerup = offer->powerup.Get();
        auto* press = offer->GetComponent<engine::Button>();
        const bool multipliesCash =
            cash != nullptr && (powerup == cash->CurrencyMultiplierPowerup.Get() ||
                                powerup == cash->CurrencyMultiplierDoublePowerup.Get());
        if (offer->GetGameObject().ActiveInHierarchy() && offer->IsOffer() && !multipliesCash &&
            powerup != maxPower && offer->CurrentTimer() > kOfferLeastSeconds && video != nullptr &&
            video->ButtonStatus() == game::RewardedADButton::RewardedADButtonStatus::Rewarded &&
            powerup != nullptr && !powerup->Active && press != nullptr && press->IsInteractable() &&
            press->GetComponent<engine::RectTransform>() != nullptr) {
            return press;
        }
    }
    return nullptr;
}

Autoplay::Goal Autoplay::Choose(engine::Vector3& target) {
    game::PlayerController* player = game::PlayerController::Instance();
    game::PlayerResourceController* cargo =
        player != nullptr ? player->GetPlayerResourceController() : nullptr;
    if (player == nullptr || cargo == nullptr) {
        return Goal::Idle;
    }
    if (ButtonToPress() != nullptr) {
        return Goal::Screen;
    }
    const engine::Vector3 at = player->GetTransform().Position();
    // Parked at the drop-off, the vehicle waits while the load goes; a drop-off that takes nothing (a
    // truck that just drove off) is left after a moment.
    if (goal_ == Goal::Unload && frame_ - unloadFrame_ < kUnloadLimitFrames &&
        (cargo->IsPlayerDumping() ||
         (cargo->CurrentNumberPieces() > 0 && frame_ - unloadFrame_ < kUnloadWaitFrames))) {
        return Goal::Unload;
    }
    // A drop-off that kept the vehicle waiting too long is passed over.
    if (goal_ == Goal::Unload && frame_ - unloadFrame_ >= kUnloadLimitFrames && unloadingAt_ != nullptr) {
        passed_.push_back(unloadingAt_);
    }
    // Where the load goes: the nearest grinder, or a bought drop-off truck waiting on its pad nearer.
    float nearest = std::numeric_limits<float>::max();
    game::GrinderDropoff* grinder = nullptr;
    for (game::GrinderDropoff* candidate :
         engine::Engine::Current()->FindObjectsOfType<game::GrinderDropoff>()) {
        const float distance = FlatDistance(at, candidate->GetTransform().Position());
        if (distance < nearest) {
            nearest = distance;
            grinder = candidate;
        }
    }
    engine::Vector3 dropoff = grinder != nullptr ? grinder->GetTransform().Position() : at;
    float dropoffDistance = nearest;
    const void* dropoffObject = grinder;
    for (game::DropoffTruckController* truck :
         engine::Engine::Current()->FindObjectsOfType<game::DropoffTruckController>()) {
        const float distance = FlatDistance(at, truck->GetTransform().Position());
        if (truck->IsBought() && truck->CanCollect() && !Passed(truck) && distance < dropoffDistance) {
            dropoffDistance = distance;
            dropoff = truck->GetTransform().Position();
            dropoffObject = truck;
        }
    }
    // What the guidance arrow points at, as the player sees it.
    game::ITutorialReceiver* pointed = nullptr;
    for (game::GameplayArrow* arrow : engine::Engine::Current()->FindObjectsOfType<game::GameplayArrow>()) {
        if (arrow->Target() != nullptr && arrow->Target()->TargtetTransform() != nullptr) {
            pointed = arrow->Target();
        }
    }
    if (auto* pointedGrinder = dynamic_cast<game::GrinderDropoff*>(pointed)) {
        // The tutorial's drop step wants this grinder itself.
        target = pointedGrinder->GetTransform().Position();
        return FlatDistance(at, target) <= kGrinderReach ? Goal::Unload : Goal::Grinder;
    }
    if (grinder != nullptr && (cargo->IsFull() || goal_ == Goal::Grinder)) {
        target = dropoff;
        unloadingAt_ = dropoffObject;
        if (dropoffDistance <= kGrinderReach) {
            return Goal::Unload;
        }
        Chase(dropoffObject, kDropoffPatienceFrames);
        return Goal::Grinder;
    }
    // Notes waiting on a grinder's cash pile are fetched before the next load.
    for (game::GrinderDropoff* paying :
         engine::Engine::Current()->FindObjectsOfType<game::GrinderDropoff>()) {
        const game::CashPile* pile = paying->pile.Get();
        if (pile != nullptr && !pile->AllCash().empty() && !cargo->IsFull() && !Passed(pile)) {
            target = pile->GetTransform().Position();
            Chase(pile, kCashPatienceFrames);
            return Goal::Cash;
        }
    }
    if (auto* wrench = dynamic_cast<game::CollectableWrench*>(pointed)) {
        target = wrench->GetTransform().Position();
        return Goal::Wrench;
    }
    // The arrow shows the station whenever anything there is affordable: the vehicle goes there, but after
    // a stop it plays on a while first (except in the first level's tutorial, which waits at the station).
    auto* pad = dynamic_cast<game::WorldUpgradeTrigger*>(pointed);
    if (pad != nullptr && (!game::PlayerTutorialController::TutorialCompleted() || !StationLeftLately())) {
        target = pad->TargtetTransform()->Position();
        // On the pad the garage opens; standing there with nothing to buy, the vehicle drives on.
        if (FlatDistance(at, target) > kPadReach) {
            return Goal::UpgradePad;
        }
    }
    if (const engine::Transform* station = UpgradeStationWanted(*player)) {
        target = station->Position();
        if (FlatDistance(at, target) > kPadReach) {
            return Goal::UpgradePad;
        }
        // On the station: the garage opens (and buys, as a screen) or there was nothing to buy.
        padLeftFrame_ = frame_;
    }
    // Power is paid in wrenches: while a structure needs more, the nearest wrench is fetched.
    if (PowerWanted(*player)) {
        const game::CollectableWrench* wrench = nullptr;
        nearest = std::numeric_limits<float>::max();
        for (const game::CollectableWrench* candidate :
             engine::Engine::Current()->FindObjectsOfType<game::CollectableWrench>()) {
            const float distance = FlatDistance(at, candidate->GetTransform().Position());
            if (!candidate->IsClaimed && !Passed(candidate) && distance < nearest) {
                nearest = distance;
                wrench = candidate;
            }
        }
        if (wrench != nullptr) {
            target = wrench->GetTransform().Position();
            Chase(wrench, kWrenchPatienceFrames);
            return Goal::Wrench;
        }
    }
    nearest = kChunkReach;
    const game::FallingBuildingPiece* chunk = nullptr;
    for (const engine::Ref<game::FallingBuildingPiece>& piece : world_->AllFallingBuildingPieces) {
        if (!piece || !IsLoose(*piece) || Passed(piece.Get())) {
            continue;
        }
        const float distance = FlatDistance(at, piece->GetTransform().Position());
        if (distance < nearest) {
            nearest = distance;
            chunk = piece.Get();
        }
    }
    if (chunk != nullptr && cargo->CanCollectAnotherPiece()) {
        target = chunk->GetTransform().Position();
        Chase(chunk, kChunkPatienceFrames);
        return Goal::Chunk;
    }
    const game::StructureColliderCube* cube = nullptr;
    if (auto* pointedStructure = dynamic_cast<game::StructureTutorialTarget*>(pointed)) {
        const game::DestructableStructureController* structure = pointedStructure->Structure();
        if (structure != nullptr && !structure->IsBuildingDestroyed &&
            structure->StructureLevel <= player->PowerLevel()) {
            cube = AimOf(*structure, at, passed_);
        }
    }
    nearest = std::numeric_limits<float>::max();
    for (game::DestructableStructureController* structure :
         engine::Engine::Current()->FindObjectsOfType<game::DestructableStructureController>()) {
        if (cube != nullptr) {
            break;
        }
        if (structure->IsBuildingDestroyed || structure->StructureLevel > player->PowerLevel()) {
            continue;
        }
        const game::StructureColliderCube* candidate = AimOf(*structure, at, passed_);
        const float distance =
            candidate != nullptr ? FlatDistance(at, candidate->GetTransform().Position()) : nearest;
        if (distance < nearest) {
            nearest = distance;
            cube = candidate;
        }
    }
    if (cube != nullptr) {
        target = cube->GetTransform().Position();
        Chase(cube, kCubePatienceFrames);
        return Goal::Structure;
    }
    // Nothing left but what was given up on: try it all again.
    passed_.clear();
    if (cargo->CurrentNumberPieces() > 0 && grinder != nullptr) {
        target = dropoff;
        return Goal::Grinder;
    }
    return Goal::Idle;
}

bool Autoplay::Passed(const void* object) const {
    return std::find(passed_.begin(), passed_.end(), object) != passed_.end();
}

void Autoplay::Chase(const void* object, int patienceFrames) {
    auto chased = std::find_if(chased_.begin(), chased_.end(),
                               [object](const auto& entry) { return entry.first == object; });
    if (chased == chased_.end()) {
        chased_.emplace_back(object, 0);
    } else if (++chased->second > patienceFrames) {
        passed_.push_back(object);
        chased_.erase(chased);
    }
}

void Autoplay::BeforeFrame(bool worldActive) {
    ++frame_;
    finger_.BeginFrame();
    if (!worldActive || !world_ || finished_ || won_ || finger_.Tapping()) {
        return;
    }
    if (world_->CurrentGameState == game::GameManager::GameState::PreGame) {
        // The first touch of the level starts play; the finger then steers.
        finger_.TapMiddle();
        return;
    }
    if (AutoplayFinger::PromptShown()) {
        // A bottom prompt holds the vehicle: one tap shows the whole text, the next closes it.
        finger_.TapMiddle();
        return;
    }
    engine::Vector3 target;
    const Goal goal = Choose(target);
    if (goal != goal_) {
        engine::Log::Info(std::string("autoplay: heading for the ") + GoalName(static_cast<int>(goal)));
        if (goal == Goal::Structure) {
            lastCubeFrame_ = frame_;
        }
        if (goal == Goal::Unload) {
            unloadFrame_ = frame_;
            ++level_.dumps;
            engine::Log::Info("autoplay: dump");
        }
        goal_ = goal;
    }
    game::PlayerController* player = game::PlayerController::Instance();
    if (goal == Goal::Screen) {
        // One press, then the screen gets time to answer (a closing screen still shows its buttons).
        engine::Button* button = frame_ >= nextPressFrame_ ? ButtonToPress() : nullptr;
        if (button != nullptr) {
            engine::Log::Info("autoplay: press '" + button->GetGameObject().Name() + "'");
            if (auto* offer = button->GetComponent<game::UIPowerupButton>()) {
                offerTaken_ = offer->powerup;
                offerVideo_ = offer->adButton;
                nextOfferFrame_ = frame_ + kOfferPauseFrames;
            }
            if (button->GetGameObject().Name() == "ExitButton") {
                // Out of the garage: the station is not driven to again for a while.
                padLeftFrame_ = frame_;
            }
            finger_.Press(*button);
            nextPressFrame_ = frame_ + AutoplayFinger::kPressPauseFrames;
        } else {
            finger_.Lift();
        }
        return;
    }
    if (goal == Goal::Unload || goal == Goal::Idle || player == nullptr) {
        finger_.Lift();
        return;
    }
    const engine::Vector3 at = player->GetTransform().Position();
    // A cube breaks when rammed at full speed; pushing only wears it down. Held against a structure,
    // the vehicle backs away and charges again.
    const game::PlayerVehicleMovementController* movement = game::PlayerController::CurrentMovement();
    const bool pushing = goal == Goal::Structure && movement != nullptr && finger_.Down() &&
                         !escape_.Escaping(frame_) && FlatDistance(at, target) < kRamReach &&
                         movement->ActualWorldMovementSpeed < kPushingShare * movement->MovementSpeed;
    pushingFrames_ = pushing ? pushingFrames_ + 1 : 0;
    if (pushingFrames_ > kPushFrames) {
        pushingFrames_ = 0;
        escape_.Start(frame_, at - target, kBackOffFrames);
    }
    const bool ramming = goal == Goal::Structure && FlatDistance(at, target) < kRamReach &&
                         frame_ - lastCubeFrame_ < kRamPatienceFrames;
    escape_.Check(frame_, at, target, finger_.Down() && !ramming);
    // Moving but getting no nearer (sliding along what is in the way) is stuck too: it goes round sideways.
    const float distance = FlatDistance(at, target);
    if (goal != progressGoal_ || distance < progressDistance_ - kProgressDistance ||
        escape_.Escaping(frame_)) {
        progressGoal_ = goal;
        progressDistance_ = distance;
        progressFrame_ = frame_;
    } else if (finger_.Down() && !ramming && frame_ - progressFrame_ > kProgressFrames) {
        const engine::Vector3 toward = target - at;
        progressSide_ = -progressSide_;
        escape_.Start(frame_, engine::Vector3(-toward.z, 0.0f, toward.x) * progressSide_ - toward * 0.5f,
                      AutoplayEscape::kEscapeFrames);
    }
    // Structures are rammed and chunks swept up at full speed; a pad or a pickup is stopped at. A grinder is
    // driven into at full speed: slowed down beside it, the vehicle could circle just outside its reach.
    const bool stopAt = goal == Goal::Cash || goal == Goal::Wrench || goal == Goal::UpgradePad;
    const float share = stopAt && !escape_.Escaping(frame_)
                            ? std::clamp(distance / kApproachDistance, kApproachLeastShare, 1.0f)
                            : 1.0f;
    finger_.Steer(escape_.Heading(frame_, target - at), share);
}

void Autoplay::AfterFrame(double frameSeconds) {
    game::GameManager* manager = game::GameManager::Instance();
    if (manager != nullptr && manager != world_.Get() && !finished_) {
        Attach(*manager);
    }
    if (!world_ || finished_) {
        return;
    }
    if (world_->CurrentGameState == game::GameManager::GameState::InGame) {
        level_.frameSecondsTotal += frameSeconds;
        ++level_.framesTimed;
        if (frameSeconds > level_.worstFrameSeconds) {
            level_.worstFrameSeconds = frameSeconds;
            level_.worstFrame = frame_;
            const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
            level_.worstFrameBodies = physics != nullptr ? physics->AwakeDynamicBodyCount() : 0;
        }
    }
    if (offerVideo_ && offerVideo_->IsWaitingForVideo()) {
        offerVideoUp_ = true;
    } else if (offerTaken_ && !offerVideoUp_ && !rewardAwaited_ && frame_ >= nextOfferFrame_) {
        // The offer left before its video started: nothing was watched for it.
        offerTaken_ = nullptr;
    }
    if (rewardAwaited_ && offerTaken_ && offerTaken_->Active) {
        ++level_.rewardedCredited;
        engine::Log::Info("autoplay: rewarded view credited: '" + offerTaken_->DisplayID + "' in force");
        rewardAwaited_ = false;
        offerTaken_ = nullptr;
    }
    float ground = 0.0f;
    for (const game::GrinderDropoff* grinder :
         engine::Engine::Current()->FindObjectsOfType<game::GrinderDropoff>()) {
        ground += InWorld(*grinder) ? grinder->ValueCredited() : 0.0f;
    }
    level_.grinderCredited = std::max(level_.grinderCredited, ground);
    // A cash drone's crate, paid by a rewarded video, throws its value in notes: counted apart.
    for (const game::BigMoneyCashDroneController* drone :
         engine::Engine::Current()->FindObjectsOfType<game::BigMoneyCashDroneController>()) {
        // Its value is known once the crate it dropped for the video has landed.
        if (drone->IsBought() && drone->Value() > 0.0f &&
            std::find(dronesPaid_.begin(), dronesPaid_.end(), drone) == dronesPaid_.end()) {
            dronesPaid_.push_back(drone);
            level_.droneCredited += drone->Value();
        }
    }
    // Rewards and bonuses reach the cash too, through the currency bar; they are counted apart.
    if (game::UICanvasManager* screens = game::UICanvasManager::Instance()) {
        if (const game::CurrencyCanvas* bar = screens->GetCurrencyCanvas(); bar != nullptr && InWorld(*bar)) {
            level_.barCredited = std::max(level_.barCredited, bar->PaidDown());
        }
    }
    if (game::ScriptableCurrency* cash = Cash()) {
        const float change = cash->Value() - lastCash_;
        if (change > kCashEpsilon) {
            level_.cashCredited += change;
            engine::Log::Format(engine::LogLevel::Info, "autoplay: cash credited {:.0f} (now {:.0f})", change,
                                cash->Value());
        }
        lastCash_ = cash->Value();
    }
    // After the win the day's tasks go with their scene; none of them is done by that.
    game::TaskManager* tasks = won_ ? nullptr : game::TaskManager::Instance();
    if (tasks != nullptr) {
        std::vector<game::GameplayTask*> open = tasks->RequiredTasks();
        open.insert(open.end(), tasks->OptionalTasks().begin(), tasks->OptionalTasks().end());
        for (game::GameplayTask* task : openTasks_) {
            if (std::find(open.begin(), open.end(), task) == open.end()) {
                ++level_.tasksDone;
                engine::Log::Info("autoplay: task done");
            }
        }
        openTasks_ = open;
    }
}

std::string Autoplay::FrameTimes() const {
    const double mean = level_.framesTimed > 0 ? level_.frameSecondsTotal / level_.framesTimed : 0.0;
    return fmt::format(
        "autoplay: level {}: {} frames in play, mean {:.2f} ms, worst {:.2f} ms at frame {} with {} "
        "awake bodies",
        levelNumber_, level_.framesTimed, mean * 1000.0, level_.worstFrameSeconds * 1000.0, level_.worstFrame,
        level_.worstFrameBodies);
}

bool Autoplay::LevelCashMatches() const {
    return std::abs(level_.cashCredited - level_.barCredited - level_.droneCredited -
                    level_.grinderCredited) <= kCashTolerance;
}

bool Autoplay::LevelRewardsCredited() const {
    return level_.rewardedCredited == level_.offersPaid;
}

bool Autoplay::RewardsCredited() const {
    return earlierRewardsCredited_ && LevelRewardsCredited();
}

bool Autoplay::CashMatches() const {
    return earlierCashMatched_ && LevelCashMatches();
}

std::string Autoplay::Totals() const {
    const bool matches = LevelCashMatches();
    return fmt::format(
        "autoplay: level {} totals: {} structures broken, {} times full, {} dumps, {} tasks done, {} "
        "interstitials shown, {} rewarded views paid ({} of the offers taken, {} of them credited), cash "
        "credited {:.2f} ({:.2f} of it rewards through the currency bar, {:.2f} the cash drone's crates), "
        "the "
        "grinder credited {:.2f} ({}), {}",
        levelNumber_, level_.structuresBroken, level_.pilesFull, level_.dumps, level_.tasksDone,
        level_.interstitials, level_.rewardedPaid, level_.offersPaid, level_.rewardedCredited,
        level_.cashCredited, level_.barCredited, level_.droneCredited, level_.grinderCredited,
        matches ? "matches" : "differs", won_ ? "won" : "not won");
}

} // namespace app
