#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
} // namespace engine

namespace game {
class GameManager;
class GameplayTask;
} // namespace game

namespace app {

/// Plays the level as a player would, only through the finger: it drives the drag joystick toward the
/// nearest structure it can break, gathers the loose chunks, drives to the grinder when the cargo is
/// full, fetches the cash notes from the grinder's pile, and presses the next-day button once the day's tasks
/// are done. It watches the game to choose where to go and to print what happened, and touches nothing else.
class Autoplay {
public:
    /// Input for the coming frame; worldActive once the level's scene runs.
    void BeforeFrame(bool worldActive);
    /// Watches the frame that ran (and how long it took, in seconds of wall time): a new world, broken
    /// structures, the cargo, cash, tasks and the win.
    void AfterFrame(double frameSeconds);
    /// True once a level was won and the next one is active.
    bool Finished() const { return finished_; }
    /// The last line: what the run did, and whether the cash credited matches what the grinder credited.
    std::string Totals() const;
    /// True when the cash credited, less the currency bar's rewards, is what the grinder credited.
    bool CashMatches() const;
    /// The mean and worst frame while the level was played, with the awake bodies at the worst.
    std::string FrameTimes() const;

private:
    enum class Goal { Start, Structure, Chunk, Grinder, Unload, Cash, Wrench, UpgradePad, Screen, Idle };

    void Attach(game::GameManager& manager);
    void Steer(engine::Vector3 target);
    void Lift();
    void Tap(float x, float y);
    void Press(const engine::Button& button);
    engine::Button* ButtonToPress() const;
    /// A prompt of the prompt box is on screen.
    static bool PromptShown();
    Goal Choose(engine::Vector3& target);
    bool Passed(const void* object) const;
    void Chase(const void* object, int patienceFrames);

    engine::Ref<game::GameManager> world_;
    std::vector<game::GameplayTask*> openTasks_;
    Goal goal_ = Goal::Start;
    bool fingerDown_ = false;
    bool won_ = false;
    bool finished_ = false;
    int tapReleaseFrame_ = -1;
    int frame_ = 0;
    // Stuck detection: where the vehicle was when the check last ran, and a sideways escape.
    engine::Vector3 lastCheckedPosition_;
    int lastCheckFrame_ = 0;
    int escapeUntilFrame_ = 0;
    int lastCubeFrame_ = 0;
    engine::Vector3 escapeDirection_;
    float escapeSide_ = 1.0f;
    int pushingFrames_ = 0;
    // Totals.
    int structuresBroken_ = 0;
    int pilesFull_ = 0;
    int dumps_ = 0;
    int tasksDone_ = 0;
    float cashCredited_ = 0.0f;
    float grinderCredited_ = 0.0f;
    float barCredited_ = 0.0f;
    int nextPressFrame_ = 0;
    int unloadFrame_ = 0;
    const void* unloadingAt_ = nullptr;
    // How many frames each chunk or cube was chased in all, and what was given up on.
    std::vector<std::pair<const void*, int>> chased_;
    std::vector<const void*> passed_;
    float lastCash_ = 0.0f;
    // Frame times of the level played.
    double frameSecondsTotal_ = 0.0;
    int framesTimed_ = 0;
    double worstFrameSeconds_ = 0.0;
    int worstFrame_ = 0;
    int worstFrameBodies_ = 0;
};

} // namespace app
