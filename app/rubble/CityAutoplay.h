#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "app/rubble/AutoplayEscape.h"
#include "app/rubble/AutoplayFinger.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
} // namespace engine

namespace game {
class ConstructionTileGroupManager;
class ConstructionTileLocation;
class GameManager;
} // namespace game

namespace app {

/// Plays the city-building mode as a player would, only through the finger: from the demolition game
/// it drives into the garage and taps its way into the city, reads the prompts and follows the city's
/// tutorial to its end (zones unlocked on the map, tiles driven onto, buildings paid for, a littered zone
/// cleaned with the vacuum), builds a house, waits out its build timer, collects its rent at the bank
/// and leaves through the day panel's exit. Waits run on a wall clock it moves ahead through the game's
/// clock service. On a city visited before it only looks at the houses and leaves.
class CityAutoplay {
public:
    CityAutoplay();
    ~CityAutoplay();
    CityAutoplay(const CityAutoplay&) = delete;
    CityAutoplay& operator=(const CityAutoplay&) = delete;

    /// Input for the coming frame; worldActive once a world's scene runs.
    void BeforeFrame(bool worldActive);
    /// Watches the frame that ran: the world, the tutorial, zones, tiles and the currencies.
    void AfterFrame();
    /// True once the visit has ended back in the demolition game.
    bool Finished() const { return finished_; }
    /// True when everything the visit set out to do happened and the currencies add up.
    bool Succeeded() const;
    /// What was done and paid, with the check against the currencies.
    std::string Totals() const;

private:
    enum class Goal { Enter, Tutorial, House, Build, Rent, Bank, Leave, Left };

    void CityStep();
    void DemolitionStep();
    /// Presses what the screen on show asks for; true when a screen was answered (or waited on).
    bool AnswerScreens();
    /// Taps the pin of the zone the visit needs on the map.
    void MapStep();
    void DriveStep();
    /// Drives onto the tile's pad; from another zone it first takes the map.
    void DriveTo(game::ConstructionTileLocation& tile);
    /// Drives the vacuum at the zone's nearest trash.
    void Clean(game::ConstructionTileGroupManager& zone);
    /// Drags the joystick toward a point, round what holds the vehicle up, at that share of full tilt.
    void SteerAt(engine::Vector3 target, float tilt = 1.0f);
    void PressOnce(engine::Button& button);
    /// Moves the wall clock ahead by one frame's share of a wait.
    void FastForward();
    /// Logs the houses built and their rent timers as stored; answers how many there are.
    int ReportHouses() const;
    /// The tile the visit drives to next: the arrow's in the tutorial, then the house's, then the bank's.
    game::ConstructionTileLocation* Destination() const;
    game::ConstructionTileLocation* PickHouseTile() const;
    void WatchCurrencies();

    AutoplayFinger finger_;
    engine::Ref<game::GameManager> world_;
    Goal goal_ = Goal::Enter;
    bool revisit_ = false;
    bool visited_ = false;
    bool finished_ = false;
    int nextPressFrame_ = 0;
    // The last frame the map was dragged: a pin is tapped once the map has settled.
    int pannedFrame_ = -1000;
    // How far the stroke panning the map has moved the finger, in pixels.
    float panStroke_ = 0.0f;
    int lastStep_ = -1;
    // The wall clock: seconds since the run began, frames and skips (read by whoever asks the time, on any
    // thread).
    std::atomic<double> clockSeconds_ = 0.0;
    engine::Ref<game::ConstructionTileLocation> houseTile_;
    // The tile driven to last, and the one whose build was finished at once.
    engine::Ref<game::ConstructionTileLocation> target_;
    engine::Ref<game::ConstructionTileLocation> finishedNow_;
    engine::Ref<game::ConstructionTileGroupManager> cleaning_;
    // The trash still lying and when a piece was last taken; the pieces given up on for now.
    std::size_t lyingCount_ = 0;
    int lastTakenFrame_ = 0;
    std::vector<const void*> passed_;
    int houseStatus_ = -1;
    bool rentSeen_ = false;
    bool zoneCleaned_ = false;
    bool tutorialDone_ = false;
    // Houses found built on the way out; -1 before.
    int housesReported_ = -1;
    // Currencies: what came and went, what was tapped for, and what the bank said it held.
    float lastGems_ = -1.0f;
    float lastCash_ = -1.0f;
    float gemsSpent_ = 0.0f;
    float gemsEarned_ = 0.0f;
    float gemsPriced_ = 0.0f;
    float cashEarned_ = 0.0f;
    float rentWaiting_ = 0.0f;
    bool rentCollected_ = false;
    AutoplayEscape escape_;
};

} // namespace app
