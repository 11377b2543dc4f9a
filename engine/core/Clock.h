#pragma once

#include <chrono>

namespace engine {

/// The engine's source of real (unscaled, monotonic) time in seconds.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since some fixed start.
    virtual double Seconds() const = 0;
};

/// The machine's monotonic clock.
class SteadyClock final : public Clock {
public:
    double Seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

/// A clock that moves only when told (tests, reproducible headless runs).
class ManualClock final : public Clock {
public:
    double Seconds() const override { return seconds_; }
    /// Moves the clock forward.
    void Advance(double seconds) { seconds_ += seconds; }

private:
    double seconds_ = 0.0;
};

} // namespace engine
