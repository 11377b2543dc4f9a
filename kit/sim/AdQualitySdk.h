#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/sim/SdkCallback.h"
#include "kit/sim/SimWorker.h"

namespace sim {

/// What the simulated ad-quality SDK knows of a unit's current ad.
enum class AdQualityState { Unknown, Analyzing, Clean, Blocked };

/// An incident report: the ad unit it is about.
struct AdIncident {
    std::string AdUnitId;
};

/// How the simulated ad-quality SDK behaves.
struct SimAdQualitySdkConfig {
    /// Seconds from an ad's load to the verdict.
    float LatencySeconds = 0.1f;
    /// The start fails with this text when not empty.
    std::string StartError;
};

/// A simulated ad-quality SDK: started once with the platform keys, it watches ad units of the mediation
/// SDK and, after each load of a watched unit, reports the ad analysed or blocked on its own thread.
/// Any thread.
class AdQualitySdk {
public:
    static AdQualitySdk& Instance();
    /// Forgets everything (tests).
    static void Reset();
    /// Stops answering for good: answers not yet given are dropped (the program's end).
    void Stop();

    void Configure(const SimAdQualitySdkConfig& config);
    /// Starts the SDK, which from then on hears the mediation SDK's loads; OnInitializationComplete
    /// follows with an error text or none.
    void Initialize(const std::string& androidApiKey, const std::string& iosApiKey, bool debug,
                    const std::string& mediationPlatform);
    /// How often Initialize was called.
    int InitializeCalls() const;
    SdkCallback<const std::optional<std::string>&> OnInitializationComplete;

    void WatchBanner(const std::string& adUnitId, std::optional<std::string> positionName);
    void UnwatchBanner(const std::string& adUnitId);
    void WatchInterstitial(const std::string& adUnitId);
    void WatchRewarded(const std::string& adUnitId);
    /// True while the unit is watched, and the banner position name it was watched with.
    bool IsWatched(const std::string& adUnitId) const;
    std::optional<std::string> WatchedPosition(const std::string& adUnitId) const;
    /// The unit's current state.
    AdQualityState State(const std::string& adUnitId) const;

    /// Scripts the verdict on the unit's next loads: blocked (true) or clean.
    void SetBlocks(const std::string& adUnitId, bool blocks);
    /// Marks the watched unit's current ad blocked, as a later finding shows in its state (no report).
    void MarkBlocked(const std::string& adUnitId);
    /// A watched unit loaded an ad (the mediation SDK tells); the verdict follows.
    void AdLoaded(const std::string& adUnitId);

    SdkCallback<const AdIncident&> OnAdAnalyzed;
    SdkCallback<const AdIncident&> OnAdBlocked;
    /// Waits until every verdict that is due has been given (tests).
    void WaitIdle();

    /// Stops watching the mediation SDK.
    ~AdQualitySdk();

private:
    AdQualitySdk();

    mutable std::mutex mutex_;
    SimAdQualitySdkConfig config_;
    int initializeCalls_ = 0;
    std::map<std::string, std::optional<std::string>> watched_;
    std::map<std::string, AdQualityState> states_;
    std::set<std::string> blocks_;
    std::vector<std::function<void()>> unsubscribe_;
    std::unique_ptr<SimWorker> worker_;
};

} // namespace sim
