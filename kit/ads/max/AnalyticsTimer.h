#pragma once

#include <map>
#include <optional>
#include <string>

namespace TarvikGames {

/// Named stopwatches on the game clock, so time in the background is not counted. Main thread.
class AnalyticsTimer {
public:
    /// Starts (or restarts) the timer.
    void StartTimer(const std::string& key);
    /// Seconds since the timer started; none when it does not run.
    std::optional<double> GetElapsedTime(const std::string& key) const;
    /// Removes the timer.
    void StopTimer(const std::string& key);

private:
    std::map<std::string, float> _adStartTimes;
};

} // namespace TarvikGames
