#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "kit/ads/max/IBannerAdMonitor.h"
#include "kit/ads/max/MonitorParts.h"
#include "kit/core/ILogger.h"
#include "kit/sim/HeaderBiddingSdk.h"
#include "kit/sim/MediationSdk.h"

namespace Tarvik::Sdk::MediationMax::Amazon {

/// Header bidding for the mediation providers: before a load it asks the header-bidding SDK for a bid
/// on the format's slot (from the manifest section "applovin_amazon") and hands the outcome to the
/// mediation SDK as a local extra parameter of the ad unit. Banners bid on every load; interstitials and
/// rewarded videos on the first load of each unit, once the header-bidding SDK has started.
class AmazonAdMonitor : public InterstitialMonitorPart, public RewardedMonitorPart, public IBannerAdMonitor {
public:
    /// The outcome of one bid request: exactly one is set.
    struct AmazonMaxAdResponse {
        std::optional<sim::BidError> AdError;
        std::optional<sim::BidResponse> AdResponse;
    };

    /// Registers the monitor with the mediation module and its SDK settings record; before the kit starts.
    static void Register();

    AmazonAdMonitor();

    /// Starts the header-bidding SDK from the manifest's app id unless started; the same for all formats.
    engine::Task<> Initialize() override;
    /// Bids for the banner slot on every load; the style is not used.
    engine::Task<> BeforeAdLoadAsync(const std::string& adUnitId, const Ads::IReadOnlyBannerStyle&) override;
    /// Runs one bid request and waits for its answer.
    engine::Task<AmazonMaxAdResponse> ExecuteAmazonAdRequest(std::shared_ptr<sim::BidRequest> adRequest);

protected:
    engine::Task<> InitializeInterstitial() override { return Initialize(); }
    engine::Task<> BeforeInterstitialLoad(const std::string& adUnitId) override;
    engine::Task<> BeforeRewardedLoad(const std::string& adUnitId) override;

private:
    /// The first-load bid of a full-screen format.
    engine::Task<> BeforeFullScreenLoad(sim::AdFormat format, std::string adUnitId);
    /// Hands the bid's outcome to the mediation SDK.
    static void SetOutcome(sim::AdFormat format, const std::string& adUnitId,
                           const AmazonMaxAdResponse& response);

    std::set<std::string> _interstitialFirstLoadRequested;
    std::set<std::string> _rewardedVideoFirstLoadRequested;
    bool _initialized = false;
    std::shared_ptr<Logging::ILogger> _logger;
};

} // namespace Tarvik::Sdk::MediationMax::Amazon
