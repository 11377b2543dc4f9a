/*
 * Keeps one clock reading per key and derives the elapsed time on request as the current reading
 * minus the stored one, so a key started at 10 and read at 12.5 gives 2.5 seconds.
 */
#include "kit/ads/max/AnalyticsTimer.h"

#include "kit/ads/max/GameClock.h"

namespace TarvikGames {

void AnalyticsTimer::StartTimer(const std::string& key) {
    _adStartTimes[key] = Tarvik::Sdk::MediationMax::GameClock::UnpausedUnscaledTime();
}

std::optional<double> AnalyticsTimer::GetElapsedTime(const std::string& key) const {
    const auto found = _adStartTimes.find(key);
    if (found == _adStartTimes.end()) {
        return std::nullopt;
    }
    return static_cast<double>(Tarvik::Sdk::MediationMax::GameClock::UnpausedUnscaledTime() - found->second);
}

void AnalyticsTimer::StopTimer(const std::string& key) {
    _adStartTimes.erase(key);
}

} // namespace TarvikGames
