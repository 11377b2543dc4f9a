/*
 * Gives a game time without the time spent in the background, by summing the lengths of pauses and
 * subtracting the sum from the engine's unscaled time. Init has to subscribe to the pause event
 * first, or no pause reaches the sum.
 */
#include "kit/ads/max/GameClock.h"

#include <algorithm>
#include <atomic>

#include "engine/core/ProcessStateRegistry.h"
#include "engine/core/Time.h"
#include "kit/ads/max/ApplicationEvents.h"

namespace Tarvik::Sdk::MediationMax {

namespace {

struct ClockState {
    std::atomic<float> backgroundTime{0};
    std::atomic<float> lastPauseTimestamp{0};
    std::atomic<bool> isPausedCalled{false};
    std::atomic<ApplicationEvents::Handle> subscription{0};
};

ClockState& SharedClock() {
    static ClockState state;
    return state;
}

} // namespace

void GameClock::Init() {
    // A non-zero handle means the clock already listens; a second subscription would add each
    // pause twice.
    if (SharedClock().subscription.load() == 0) {
        SharedClock().subscription = ApplicationEvents::AddApplicationPaused(&GameClock::OnApplicationPause);
    }
}

void GameClock::OnApplicationPause(bool pauseStatus) {
    ClockState& state = SharedClock();
    const float now = engine::Time::RealtimeSinceStartup();
    if (pauseStatus) {
        state.lastPauseTimestamp = now;
        state.isPausedCalled = true;
    } else if (state.isPausedCalled) {
        // A pause at 10 and a resume at 25 add 15 seconds; a negative difference adds nothing.
        state.backgroundTime = state.backgroundTime + std::max(now - state.lastPauseTimestamp.load(), 0.0f);
    }
}

float GameClock::UnpausedUnscaledTime() {
    return engine::Time::UnscaledTime() - SharedClock().backgroundTime.load();
}

float GameClock::BackgroundTime() {
    return SharedClock().backgroundTime.load();
}

void GameClock::Reset() {
    ClockState& state = SharedClock();
    // Emptying the slot lets a later Init subscribe again.
    ApplicationEvents::Remove(state.subscription.exchange(0));
    state.backgroundTime = 0;
    state.lastPauseTimestamp = 0;
    state.isPausedCalled = false;
}

namespace {
const bool gameClockRegistered = engine::ProcessStateRegistry::Register("GameClock", &GameClock::Reset);
} // namespace

} // namespace Tarvik::Sdk::MediationMax
