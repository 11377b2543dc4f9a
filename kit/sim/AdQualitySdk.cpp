/*
 * Simulates an ad-quality checker that gives a delayed verdict on each ad loaded for a watched
 * unit. Initialize subscribes to the mediation SDK's load callbacks; a load sets the unit to
 * Analyzing and queues a task on the worker, which stores the verdict and then raises the matching
 * event. The mutex guards the settings and the unit tables, which callers and the worker share. It
 * is released before events are raised, so a handler may call back into this class.
 */
#include "kit/sim/AdQualitySdk.h"

#include "kit/sim/MediationSdk.h"

namespace sim {

namespace {

std::unique_ptr<AdQualitySdk>& AdQualitySdkSlot() {
    static std::unique_ptr<AdQualitySdk> sdk;
    return sdk;
}

} // namespace

AdQualitySdk::AdQualitySdk() : worker_(std::make_unique<SimWorker>()) {}

AdQualitySdk::~AdQualitySdk() {
    worker_.reset(); // no verdict runs while the subscriptions go
    // The subscribed lambdas hold a plain pointer to this object, so they have to be removed
    // before it is gone.
    for (const std::function<void()>& unsubscribe : unsubscribe_) {
        unsubscribe();
    }
}

AdQualitySdk& AdQualitySdk::Instance() {
    if (AdQualitySdkSlot() == nullptr) {
        AdQualitySdkSlot().reset(new AdQualitySdk());
    }
    return *AdQualitySdkSlot();
}

void AdQualitySdk::Reset() {
    AdQualitySdkSlot().reset();
}

void AdQualitySdk::Stop() {
    worker_->Stop();
}

void AdQualitySdk::Configure(const SimAdQualitySdkConfig& config) {
    std::lock_guard lock(mutex_);
    config_ = config;
}

// The keys, the debug flag and the platform name have no effect on the simulation; the outcome
// depends on StartError alone.
void AdQualitySdk::Initialize(const std::string&, const std::string&, bool, const std::string&) {
    std::optional<std::string> error;
    float latency = 0;
    {
        // The settings are copied under the lock, which ends before the mediation SDK is called.
        std::lock_guard lock(mutex_);
        ++initializeCalls_;
        if (!config_.StartError.empty()) {
            error = config_.StartError;
        }
        latency = config_.LatencySeconds;
    }
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
        SdkCallback<const std::string&, const MediationAdInfo&>& loaded =
            MediationSdk::Instance().Callbacks(format).OnAdLoaded;
        const std::uint64_t id =
            loaded.Add([this](const std::string& unit, const MediationAdInfo&) { AdLoaded(unit); });
        // The reference to the callback list is kept until destruction, so the list must still
        // exist when the destructor runs this.
        unsubscribe_.push_back([&loaded, id] { loaded.Remove(id); });
    }
    // An empty optional reports success. The answer comes from the worker, so handlers should be
    // attached to the event before Initialize is called.
    worker_->After(latency, [this, error] { OnInitializationComplete.Invoke(error); });
}

int AdQualitySdk::InitializeCalls() const {
    std::lock_guard lock(mutex_);
    return initializeCalls_;
}

void AdQualitySdk::WatchBanner(const std::string& adUnitId, std::optional<std::string> positionName) {
    std::lock_guard lock(mutex_);
    // Watching a unit again replaces its position name and leaves its state alone.
    watched_[adUnitId] = std::move(positionName);
}

void AdQualitySdk::UnwatchBanner(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    watched_.erase(adUnitId);
    // Without this, State would go on giving the old verdict; now it falls back to Unknown.
    states_.erase(adUnitId);
}

void AdQualitySdk::WatchInterstitial(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    watched_[adUnitId] = std::nullopt;
}

void AdQualitySdk::WatchRewarded(const std::string& adUnitId) {
    WatchInterstitial(adUnitId);
}

bool AdQualitySdk::IsWatched(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    return watched_.count(adUnitId) != 0;
}

std::optional<std::string> AdQualitySdk::WatchedPosition(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    const auto found = watched_.find(adUnitId);
    // An empty result has two meanings: the unit is not watched, or it was watched without a
    // position name. IsWatched tells them apart.
    return found == watched_.end() ? std::nullopt : found->second;
}

AdQualityState AdQualitySdk::State(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    const auto found = states_.find(adUnitId);
    return found == states_.end() ? AdQualityState::Unknown : found->second;
}

void AdQualitySdk::SetBlocks(const std::string& adUnitId, bool blocks) {
    std::lock_guard lock(mutex_);
    if (blocks) {
        blocks_.insert(adUnitId);
    } else {
        blocks_.erase(adUnitId);
    }
}

void AdQualitySdk::MarkBlocked(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    // An unwatched unit is ignored, so no state is stored for it.
    if (watched_.count(adUnitId) != 0) {
        states_[adUnitId] = AdQualityState::Blocked;
    }
}

void AdQualitySdk::AdLoaded(const std::string& adUnitId) {
    bool blocked = false;
    float latency = 0;
    {
        std::lock_guard lock(mutex_);
        if (watched_.count(adUnitId) == 0) {
            return;
        }
        // A new load replaces the verdict on the previous ad.
        states_[adUnitId] = AdQualityState::Analyzing;
        // The verdict is fixed at load time: a SetBlocks call during the latency counts only from
        // the next load.
        blocked = blocks_.count(adUnitId) != 0;
        latency = config_.LatencySeconds;
    }
    worker_->After(latency, [this, adUnitId, blocked] {
        {
            std::lock_guard lock(mutex_);
            // The unit may have been unwatched during the latency; then neither a state nor a
            // report follows. With a latency of 0.1 s, a unit that stays watched reads Analyzing
            // for about that long before its verdict.
            if (watched_.count(adUnitId) == 0) {
                return;
            }
            states_[adUnitId] = blocked ? AdQualityState::Blocked : AdQualityState::Clean;
        }
        (blocked ? OnAdBlocked : OnAdAnalyzed).Invoke(AdIncident{adUnitId});
    });
}

void AdQualitySdk::WaitIdle() {
    worker_->WaitIdle();
}

} // namespace sim
