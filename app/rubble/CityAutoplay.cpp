#include "app/rubble/CityAutoplay.h"

#include "app/rubble/AutoplayEscape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/culture/DateTime.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/construction/CleanableGroundPiece.h"
#include "game/construction/ConstructionAnimationZone.h"
#include "game/construction/ConstructionKeys.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/construction/ConstructionWorldTutorialController.h"
#include "game/construction/FlyingNavigationController.h"
#include "game/construction/ScriptableBlueprint.h"
#include "game/construction/ScriptableLockCondition.h"
#include "game/construction/TileSectionActivationIndicator.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/IndividualTimer.h"
#include "game/control/PlayerTutorialController.h"
#include "game/control/WorldMetaController.h"
#include "game/gameplay/GameplayArrow.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/gameplay/WorldGroundPlayerTrigger.h"
#include "game/ui/SelectTaskCanvas.h"
#include "game/ui/SelectableTask.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UpgradeVehicleCanvas.h"
#include "game/ui/WorldTaskCanvas.h"
#include "game/ui/canvas/BankCanvas.h"
#include "game/ui/canvas/BuildingBlueprintButton.h"
#include "game/ui/canvas/BuildingPostConstructionCanvas.h"
#include "game/ui/canvas/BuildingUpgradeButton.h"
#include "game/ui/canvas/ConstructionActiveCanvas.h"
#include "game/ui/canvas/GoldprintActivationCanvas.h"
#include "game/ui/canvas/SelectBlueprintConstructionCanvas.h"
#include "game/ui/canvas/SimpleZoneEntranceCanvas.h"
#include "game/ui/canvas/ZoneLockedCanvas.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/WorldUpgradeTrigger.h"

namespace app {

namespace {

using game::ConstructionTileGroupManager;
using game::ConstructionTileLocation;
using TileStatus = ConstructionTileLocation::TileStatus;
using ZoneState = ConstructionTileGroupManager::TileGroupState;

// The blueprints the visit builds with: the house it builds and the bank it collects at.
constexpr const char* kHouse = "BP_House";
constexpr const char* kBank = "BP_Bank";
// "2026-03-02T10:00:00": the round-trip form of a date cut after its seconds.
constexpr std::size_t kSecondsLength = 19;
// A prompt is closed by a tap away from every button.
constexpr float kPromptTapX = 10.0f;
constexpr float kPromptTapY = 10.0f;
// Each frame of a wait moves the wall clock this far: a 2-minute build passes in 12 frames and an hour of
// rent in 6 s of game time, while the timers' once-a-second checks still see every step.
constexpr double kSkipSecondsPerFrame = 10.0;
// The rent collected is the first that reaches this much cash: a quarter of an hour of the house's rent.
constexpr float kRentWanted = 5000.0f;
// A tile further away than this is in another zone: the map takes the vehicle there.
constexpr float kDriveReach = 30.0f;
// Roughly the radius the truck turns on at full lock: a piece inside that circle is left behind by
// driving straight on first.
constexpr float kTurnRadius = 2.0f;
// A pin is tapped once it is this share of the screen inside its edges, clear of the screens' bars.
constexpr float kPinMargin = 0.2f;
// A stroke that pans the map moves the finger this share of the screen's width each frame, and lifts it
// after this share, inside the map's central drag area.
constexpr float kPanStepShare = 0.05f;
constexpr float kPanStrokeShare = 0.25f;
// When no piece has been taken for this long, the one chased lies where the truck does not get to from
// here (against a wall, inside its turning circle): it is passed over until nothing else is left.
constexpr int kPiecePatienceFrames = 240;
// The truck cleans at half its speed: it turns tighter and takes what it drives over.
constexpr float kCleaningTilt = 0.5f;
// Currency changes below this are rounding; prices and payouts agree within this much.
constexpr float kCurrencyEpsilon = 0.001f;
constexpr float kCurrencyTolerance = 1.0f;

template <typename T>
T* OpenScreen() {
    game::UICanvasManager* screens = game::UICanvasManager::Instance();
    T* screen = screens != nullptr ? screens->GetCanvasOfType<T>() : nullptr;
    return screen != nullptr && screen->GetGameObject().ActiveInHierarchy() ? screen : nullptr;
}

game::ScriptableCurrency* Currency(engine::Ref<game::ScriptableCurrency> game::CurrencyManager::*which) {
    game::CurrencyManager* currencies = game::CurrencyManager::Instance();
    return currencies != nullptr ? (currencies->*which).Get() : nullptr;
}

bool Built(const ConstructionTileLocation& tile, const char* blueprint) {
    return tile.Blueprint() != nullptr && tile.Blueprint()->BuildingID == blueprint;
}

// A date to the second.
std::string Seconds(const engine::DateTime& date) {
    return date.ToUtcRoundTripString().substr(0, kSecondsLength);
}

// The tile the vehicle's guidance arrow points at, or null.
ConstructionTileLocation* ArrowTile() {
    game::PlayerTutorialController* tutorial = game::PlayerController::CurrentTutorial();
    game::GameplayArrow* arrow = tutorial != nullptr ? tutorial->Arrow() : nullptr;
    return arrow != nullptr && arrow->GetGameObject().ActiveSelf()
               ? dynamic_cast<ConstructionTileLocation*>(arrow->Target())
               : nullptr;
}

game::ConstructionWorldTutorialController* Tutorial() {
    return engine::Engine::Current()->FindObjectOfType<game::ConstructionWorldTutorialController>();
}

// The zone the map should take the vehicle to next: the one being cleaned, else one that can be unlocked
// while the tutorial asks for it, else none.
ConstructionTileGroupManager* ZoneWanted() {
    if (ConstructionTileGroupManager* cleaning = ConstructionTileGroupManager::CurrentCleanUpTile()) {
        return cleaning;
    }
    game::ConstructionWorldManager* world = game::ConstructionWorldManager::Instance();
    if (world == nullptr || !game::ConstructionWorldTutorialController::TutorialActive) {
        return nullptr;
    }
    for (const engine::Ref<ConstructionTileGroupManager>& zone : world->AllTiles) {
        game::ScriptableLockCondition* condition = zone ? zone->LockCondition() : nullptr;
        if (condition != nullptr && !condition->IsUnlocked() && condition->IsUnlockable()) {
            return zone.Get();
        }
    }
    return nullptr;
}

// Trash of the zone still lying on it.
std::vector<game::CleanableGroundPiece*> Lying(const ConstructionTileGroupManager& zone) {
    std::vector<game::CleanableGroundPiece*> lying;
    for (auto* piece : engine::Engine::Current()->FindObjectsOfType<game::CleanableGroundPiece>()) {
        if (piece->GetTransform().Parent() == &zone.GetTransform() &&
            piece->GetComponent<engine::Collider>() != nullptr) {
            lying.push_back(piece);
        }
    }
    return lying;
}

} // namespace

CityAutoplay::CityAutoplay() {
    // The wall clock runs with the frames (so the run goes the same on a fast machine and a slow one) and
    // jumps ahead by what the waits skip.
    const engine::DateTime start = engine::DateTime::Now();
    engine::DateTime::SetNowFunction([this, start] { return start.AddSeconds(clockSeconds_.load()); });
}

CityAutoplay::~CityAutoplay() {
    engine::DateTime::SetNowFunction({});
}

void CityAutoplay::FastForward() {
    clockSeconds_.store(clockSeconds_.load() + kSkipSecondsPerFrame);
}

void CityAutoplay::PressOnce(engine::Button& button) {
    engine::Log::Info("autoplay: press '" + button.GetGameObject().Name() + "'");
    finger_.Press(button);
    nextPressFrame_ = finger_.Frame() + AutoplayFinger::kPressPauseFrames;
}

void CityAutoplay::BeforeFrame(bool worldActive) {
    finger_.BeginFrame();
    if (!worldActive || !world_ || finished_ || finger_.Tapping() || finger_.Frame() < nextPressFrame_) {
        return;
    }
    if (world_->CurrentGameState == game::GameManager::GameState::PreGame) {
        // The first touch of the level starts play.
        finger_.TapMiddle();
        return;
    }
    if (world_->IsConstructionZone) {
        CityStep();
    } else {
        DemolitionStep();
    }
}

void CityAutoplay::DemolitionStep() {
    if (AutoplayFinger::PromptShown()) {
        finger_.TapMiddle();
        return;
    }
    // The way in: the day panel's blueprint button once the city's tutorial has run, else the garage's.
    const game::WorldTaskCanvas* panel = OpenScreen<game::WorldTaskCanvas>();
    const game::UpgradeVehicleCanvas* garage = OpenScreen<game::UpgradeVehicleCanvas>();
    for (const engine::Component* under :
         {static_cast<const engine::Component*>(panel), static_cast<const engine::Component*>(garage)}) {
        if (engine::Button* way = under != nullptr
                                      ? AutoplayFinger::ShownButton("BlueprintButton", &under->GetTransform())
                                      : nullptr) {
            PressOnce(*way);
            return;
        }
    }
    // The bonus-task choice holds the vehicle: the free task.
    if (game::SelectTaskCanvas* choice = OpenScreen<game::SelectTaskCanvas>();
        choice != nullptr && choice->freeTask) {
        if (engine::Button* take = AutoplayFinger::ShownButton("Choose", &choice->freeTask->GetTransform())) {
            PressOnce(*take);
            return;
        }
    }
    game::PlayerController* player = game::PlayerController::Instance();
    game::WorldUpgradeTrigger* station =
        engine::Engine::Current()->FindObjectOfType<game::WorldUpgradeTrigger>();
    if (player == nullptr || station == nullptr || station->TargtetTransform() == nullptr) {
        finger_.Lift();
        return;
    }
    finger_.Steer(station->TargtetTransform()->Position() - player->GetTransform().Position());
}

bool CityAutoplay::AnswerScreens() {
    const bool tutorial = game::ConstructionWorldTutorialController::TutorialActive;
    if (game::ZoneLockedCanvas* locked = OpenScreen<game::ZoneLockedCanvas>()) {
        if (engine::Button* unlock = AutoplayFinger::ShownButton("Unlock", &locked->GetTransform())) {
            PressOnce(*unlock);
            return true;
        }
    }
    if (auto* entrance = OpenScreen<game::SimpleZoneEntranceCanvas>()) {
        if (engine::Button* go = AutoplayFinger::ShownButton("Go", &entrance->GetTransform())) {
            PressOnce(*go);
            return true;
        }
    }
    game::ConstructionWorldManager* world = game::ConstructionWorldManager::Instance();
    ConstructionTileLocation* selected = world != nullptr ? world->CurrentSelectedTileLocation() : nullptr;
    // Only the tile driven to is built on; one passed on the way is left through its screen's exit.
    const bool wanted = selected != nullptr && selected == target_.Get();
    engine::Button* press = nullptr;
    if (auto* gold = OpenScreen<game::GoldprintActivationCanvas>()) {
        press = wanted ? AutoplayFinger::ShownButton("Build Button", &gold->GetTransform()) : nullptr;
        press = press != nullptr ? press : AutoplayFinger::ShownButton("Exit", &gold->GetTransform());
    } else if (auto* choice = OpenScreen<game::SelectBlueprintConstructionCanvas>()) {
        for (auto* card : choice->GetGameObject().GetComponentsInChildren<game::BuildingBlueprintButton>()) {
            if (wanted && card->Blueprint && card->Blueprint->BuildingID == kHouse) {
                if (card->ThisBlueprintState() == game::BuildingBlueprintButton::BlueprintState::Cooldown) {
                    // The last house's cooldown: the player comes back later.
                    FastForward();
                    return true;
                }
                if (card->IsPurchaseable()) {
                    press = AutoplayFinger::ShownButton("Build", &card->GetTransform());
                    gemsPriced_ +=
                        press != nullptr ? static_cast<float>(card->Blueprint->NewBlueprintCost) : 0.0f;
                }
            }
        }
        press = press != nullptr ? press : AutoplayFinger::ShownButton("Exit", &choice->GetTransform());
    } else if (auto* progress = OpenScreen<game::ConstructionActiveCanvas>()) {
        if (!tutorial && wanted) {
            // The build timer runs out on its own.
            FastForward();
            return true;
        }
        if (wanted && finishedNow_.Get() == selected) {
            // Paid: the tile completes at its timer's next check.
            finger_.Lift();
            return true;
        }
        game::ConstructionAnimationZone* site =
            selected != nullptr ? selected->CurrentConstructionZone() : nullptr;
        press = wanted && site != nullptr
                    ? AutoplayFinger::ShownButton("Finish Button", &progress->GetTransform())
                    : nullptr;
        if (press != nullptr) {
            gemsPriced_ += site->GetCurrentCostForFinishNow();
            finishedNow_ = selected;
        }
        press = press != nullptr ? press : AutoplayFinger::ShownButton("Exit", &progress->GetTransform());
    } else if (auto* building = OpenScreen<game::BuildingPostConstructionCanvas>()) {
        // An upgrade adds to the rent: it sells once the renters have moved in.
        const bool rented = selected != nullptr && selected->RentingTimer() != nullptr;
        for (const auto& upgrade : building->allBuildingUpgradeButtons) {
            engine::Button* buy = tutorial && rented && upgrade
                                      ? AutoplayFinger::ShownButton("Buy", &upgrade->GetTransform())
                                      : nullptr;
            if (buy != nullptr && press == nullptr) {
                press = buy;
                gemsPriced_ += upgrade->displayCost ? std::stof("0" + upgrade->displayCost->GetText()) : 0.0f;
            }
        }
        if (press == nullptr && !tutorial && selected == houseTile_.Get() && goal_ == Goal::Rent) {
            // The renters move in and their rent gathers in the bank.
            FastForward();
            return true;
        }
        press = press != nullptr ? press : AutoplayFinger::ShownButton("Exit", &building->GetTransform());
    } else if (auto* bank = OpenScreen<game::BankCanvas>()) {
        game::WorldMetaController* timers = game::WorldMetaController::Instance();
        const float waiting = timers != nullptr ? timers->GetTotalPayoutWaiting() : 0.0f;
        if (goal_ == Goal::Bank && !rentCollected_ && waiting > 0.0f) {
            press = AutoplayFinger::ShownButton("Collect", &bank->GetTransform());
            if (press != nullptr) {
                rentWaiting_ = waiting;
                rentCollected_ = true;
                engine::Log::Format(engine::LogLevel::Info, "autoplay: the bank holds {:.0f} of rent",
                                    waiting);
            }
        }
        press = press != nullptr ? press : AutoplayFinger::ShownButton("Exit", &bank->GetTransform());
    } else {
        return false;
    }
    if (press != nullptr) {
        PressOnce(*press);
    } else {
        finger_.Lift();
    }
    return true;
}

void CityAutoplay::CityStep() {
    if (AutoplayFinger::PromptShown()) {
        // A prompt holds the vehicle: one tap shows the whole text, the next closes it.
        finger_.Tap(kPromptTapX, kPromptTapY);
        return;
    }
    if (AnswerScreens()) {
        return;
    }
    game::FlyingNavigationController* map = game::FlyingNavigationController::Instance();
    if (map != nullptr && map->Active) {
        MapStep();
        return;
    }
    DriveStep();
}

void CityAutoplay::MapStep() {
    game::FlyingNavigationController* map = game::FlyingNavigationController::Instance();
    ConstructionTileGroupManager* zone = ZoneWanted();
    game::ConstructionWorldManager* world = game::ConstructionWorldManager::Instance();
    if (zone == nullptr && world != nullptr) {
        // The zone of the tile the visit drives to next, else the first open one.
        ConstructionTileLocation* tile = Destination();
        zone = tile != nullptr ? tile->ThisGroupManager.Get() : nullptr;
        for (const engine::Ref<ConstructionTileGroupManager>& open : world->AllTiles) {
            if (zone == nullptr && open && open->CurrentState() == ZoneState::CleanedConstruction) {
                zone = open.Get();
            }
        }
    }
    engine::Camera* camera = engine::Camera::Main();
    if (zone == nullptr || zone->Pin() == nullptr || camera == nullptr) {
        finger_.Lift();
        return;
    }
    const engine::Vector3 pin = zone->Pin()->GetTransform().Position();
    const engine::Vector3 at = camera->WorldToScreenPoint(pin);
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (at.z <= 0.0f || at.x < kPinMargin * width || at.y < kPinMargin * height ||
        at.x > (1.0f - kPinMargin) * width || at.y > (1.0f - kPinMargin) * height) {
        // Off screen: a drag pans the map toward it (the map moves against the finger).
        if (map != nullptr && map->playerVehicleObject) {
            const engine::Vector3 focus = map->playerVehicleObject->GetTransform().Position();
            // The map pans while the finger moves: strokes from the middle toward the screen's edge.
            engine::Vector3 stroke(focus.x - pin.x, focus.z - pin.z, 0.0f);
            stroke = stroke.Normalized();
            panStroke_ = finger_.Down() ? panStroke_ + kPanStepShare * width : 0.0f;
            if (panStroke_ > kPanStrokeShare * width) {
                finger_.Lift();
            } else {
                finger_.DragTo(width / 2.0f + stroke.x * panStroke_, height / 2.0f + stroke.y * panStroke_);
            }
            pannedFrame_ = finger_.Frame();
        }
        return;
    }
    finger_.Lift();
    if (finger_.Frame() < pannedFrame_ + AutoplayFinger::kPressPauseFrames) {
        return;
    }
    engine::Log::Info("autoplay: tap the pin of zone " + std::to_string(zone->TileGroupIndex));
    finger_.Tap(at.x, at.y);
    nextPressFrame_ = finger_.Frame() + AutoplayFinger::kPressPauseFrames;
}

void CityAutoplay::DriveStep() {
    const bool tutorial = game::ConstructionWorldTutorialController::TutorialActive;
    if (ConstructionTileGroupManager* zone = ConstructionTileGroupManager::CurrentCleanUpTile()) {
        Clean(*zone);
        return;
    }
    if (tutorial) {
        if (ConstructionTileLocation* tile = ArrowTile()) {
            DriveTo(*tile);
            return;
        }
        if (ZoneWanted() != nullptr) {
            // A zone to unlock: out to the map.
            if (engine::Button* button = AutoplayFinger::ShownButton("MapFlyButton", nullptr)) {
                PressOnce(*button);
                return;
            }
        }
        finger_.Lift();
        return;
    }
    if (ConstructionTileLocation* tile = Destination()) {
        DriveTo(*tile);
        return;
    }
    if (goal_ == Goal::Leave) {
        game::UICanvasManager* screens = game::UICanvasManager::Instance();
        auto* panel = screens != nullptr ? screens->GetCanvasOfType<game::WorldTaskCanvas>() : nullptr;
        finger_.Lift();
        if (engine::Button* exit = panel != nullptr
                                       ? AutoplayFinger::ShownButton("ExitButton", &panel->GetTransform())
                                       : nullptr) {
            if (housesReported_ < 0) {
                housesReported_ = ReportHouses();
            }
            PressOnce(*exit);
        }
    }
}

void CityAutoplay::DriveTo(ConstructionTileLocation& tile) {
    game::PlayerController* player = game::PlayerController::Instance();
    game::ConstructionWorldManager* world = game::ConstructionWorldManager::Instance();
    if (player == nullptr || world == nullptr) {
        return;
    }
    target_ = &tile;
    if (world->CurrentSelectedTileLocation() == &tile) {
        finger_.Lift(); // on it: its screen opens when the vehicle has stopped
        return;
    }
    const engine::Vector3 at = player->GetTransform().Position();
    const engine::Vector3 target = tile.GetTransform().Position();
    if (FlatDistance(at, target) > kDriveReach) {
        if (engine::Button* button = AutoplayFinger::ShownButton("MapFlyButton", nullptr)) {
            PressOnce(*button);
            return;
        }
    }
    SteerAt(target);
}

void CityAutoplay::SteerAt(engine::Vector3 target, float tilt) {
    const engine::Transform& body = game::PlayerController::Instance()->GetTransform();
    const engine::Vector3 at = body.Position();
    const int frame = finger_.Frame();
    escape_.Check(frame, at, target, finger_.Down());
    // A point inside the turning circle cannot be reached by turning: straight on until it is out of it.
    const float fromCentre = std::min(engine::Vector3::Distance(target, at + body.Right() * kTurnRadius),
                                      engine::Vector3::Distance(target, at - body.Right() * kTurnRadius));
    const engine::Vector3 heading = fromCentre < kTurnRadius ? body.Forward() : target - at;
    finger_.Steer(escape_.Heading(frame, heading), tilt);
}

void CityAutoplay::Clean(ConstructionTileGroupManager& zone) {
    game::PlayerController* player = game::PlayerController::Instance();
    const std::vector<game::CleanableGroundPiece*> lying = Lying(zone);
    if (player == nullptr || lying.empty()) {
        finger_.Lift();
        return;
    }
    if (cleaning_.Get() != &zone) {
        cleaning_ = &zone;
        engine::Log::Info("autoplay: cleaning zone " + std::to_string(zone.TileGroupIndex) + ", " +
                          std::to_string(lying.size()) + " pieces of trash");
    }
    const engine::Vector3 at = player->GetTransform().Position();
    const game::CleanableGroundPiece* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const game::CleanableGroundPiece* piece : lying) {
        const float distance = FlatDistance(at, piece->GetTransform().Position());
        if (distance < best && std::find(passed_.begin(), passed_.end(), piece) == passed_.end()) {
            best = distance;
            nearest = piece;
        }
    }
    if (nearest == nullptr) {
        // Only pieces given up on are left: try them all again.
        passed_.clear();
        return;
    }
    // Circling round a piece or pushing against a wall, the truck takes nothing for a while.
    if (lying.size() != lyingCount_) {
        lyingCount_ = lying.size();
        lastTakenFrame_ = finger_.Frame();
    } else if (finger_.Frame() - lastTakenFrame_ > kPiecePatienceFrames) {
        passed_.push_back(nearest);
        lastTakenFrame_ = finger_.Frame();
    }
    SteerAt(nearest->GetTransform().Position(), kCleaningTilt);
}

game::ConstructionTileLocation* CityAutoplay::Destination() const {
    if (game::ConstructionWorldTutorialController::TutorialActive) {
        return ArrowTile();
    }
    if (goal_ == Goal::House || goal_ == Goal::Build || goal_ == Goal::Rent) {
        return houseTile_.Get();
    }
    game::ConstructionWorldManager* world = game::ConstructionWorldManager::Instance();
    if (goal_ == Goal::Bank && world != nullptr) {
        for (const engine::Ref<ConstructionTileLocation>& tile : world->AllTileLocations) {
            if (tile && Built(*tile, kBank)) {
                return tile.Get();
            }
        }
    }
    return nullptr;
}

game::ConstructionTileLocation* CityAutoplay::PickHouseTile() const {
    game::ConstructionWorldManager* world = game::ConstructionWorldManager::Instance();
    game::PlayerController* player = game::PlayerController::Instance();
    if (world == nullptr || player == nullptr) {
        return nullptr;
    }
    ConstructionTileLocation* pick = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const engine::Ref<ConstructionTileLocation>& tile : world->AllTileLocations) {
        if (!tile || tile->CurrentTileStatus() != TileStatus::PreBuild ||
            tile->ThisBlueprintType != game::ScriptableBlueprint::BlueprintType::Residential ||
            !tile->ThisGroupManager ||
            tile->ThisGroupManager->CurrentState() != ZoneState::CleanedConstruction ||
            !tile->groundPlayerTrigger || !tile->groundPlayerTrigger->CanBeActivated) {
            continue;
        }
        const float distance =
            FlatDistance(player->GetTransform().Position(), tile->GetTransform().Position());
        if (distance < best) {
            best = distance;
            pick = tile.Get();
        }
    }
    return pick;
}

int CityAutoplay::ReportHouses() const {
    game::ConstructionWorldManager* world = game::ConstructionWorldManager::Instance();
    if (world == nullptr) {
        return 0;
    }
    int houses = 0;
    for (const engine::Ref<ConstructionTileLocation>& tile : world->AllTileLocations) {
        if (!tile || !Built(*tile, kHouse) || tile->CurrentTileStatus() != TileStatus::Completed) {
            continue;
        }
        ++houses;
        const game::IndividualTimer* rent = tile->RentingTimer();
        if (rent == nullptr) {
            engine::Log::Info(
                fmt::format("autoplay: city: tile {} holds a house without a rent timer", tile->TileIndex));
            continue;
        }
        // To the second, as the store keeps dates; a timer that has run out keeps no end.
        engine::Log::Info(fmt::format(
            "autoplay: city: tile {} holds a house, its rent timer {}, rent counted from {}", tile->TileIndex,
            rent->IsTimerRunning ? "runs to " + Seconds(rent->LastDateTime) : "has run out",
            Seconds(rent->LastPayoutTime)));
    }
    return houses;
}

void CityAutoplay::WatchCurrencies() {
    if (game::ScriptableCurrency* gems = Currency(&game::CurrencyManager::Gems)) {
        const float change = lastGems_ < 0.0f ? 0.0f : gems->Value() - lastGems_;
        if (change > kCurrencyEpsilon) {
            gemsEarned_ += change;
            engine::Log::Format(engine::LogLevel::Info, "autoplay: gems earned {:.0f} (now {:.0f})", change,
                                gems->Value());
        } else if (change < -kCurrencyEpsilon) {
            gemsSpent_ -= change;
            engine::Log::Format(engine::LogLevel::Info, "autoplay: gems spent {:.0f} (now {:.0f})", -change,
                                gems->Value());
        }
        lastGems_ = gems->Value();
    }
    if (game::ScriptableCurrency* cash = Currency(&game::CurrencyManager::Cash)) {
        const float change = lastCash_ < 0.0f ? 0.0f : cash->Value() - lastCash_;
        if (change > kCurrencyEpsilon && world_ && world_->IsConstructionZone) {
            cashEarned_ += change;
            engine::Log::Format(engine::LogLevel::Info, "autoplay: cash earned {:.0f} (now {:.0f})", change,
                                cash->Value());
        }
        lastCash_ = cash->Value();
    }
}

void CityAutoplay::AfterFrame() {
    clockSeconds_.store(clockSeconds_.load() + engine::Time::UnscaledDeltaTime());
    game::GameManager* manager = game::GameManager::Instance();
    if (manager != nullptr && manager != world_.Get() && !finished_) {
        world_ = manager;
        finger_.Lift();
        if (manager->IsConstructionZone) {
            visited_ = true;
            // A city whose tutorial has run before is only looked at.
            revisit_ = tutorialDone_
                           ? revisit_
                           : engine::Prefs::GetInt(game::ConstructionKeys::BuildModeTutorial, 0) == 1;
            engine::Log::Info(revisit_ ? "autoplay: city entered, visited before" : "autoplay: city entered");
            goal_ = revisit_ ? Goal::Leave : Goal::Tutorial;
        } else if (visited_) {
            engine::Log::Info("autoplay: back in the demolition game");
            goal_ = Goal::Left;
            finished_ = true;
        }
    }
    if (!world_ || finished_) {
        return;
    }
    WatchCurrencies();
    if (!world_->IsConstructionZone || game::ConstructionWorldManager::Instance() == nullptr) {
        return;
    }
    if (game::ConstructionWorldTutorialController* tutorial = Tutorial();
        tutorial != nullptr && !revisit_ && tutorial->CurrentStep() != lastStep_) {
        lastStep_ = tutorial->CurrentStep();
        if (lastStep_ >= 0) {
            engine::Log::Info("autoplay: tutorial step " + std::to_string(lastStep_));
        }
    }
    if (cleaning_ && !zoneCleaned_ && cleaning_->CurrentProgress() >= 1.0f) {
        zoneCleaned_ = true;
        engine::Log::Format(engine::LogLevel::Info, "autoplay: zone {} cleaned, {:.0f} %",
                            cleaning_->TileGroupIndex, cleaning_->CurrentProgress() * 100.0f);
    }
    if (goal_ == Goal::Tutorial && !game::ConstructionWorldTutorialController::TutorialActive &&
        lastStep_ >= 0) {
        tutorialDone_ = true;
        engine::Log::Info("autoplay: the city's tutorial has run to its end");
        goal_ = Goal::House;
    }
    if (goal_ == Goal::House && !houseTile_) {
        houseTile_ = PickHouseTile();
        if (houseTile_) {
            engine::Log::Info("autoplay: a house goes on tile " + std::to_string(houseTile_->TileIndex));
        }
    }
    if (houseTile_) {
        const int status = static_cast<int>(houseTile_->CurrentTileStatus());
        if (status != houseStatus_) {
            houseStatus_ = status;
            static const char* const kStatus[] = {"empty", "wrecking", "building", "built"};
            engine::Log::Info("autoplay: tile " + std::to_string(houseTile_->TileIndex) + " " +
                              kStatus[status]);
        }
        if (goal_ == Goal::House && houseTile_->CurrentTileStatus() != TileStatus::PreBuild) {
            goal_ = Goal::Build;
        }
        if (goal_ == Goal::Build && houseTile_->CurrentTileStatus() == TileStatus::Completed) {
            goal_ = Goal::Rent;
        }
    }
    game::WorldMetaController* timers = game::WorldMetaController::Instance();
    if (goal_ == Goal::Rent && houseTile_ && houseTile_->RentingTimer() != nullptr) {
        if (!rentSeen_) {
            rentSeen_ = true;
            engine::Log::Info("autoplay: tile " + std::to_string(houseTile_->TileIndex) + " rented");
        }
        if (timers != nullptr && timers->GetTotalPayoutWaiting() >= kRentWanted) {
            goal_ = Goal::Bank;
        } else if (!OpenScreen<game::BuildingPostConstructionCanvas>()) {
            FastForward();
        }
    }
    // The coins fly to the cash counter after the tap: the visit leaves once they have all landed.
    if (goal_ == Goal::Bank && rentCollected_ && !OpenScreen<game::BankCanvas>() &&
        cashEarned_ >= rentWaiting_ - kCurrencyTolerance) {
        engine::Log::Format(engine::LogLevel::Info, "autoplay: rent collected {:.0f}", cashEarned_);
        goal_ = Goal::Leave;
    }
}

bool CityAutoplay::Succeeded() const {
    if (!finished_) {
        return false;
    }
    if (revisit_) {
        return housesReported_ > 0;
    }
    const bool gemsMatch = std::abs(gemsSpent_ - gemsPriced_) <= kCurrencyTolerance;
    const bool cashMatches = std::abs(cashEarned_ - rentWaiting_) <= kCurrencyTolerance;
    return tutorialDone_ && zoneCleaned_ && rentSeen_ && rentCollected_ && housesReported_ > 0 && gemsMatch &&
           cashMatches;
}

std::string CityAutoplay::Totals() const {
    if (revisit_) {
        return fmt::format("autoplay: city totals: visited again, {} houses found built, {}",
                           std::max(housesReported_, 0), finished_ ? "left" : "not left");
    }
    return fmt::format("autoplay: city totals: tutorial {}, zone {}, house {}, gems spent {:.0f} (prices "
                       "tapped {:.0f}, {}), gems "
                       "earned {:.0f}, cash earned {:.0f} (the bank held {:.0f}, {}), {}",
                       tutorialDone_ ? "done" : "not done", zoneCleaned_ ? "cleaned" : "not cleaned",
                       rentCollected_ ? "built, rented and its rent collected"
                       : rentSeen_    ? "rented"
                                      : "not rented",
                       gemsSpent_, gemsPriced_,
                       std::abs(gemsSpent_ - gemsPriced_) <= kCurrencyTolerance ? "matches" : "differs",
                       gemsEarned_, cashEarned_, rentWaiting_,
                       std::abs(cashEarned_ - rentWaiting_) <= kCurrencyTolerance ? "matches" : "differs",
                       finished_ ? "back in the demolition game" : "still in the city");
}

} // namespace app
