#include "app/rubble/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Rect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/control/GameplayTask.h"
#include "game/control/TaskManager.h"
#include "game/gameplay/CashPile.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerInputController.h"
#include "game/vehicle/PlayerResourceController.h"

namespace app {

namespace {

// The finger that plays, and the share of the joystick radius it drags: inside the radius, so the
// joystick's anchor stays where the finger went down.
constexpr int kFinger = 0;
constexpr float kDragShare = 0.9f;
// Loose chunks this close are gathered before the next structure is rammed.
constexpr float kChunkReach = 25.0f;
// Close enough to the grinder for its trigger to take the cargo.
constexpr float kGrinderReach = 2.0f;
// Every second the vehicle is checked for progress; one that moved less than this while steering is
// stuck and backs off sideways for the escape time.
constexpr int kStuckCheckFrames = 60;
constexpr float kStuckDistance = 0.5f;
constexpr int kEscapeFrames = 40;
// A tap holds the finger down for this many frames.
constexpr int kTapFrames = 2;
// Below this a cash change is rounding, not a credit.
constexpr float kCashEpsilon = 0.001f;

const char* GoalName(int goal) {
    static const char* const kNames[] = {"start",  "structure", "chunk", "grinder",
                                         "unload", "next day",  "idle"};
    return kNames[goal];
}

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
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

void Autoplay::Attach(game::GameManager& manager) {
    world_ = &manager;
    goal_ = Goal::Start;
    fingerDown_ = false;
    openTasks_.clear();
    lastCheckFrame_ = frame_;
    engine::Input::ReleaseTouch(kFinger);
    if (won_) {
        finished_ = true;
        engine::Log::Info("autoplay: the next level is active");
        return;
    }
    for (game::DestructableStructureController* structure :
         engine::Engine::Current()->FindObjectsOfType<game::DestructableStructureController>()) {
        structure->OnBuildingDestroyed.Add(&manager, [this](game::DestructableStructureController* broken) {
            ++structuresBroken_;
            engine::Log::Info("autoplay: structure broken '" + broken->GetGameObject().Name() + "'");
        });
    }
    if (game::PlayerController* player = game::PlayerController::Instance()) {
        if (game::PlayerResourceController* cargo = player->GetPlayerResourceController()) {
            cargo->OnFull.Add(&manager, [this] {
                ++pilesFull_;
                engine::Log::Info("autoplay: pile full");
            });
        }
    }
    if (game::ScriptableCurrency* cash = Cash()) {
        lastCash_ = cash->Value();
    }
    manager.OnLevelWin.Add(&manager, [this] {
        won_ = true;
        engine::Log::Info("autoplay: win");
    });
}

void Autoplay::Steer(engine::Vector3 direction) {
    direction.y = 0.0f;
    if (direction.Magnitude() < 1e-4f) {
        Lift();
        return;
    }
    direction = direction.Normalized();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const float reach = width * game::PlayerInputController::kRadiusShare * kDragShare;
    const float x = width / 2.0f + direction.x * reach;
    const float y = height / 2.0f + direction.z * reach;
    if (!fingerDown_) {
        engine::Input::PressTouch(kFinger, width / 2.0f, height / 2.0f);
        fingerDown_ = true;
    }
    engine::Input::MoveTouch(kFinger, x, y);
}

void Autoplay::Lift() {
    if (fingerDown_) {
        engine::Input::ReleaseTouch(kFinger);
        fingerDown_ = false;
    }
}

void Autoplay::Tap(float x, float y) {
    Lift();
    engine::Input::PressTouch(kFinger, x, y);
    tapReleaseFrame_ = frame_ + kTapFrames;
}

bool Autoplay::TapNextDayButton() {
    for (engine::Button* button : engine::Engine::Current()->FindObjectsOfType<engine::Button>()) {
        if (button->GetGameObject().Name() != "NextDayButton" || !button->IsInteractable()) {
            continue;
        }
        const engine::RectTransform* rect = button->GetComponent<engine::RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        const engine::Rect area = rect->ScreenRect();
        Tap(area.x + area.width / 2.0f, area.y + area.height / 2.0f);
        return true;
    }
    return false;
}

Autoplay::Goal Autoplay::Choose(engine::Vector3& target) {
    game::PlayerController* player = game::PlayerController::Instance();
    game::PlayerResourceController* cargo =
        player != nullptr ? player->GetPlayerResourceController() : nullptr;
    if (player == nullptr || cargo == nullptr) {
        return Goal::Idle;
    }
    const engine::Vector3 at = player->GetTransform().Position();
    if (goal_ == Goal::Unload && (cargo->IsPlayerDumping() || cargo->CurrentNumberPieces() > 0)) {
        return Goal::Unload;
    }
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
    if (grinder != nullptr && (cargo->IsFull() || goal_ == Goal::Grinder)) {
        target = grinder->GetTransform().Position();
        return nearest <= kGrinderReach ? Goal::Unload : Goal::Grinder;
    }
    // Notes waiting on a cash pile are fetched before the next load.
    for (game::CashPile* pile : engine::Engine::Current()->FindObjectsOfType<game::CashPile>()) {
        if (!pile->AllCash().empty() && !cargo->IsFull()) {
            target = pile->GetTransform().Position();
            return Goal::Cash;
        }
    }
    nearest = kChunkReach;
    bool found = false;
    for (const engine::Ref<game::FallingBuildingPiece>& piece : world_->AllFallingBuildingPieces) {
        if (!piece || !IsLoose(*piece)) {
            continue;
        }
        const float distance = FlatDistance(at, piece->GetTransform().Position());
        if (distance < nearest) {
            nearest = distance;
            target = piece->GetTransform().Position();
            found = true;
        }
    }
    if (found && cargo->CanCollectAnotherPiece()) {
        return Goal::Chunk;
    }
    nearest = std::numeric_limits<float>::max();
    for (game::DestructableStructureController* structure :
         engine::Engine::Current()->FindObjectsOfType<game::DestructableStructureController>()) {
        if (structure->IsBuildingDestroyed || structure->StructureLevel > player->PowerLevel()) {
            continue;
        }
        const engine::Vector3 centre = structure->BuildingBounds.Size().Magnitude() > 0.0f
                                           ? structure->BuildingBounds.center
                                           : structure->GetTransform().Position();
        const float distance = FlatDistance(at, centre);
        if (distance < nearest) {
            nearest = distance;
            target = centre;
            found = true;
        }
    }
    if (found) {
        return Goal::Structure;
    }
    if (cargo->CurrentNumberPieces() > 0 && grinder != nullptr) {
        target = grinder->GetTransform().Position();
        return Goal::Grinder;
    }
    game::TaskManager* tasks = game::TaskManager::Instance();
    return tasks != nullptr && tasks->IsDayCompleted() ? Goal::NextDay : Goal::Idle;
}

void Autoplay::BeforeFrame(bool worldActive) {
    ++frame_;
    if (frame_ == tapReleaseFrame_) {
        engine::Input::ReleaseTouch(kFinger);
    }
    if (!worldActive || !world_ || finished_ || won_ || frame_ <= tapReleaseFrame_) {
        return;
    }
    if (world_->CurrentGameState == game::GameManager::GameState::PreGame) {
        // The first touch of the level starts play; the finger then steers.
        Tap(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
        return;
    }
    engine::Vector3 target;
    const Goal goal = Choose(target);
    if (goal != goal_) {
        engine::Log::Info(std::string("autoplay: heading for the ") + GoalName(static_cast<int>(goal)));
        if (goal == Goal::Unload) {
            ++dumps_;
            engine::Log::Info("autoplay: dump");
        }
        goal_ = goal;
    }
    game::PlayerController* player = game::PlayerController::Instance();
    if (goal == Goal::NextDay) {
        if (!TapNextDayButton()) {
            Lift();
        }
        return;
    }
    if (goal == Goal::Unload || goal == Goal::Idle || player == nullptr) {
        Lift();
        return;
    }
    const engine::Vector3 at = player->GetTransform().Position();
    if (frame_ - lastCheckFrame_ >= kStuckCheckFrames) {
        if (fingerDown_ && FlatDistance(at, lastCheckedPosition_) < kStuckDistance) {
            const engine::Vector3 toward = target - at;
            escapeDirection_ = engine::Vector3(-toward.z, 0.0f, toward.x) - toward * 0.5f;
            escapeUntilFrame_ = frame_ + kEscapeFrames;
        }
        lastCheckedPosition_ = at;
        lastCheckFrame_ = frame_;
    }
    Steer(frame_ < escapeUntilFrame_ ? escapeDirection_ : target - at);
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
        frameSecondsTotal_ += frameSeconds;
        ++framesTimed_;
        if (frameSeconds > worstFrameSeconds_) {
            worstFrameSeconds_ = frameSeconds;
            worstFrame_ = frame_;
            const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
            worstFrameBodies_ = physics != nullptr ? physics->AwakeDynamicBodyCount() : 0;
        }
    }
    if (game::ScriptableCurrency* cash = Cash()) {
        const float change = cash->Value() - lastCash_;
        if (change > kCashEpsilon) {
            cashCredited_ += change;
            engine::Log::Format(engine::LogLevel::Info, "autoplay: cash credited {:.0f} (now {:.0f})", change,
                                cash->Value());
        }
        lastCash_ = cash->Value();
    }
    if (game::TaskManager* tasks = game::TaskManager::Instance()) {
        std::vector<game::GameplayTask*> open = tasks->RequiredTasks();
        open.insert(open.end(), tasks->OptionalTasks().begin(), tasks->OptionalTasks().end());
        for (game::GameplayTask* task : openTasks_) {
            if (std::find(open.begin(), open.end(), task) == open.end()) {
                ++tasksDone_;
                engine::Log::Info("autoplay: task done");
            }
        }
        openTasks_ = open;
    }
}

std::string Autoplay::FrameTimes() const {
    const double mean = framesTimed_ > 0 ? frameSecondsTotal_ / framesTimed_ : 0.0;
    return fmt::format(
        "autoplay: {} frames in play, mean {:.2f} ms, worst {:.2f} ms at frame {} with {} awake bodies",
        framesTimed_, mean * 1000.0, worstFrameSeconds_ * 1000.0, worstFrame_, worstFrameBodies_);
}

std::string Autoplay::Totals() const {
    return "autoplay: totals: " + std::to_string(structuresBroken_) + " structures broken, " +
           std::to_string(pilesFull_) + " times full, " + std::to_string(dumps_) + " dumps, " +
           std::to_string(tasksDone_) + " tasks done, cash credited " +
           std::to_string(static_cast<long long>(std::lround(cashCredited_))) +
           (won_ ? ", won" : ", not won");
}

} // namespace app
