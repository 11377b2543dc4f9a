#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/rubble/AutoplayEscape.h"
#include "app/rubble/AutoplayFinger.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
class Component;
class Transform;
} // namespace engine

namespace game {
class GameManager;
class RewardedADButton;
class ScriptablePowerup;
class GameplayTask;
class PlayerController;
} // namespace game

namespace app {

/// Plays levels as a player would, only through the finger: it drives the drag joystick toward the
/// nearest structure it can break, gathers the loose chunks, drives to the grinder when the cargo is
/// full, fetches the cash notes from the grinder's pile, buys power at the upgrade station when a
/// structure needs more and the cash allows, answers the screens that hold the vehicle, takes a powerup
/// offer paid with a rewarded video once a level, and presses the
/// next-day button once the day's tasks are done, level after level. It watches the game to choose where
/// to go and to print what happened, and touches nothing else.
class Autoplay {
public:
    /// Plays until that many levels are won in a row.
    explicit Autoplay(int levels);
    /// Input for the coming frame; worldActive once the level's scene runs.
    void BeforeFrame(bool worldActive);
    /// Watches the frame that ran (and how long it took, in seconds of wall time): a new world, broken
    /// structures, the cargo, cash, tasks and the win.
    void AfterFrame(double frameSeconds);
    /// True once the levels asked for were won and the level after them is active.
    bool Finished() const { return finished_; }
    /// Levels won so far.
    int LevelsWon() const { return levelsWon_; }
    /// The level being played: what it did, and whether the cash credited matches what the grinder credited.
    std::string Totals() const;
    /// True when on every level so far the cash credited, less the currency bar's rewards and the cash
    /// drones' crates, is what the grinders credited.
    bool CashMatches() const;
    /// True when on every level so far each paid view of an offer taken put its powerup in force.
    bool RewardsCredited() const;
    /// The mean and worst frame while the level being played ran, with the awake bodies at the worst.
    std::string FrameTimes() const;

private:
    enum class Goal { Start, Structure, Chunk, Grinder, Unload, Cash, Wrench, UpgradePad, Screen, Idle };

    /// What one level did; counted anew on each level.
    struct LevelTotals {
        int structuresBroken = 0;
        int pilesFull = 0;
        int dumps = 0;
        int tasksDone = 0;
        int interstitials = 0;
        int rewardedPaid = 0;
        int offersPaid = 0;
        int rewardedCredited = 0;
        float cashCredited = 0.0f;
        float grinderCredited = 0.0f;
        float barCredited = 0.0f;
        float droneCredited = 0.0f;
        double frameSecondsTotal = 0.0;
        int framesTimed = 0;
        double worstFrameSeconds = 0.0;
        int worstFrame = 0;
        int worstFrameBodies = 0;
    };

    void Attach(game::GameManager& manager);
    /// Prints the won level's lines and starts counting the next one.
    void FinishLevel();
    bool InWorld(const engine::Component& component) const;
    /// The level being played: its cash credited, less the bar's rewards and the drones' crates, is what its
    /// grinders credited.
    bool LevelCashMatches() const;
    /// True for a while after the vehicle left the upgrade station.
    bool StationLeftLately() const;
    /// The upgrade station to drive to: power is short for a standing structure and the cash buys it.
    const engine::Transform* UpgradeStationWanted(const game::PlayerController& player) const;
    engine::Button* ButtonToPress() const;
    /// A powerup offer paid with a rewarded video that is ready, whose powerup is not yet in force.
    engine::Button* OfferToTake() const;
    /// The level being played: every paid view of an offer taken put its powerup in force.
    bool LevelRewardsCredited() const;
    Goal Choose(engine::Vector3& target);
    bool Passed(const void* object) const;
    void Chase(const void* object, int patienceFrames);

    int levels_ = 1;
    int levelsWon_ = 0;
    // The level being played, as stored when its world became active.
    int levelNumber_ = -1;
    bool earlierCashMatched_ = true;
    bool earlierRewardsCredited_ = true;
    // The offer taken last (its powerup and its video), until its view ends; whether its video came up and
    // whether its paid view awaits the grant.
    engine::Ref<game::ScriptablePowerup> offerTaken_;
    engine::Ref<game::RewardedADButton> offerVideo_;
    bool offerVideoUp_ = false;
    bool rewardAwaited_ = false;
    int nextOfferFrame_ = 0;
    int padLeftFrame_ = -1;
    LevelTotals level_;
    engine::Ref<game::GameManager> world_;
    std::vector<game::GameplayTask*> openTasks_;
    Goal goal_ = Goal::Start;
    AutoplayFinger finger_;
    bool won_ = false;
    bool finished_ = false;
    int frame_ = 0;
    AutoplayEscape escape_;
    // The nearest the vehicle came to its target since the goal began, when, and the side it goes round.
    Goal progressGoal_ = Goal::Start;
    float progressDistance_ = 0.0f;
    int progressFrame_ = 0;
    float progressSide_ = 1.0f;
    int lastCubeFrame_ = 0;
    int pushingFrames_ = 0;
    int nextPressFrame_ = 0;
    int unloadFrame_ = 0;
    const void* unloadingAt_ = nullptr;
    // How many frames each chunk or cube was chased in all, and what was given up on.
    std::vector<std::pair<const void*, int>> chased_;
    std::vector<const void*> passed_;
    // The cash drones whose crate was paid for, counted once each.
    std::vector<const void*> dronesPaid_;
    float lastCash_ = 0.0f;
};

} // namespace app
