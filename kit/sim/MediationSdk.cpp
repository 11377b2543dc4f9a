/*
 * Simulates an ad-mediation SDK in memory: requests change state under mutex_ on the caller's
 * thread, and their answers run later as jobs on worker_. Full-screen ads live in units_, keyed by
 * format and unit id, and go from loaded to showing to closed; banners live in banners_, keyed by
 * id alone. A load or show settles its outcome at the call, from the unit's script, its state or a
 * random draw, and the job delivers it. Jobs release mutex_ before they invoke a callback, because
 * the mutex is not recursive and a handler may call the SDK again.
 */
#include "kit/sim/MediationSdk.h"

#include <stdexcept>

#include "engine/platform/Screen.h"

namespace sim {

namespace {

// Banners of the simulated SDK are a standard 320 x 50 strip.
constexpr float kBannerWidth = 320;
constexpr float kBannerHeight = 50;
// Density-independent units are counted at 160 dots per inch.
constexpr float kBaseDpi = 160;

// Holds the one instance behind a pointer, so that Reset can destroy it and Instance can build a
// new one.
std::unique_ptr<MediationSdk>& MediationSdkSlot() {
    static std::unique_ptr<MediationSdk> sdk;
    return sdk;
}

const char* FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "INTER";
    case AdFormat::Rewarded:
        return "REWARDED";
    case AdFormat::Banner:
        return "BANNER";
    }
    return "INTER";
}

// Builds a waterfall with a single network, so that network's latency is also the total. Seconds
// become whole milliseconds, the fraction cut off: 0.25 gives 250.
WaterfallInfo WaterfallOf(bool filled, float latencySeconds) {
    const auto latency = static_cast<int64_t>(latencySeconds * 1000);
    WaterfallInfo waterfall{"sim-waterfall", "control", latency, {}};
    waterfall.NetworkResponses.push_back(NetworkResponseInfo{
        MediatedNetworkInfo{"SimNetwork"}, filled ? AdLoadState::AdLoaded : AdLoadState::FailedToLoad,
        latency, filled ? std::nullopt : std::optional<std::string>("No Fill")});
    return waterfall;
}

} // namespace

MediationSdk::MediationSdk() : worker_(std::make_unique<SimWorker>()) {}

MediationSdk& MediationSdk::Instance() {
    if (MediationSdkSlot() == nullptr) {
        MediationSdkSlot().reset(new MediationSdk());
    }
    return *MediationSdkSlot();
}

// References taken from Instance before this call dangle afterwards. The next Instance call starts
// from defaults, with the random generator back at its fixed seed.
void MediationSdk::Reset() {
    MediationSdkSlot().reset();
}

// Ends only the worker; unlike after Reset, the object and its state stay readable.
void MediationSdk::Stop() {
    worker_->Stop();
}

// Answers already scheduled keep the latency and fill they were given, but their revenue is read
// from config_ when they run.
void MediationSdk::Configure(const SimMediationSdkConfig& config) {
    std::lock_guard lock(mutex_);
    config_ = config;
}

// Replaces the unit's whole script rather than merging it. Scripts are keyed by id without a
// format, so one script covers every format that uses the id.
void MediationSdk::SetScript(const std::string& adUnitId, UnitScript script) {
    std::lock_guard lock(mutex_);
    scripts_[adUnitId] = script;
}

void MediationSdk::SetHasUserConsent(bool consent) {
    std::lock_guard lock(mutex_);
    consent_ = consent;
}

bool MediationSdk::HasUserConsent() const {
    std::lock_guard lock(mutex_);
    return consent_;
}

void MediationSdk::SetUserId(const std::string& userId) {
    std::lock_guard lock(mutex_);
    userId_ = userId;
}

std::string MediationSdk::UserId() const {
    std::lock_guard lock(mutex_);
    return userId_;
}

void MediationSdk::SetExtraParameter(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    extraParameters_[key] = value;
}

// An unknown key reads as an empty string, the same as a key set to one.
std::string MediationSdk::ExtraParameter(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = extraParameters_.find(key);
    return found == extraParameters_.end() ? "" : found->second;
}

void MediationSdk::InitializeSdk(const std::vector<std::string>& adUnitIds) {
    float latency = 0;
    {
        std::lock_guard lock(mutex_);
        // Later calls still count and still get their own answer, but leave the first call's units
        // in place.
        if (++initializeCalls_ == 1) {
            adUnits_ = adUnitIds;
        }
        latency = config_.LatencySeconds;
    }
    worker_->After(latency, [this] {
        SdkConfiguration configuration;
        {
            std::lock_guard lock(mutex_);
            initialized_ = true;
            // Read when the answer runs, so consent or a user id set between the call and the
            // answer is still reported.
            configuration = {consent_, userId_};
        }
        OnSdkInitialized.Invoke(configuration);
    });
}

bool MediationSdk::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

int MediationSdk::InitializeCalls() const {
    std::lock_guard lock(mutex_);
    return initializeCalls_;
}

std::vector<std::string> MediationSdk::InitializedAdUnits() const {
    std::lock_guard lock(mutex_);
    return adUnits_;
}

// Creates a default entry on first use. The caller must hold mutex_; the reference stays valid
// while other units are added, since map nodes do not move.
MediationSdk::Unit& MediationSdk::UnitOf(AdFormat format, const std::string& adUnitId) {
    return units_[{format, adUnitId}];
}

// The caller must hold mutex_, which also guards random_. A forced fill returns before the draw
// and so does not advance the random sequence; the seed is fixed, so the same order of calls gives
// the same results.
bool MediationSdk::Fills(const std::string& adUnitId) {
    const auto script = scripts_.find(adUnitId);
    if (script != scripts_.end() && script->second.Fill) {
        return *script->second.Fill;
    }
    // With a fill rate of 0.25, a draw of 0.1 fills and a draw of 0.6 does not.
    return std::uniform_real_distribution<float>(0, 1)(random_) < config_.FillRate;
}

// The caller must hold mutex_, as config_ is read here. Waterfall stays unset; Load adds it for
// its own reports.
MediationAdInfo MediationSdk::InfoOf(AdFormat format, const std::string& adUnitId,
                                     const std::string& placement) const {
    MediationAdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = FormatName(format);
    info.NetworkName = "SimNetwork";
    info.NetworkPlacement = "sim-" + adUnitId;
    info.Placement = placement;
    info.CreativeIdentifier = "sim-creative";
    info.Revenue = config_.RevenuePerImpression;
    info.RevenuePrecision = "exact";
    return info;
}

void MediationSdk::Load(AdFormat format, const std::string& adUnitId) {
    // Under the lock: decides the outcome now, answers later on the SDK's thread. A load takes the local
    // extras set so far into its auction, once.
    Unit& requested = UnitOf(format, adUnitId);
    requested.localExtrasOfLastLoad = std::move(requested.localExtras);
    // A moved-from map has no guaranteed content, so it is cleared to keep old extras out of the
    // next load.
    requested.localExtras.clear();
    const auto script = scripts_.find(adUnitId);
    // Checked after the extras were taken, so a hanging load still uses them up, and
    // LocalExtraParameterOfLastLoad can read them.
    if (script != scripts_.end() && script->second.HangLoad) {
        return;
    }
    const bool filled = Fills(adUnitId);
    const float latency = config_.LatencySeconds;
    // Captures by value, because the job runs after the caller's arguments may be gone.
    worker_->After(latency, [this, format, adUnitId, filled, latency] {
        MediationAdInfo info;
        {
            std::lock_guard lock(mutex_);
            if (format == AdFormat::Banner) {
                const auto banner = banners_.find(adUnitId);
                if (banner == banners_.end()) {
                    return; // destroyed meanwhile
                }
                banner->second.Loaded = filled;
            } else {
                Unit& unit = UnitOf(format, adUnitId);
                unit.loading = false;
                unit.ready = filled;
            }
            // A load belongs to no show yet, so its placement is empty.
            info = InfoOf(format, adUnitId, "");
        }
        if (filled) {
            info.Waterfall = WaterfallOf(true, latency);
            Callbacks(format).OnAdLoaded.Invoke(adUnitId, info);
        } else {
            Callbacks(format).OnAdLoadFailed.Invoke(
                adUnitId, MediationErrorInfo{ErrorCode::NoFill, "No Fill", WaterfallOf(false, latency)});
        }
    });
}

void MediationSdk::LoadAd(AdFormat format, const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    const auto script = scripts_.find(adUnitId);
    // Throws before any state changes, so an ad that was ready stays ready.
    if (script != scripts_.end() && script->second.ThrowOnLoad) {
        throw std::runtime_error("the simulated SDK refused to load " + adUnitId);
    }
    Unit& unit = UnitOf(format, adUnitId);
    unit.loading = true;
    // A new load gives up the ad that was ready; IsAdReady is false until a filled answer arrives.
    unit.ready = false;
    Load(format, adUnitId);
}

// Looks the unit up without creating it; an unknown unit is not ready.
bool MediationSdk::IsAdReady(AdFormat format, const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    const auto found = units_.find({format, adUnitId});
    return found != units_.end() && found->second.ready;
}

void MediationSdk::SetAdExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                                       const std::string& value) {
    std::lock_guard lock(mutex_);
    UnitOf(format, adUnitId).extraParameters[key] = value;
}

std::string MediationSdk::AdExtraParameter(AdFormat format, const std::string& adUnitId,
                                           const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto unit = units_.find({format, adUnitId});
    if (unit == units_.end()) {
        return "";
    }
    const auto found = unit->second.extraParameters.find(key);
    return found == unit->second.extraParameters.end() ? "" : found->second;
}

// Collects extras for the next Load, which moves them out; a load after that starts with none
// unless they are set again.
void MediationSdk::SetLocalExtraParameter(AdFormat format, const std::string& adUnitId,
                                          const std::string& key, std::any value) {
    std::lock_guard lock(mutex_);
    UnitOf(format, adUnitId).localExtras[key] = std::move(value);
}

std::any MediationSdk::LocalExtraParameterOfLastLoad(AdFormat format, const std::string& adUnitId,
                                                     const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto unit = units_.find({format, adUnitId});
    if (unit == units_.end()) {
        return {};
    }
    const auto found = unit->second.localExtrasOfLastLoad.find(key);
    // An empty std::any stands for a missing key as well as an unknown unit.
    return found == unit->second.localExtrasOfLastLoad.end() ? std::any() : found->second;
}

void MediationSdk::ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) {
    bool fail = false;
    float latency = 0;
    float autoClose = 0;
    {
        std::lock_guard lock(mutex_);
        const auto script = scripts_.find(adUnitId);
        // Throws before the unit is touched, so its loaded ad can still be shown once the script
        // changes.
        if (script != scripts_.end() && script->second.ThrowOnShow) {
            throw std::runtime_error("the simulated SDK refused to show " + adUnitId);
        }
        Unit& unit = UnitOf(format, adUnitId);
        // Must be worked out before the lines below overwrite ready and showing.
        fail = !unit.ready || unit.showing || (script != scripts_.end() && script->second.FailShow);
        // One load serves one show: the ad is used up at the call, even when the show fails.
        unit.ready = false;
        unit.showing = !fail;
        // Kept for ClickAd and CloseAd, which are given no placement of their own.
        unit.placement = placement;
        unit.customData = customData;
        latency = config_.LatencySeconds;
        autoClose = config_.AutoCloseSeconds;
    }
    worker_->After(latency, [this, format, adUnitId, placement, fail] {
        MediationAdInfo info;
        {
            std::lock_guard lock(mutex_);
            info = InfoOf(format, adUnitId, placement);
        }
        if (fail) {
            Callbacks(format).OnAdDisplayFailed.Invoke(
                adUnitId,
                MediationErrorInfo{ErrorCode::FullscreenAdNotReady, "The ad could not be shown", {}}, info);
            return;
        }
        Callbacks(format).OnAdDisplayed.Invoke(adUnitId, info);
        Callbacks(format).OnAdRevenuePaid.Invoke(adUnitId, info);
    });
    // Both delays count from this call, so the close comes autoClose seconds after the display: a
    // latency of 0.2 and an auto-close of 3 close at 3.2 seconds. With 0 or less the ad stays up
    // until CloseAd is called.
    if (!fail && autoClose > 0) {
        worker_->After(latency + autoClose, [this, format, adUnitId] { CloseAd(format, adUnitId); });
    }
}

// Searches by id alone. The map sorts by format first, so an id used for both formats gives the
// interstitial's data before the rewarded ad's.
std::string MediationSdk::LastShowCustomData(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    for (const auto& [key, unit] : units_) {
        if (key.second == adUnitId) {
            return unit.customData;
        }
    }
    return "";
}

void MediationSdk::ClickAd(AdFormat format, const std::string& adUnitId) {
    MediationAdInfo info;
    {
        std::lock_guard lock(mutex_);
        const Unit& unit = UnitOf(format, adUnitId);
        if (!unit.showing) {
            return;
        }
        info = InfoOf(format, adUnitId, unit.placement);
    }
    // Goes through the worker even without a delay, so that the handler runs on the SDK's thread
    // and not the caller's. The info is a copy made under the lock.
    worker_->After(0,
                   [this, format, adUnitId, info] { Callbacks(format).OnAdClicked.Invoke(adUnitId, info); });
}

void MediationSdk::CloseAd(AdFormat format, const std::string& adUnitId) {
    MediationAdInfo info;
    SdkReward reward;
    float rewardDelay = 0;
    {
        std::lock_guard lock(mutex_);
        Unit& unit = UnitOf(format, adUnitId);
        // Clearing showing below makes a second close return here, for example an automatic close
        // after the viewer has already closed the ad.
        if (!unit.showing) {
            return;
        }
        unit.showing = false;
        info = InfoOf(format, adUnitId, unit.placement);
        reward = {config_.RewardLabel, config_.RewardAmount};
        rewardDelay = config_.RewardDelaySeconds;
    }
    // Holds copies of everything it needs, as it may run long after CloseAd has returned.
    auto rewardIt = [this, format, adUnitId, info, reward] {
        Callbacks(format).OnAdReceivedReward.Invoke(adUnitId, reward, info);
    };
    // Without a delay, one job gives the reward and then OnAdHidden. With a delay of 0.5,
    // OnAdHidden comes at once and the reward half a second later. Other formats get no reward.
    const bool late = format == AdFormat::Rewarded && rewardDelay > 0;
    worker_->After(0, [this, format, adUnitId, info, late, rewardIt] {
        if (format == AdFormat::Rewarded && !late) {
            rewardIt();
        }
        Callbacks(format).OnAdHidden.Invoke(adUnitId, info);
    });
    if (late) {
        worker_->After(rewardDelay, rewardIt);
    }
}

void MediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    std::lock_guard lock(mutex_);
    BannerState& banner = banners_[adUnitId];
    // Creating a banner again wipes its earlier settings, so placement, colour and extras must be
    // set after this call. Local extras are kept in units_ and survive.
    banner = BannerState{};
    banner.Position = position;
    Load(AdFormat::Banner, adUnitId);
}

void MediationSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                           const std::string& value) {
    std::lock_guard lock(mutex_);
    // As in the other banner setters, an unknown unit gets a default entry here, without a load.
    banners_[adUnitId].ExtraParameters[key] = value;
}

void MediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    std::lock_guard lock(mutex_);
    banners_[adUnitId].BackgroundColor = color;
}

void MediationSdk::UpdateBannerPosition(const std::string& adUnitId, BannerPosition position) {
    std::lock_guard lock(mutex_);
    banners_[adUnitId].Position = position;
}

void MediationSdk::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
    std::lock_guard lock(mutex_);
    banners_[adUnitId].Placement = placement;
}

void MediationSdk::SetBannerCustomData(const std::string& adUnitId, const std::string& customData) {
    std::lock_guard lock(mutex_);
    banners_[adUnitId].CustomData = customData;
}

void MediationSdk::ShowBanner(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    // Only sets the flag; it does not depend on Loaded, so a banner can be made visible before its
    // load is answered.
    banners_[adUnitId].Visible = true;
}

void MediationSdk::HideBanner(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    banners_[adUnitId].Visible = false;
}

void MediationSdk::DestroyBanner(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    // A load answer that finds no entry for the banner returns without invoking a callback.
    banners_.erase(adUnitId);
}

// Depends on the screen and the position, not on whether the banner is visible or loaded. A 1080 x
// 1920 screen at 480 dpi has density 3 and measures 360 x 640 units, so x is (360 - 320) / 2 = 20
// and y is 0 at the top or 640 - 50 = 590 at the bottom.
BannerLayout MediationSdk::GetBannerLayout(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    const auto banner = banners_.find(adUnitId);
    if (banner == banners_.end()) {
        return {};
    }
    const float density = engine::Screen::Dpi() / kBaseDpi;
    const float screenWidth = static_cast<float>(engine::Screen::Width()) / density;
    const float screenHeight = static_cast<float>(engine::Screen::Height()) / density;
    const float y = banner->second.Position == BannerPosition::TopCenter ? 0 : screenHeight - kBannerHeight;
    return {(screenWidth - kBannerWidth) / 2, y, kBannerWidth, kBannerHeight};
}

// Multiplying a BannerLayout value by this gives pixels. It needs no lock, as it reads no member.
float MediationSdk::ScreenDensity() const {
    return engine::Screen::Dpi() / kBaseDpi;
}

// Returns a copy, so the caller can read it without the lock and sees no later changes.
std::optional<BannerState> MediationSdk::Banner(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    const auto banner = banners_.find(adUnitId);
    return banner == banners_.end() ? std::nullopt : std::optional<BannerState>(banner->second);
}

void MediationSdk::ClickBanner(const std::string& adUnitId) {
    MediationAdInfo info;
    {
        std::lock_guard lock(mutex_);
        // Returns before the operator[] below could create a banner for an unknown unit.
        if (banners_.count(adUnitId) == 0) {
            return;
        }
        info = InfoOf(AdFormat::Banner, adUnitId, banners_[adUnitId].Placement);
    }
    worker_->After(
        0, [this, adUnitId, info] { Callbacks(AdFormat::Banner).OnAdClicked.Invoke(adUnitId, info); });
}

FormatCallbacks& MediationSdk::Callbacks(AdFormat format) {
    // The enum value is the index, so callbacks_ needs one element per AdFormat, and a new format
    // needs a larger array.
    return callbacks_[static_cast<int>(format)];
}

// Must not hold mutex_ while waiting, because the jobs it waits for lock it themselves.
void MediationSdk::WaitIdle() {
    worker_->WaitIdle();
}

} // namespace sim
