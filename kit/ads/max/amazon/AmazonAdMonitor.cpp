/*
 * Fetches a header bid before an ad load and hands the result to the mediation SDK as a local
 * extra parameter of that ad unit. Initialize starts the bidding SDK with the app id from the
 * manifest. Each load step then looks up its slot, sends a bid request, waits for the answer and
 * stores either the response or the error. Banners ask for a bid on every load, while an
 * interstitial or rewarded unit asks once, on its first load after the start. A missing or empty
 * manifest entry skips the step and lets the ad load go on.
 */
#include "kit/ads/max/amazon/AmazonAdMonitor.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/platform/Application.h"
#include "kit/ads/max/MaxServiceProvider.h"
#include "kit/core/ApplicationInfo.h"
#include "kit/core/LoggerFactory.h"
#include "kit/quill/TarvikQuillManifestConfiguration.h"

namespace Tarvik::Sdk::MediationMax::Amazon {

namespace {

// Bid sizes in the header-bidding SDK's units.
constexpr int kBannerWidth = 320;
constexpr int kBannerHeight = 50;
constexpr int kVideoWidth = 320;
constexpr int kVideoHeight = 480;
// The network the requests name: the mediation service.
constexpr const char* kMediationNetwork = "MEDIATION_MAX";

// What differs between the formats in a load step, gathered so that interstitial and rewarded can
// share one method.
struct FormatTexts {
    const char* slotKey; // without the platform prefix
    const char* notFound;
    const char* empty;
    const char* loading;
};

const FormatTexts kInterstitial{
    "interstitial_ad_unit_id", "Cannot find interstitial ad unit id in manifest. Skipping load...",
    "Amazon Interstitial Ad Unit ID is empty. Skipping load...", "Loading interstitial "};
const FormatTexts kRewarded{
    "rewarded_video_ad_unit_id", "Cannot find rewarded video ad unit id in manifest. Skipping load...",
    "Amazon Rewarded Video Ad Unit ID is empty. Skipping load...", "Loading rewarded video "};
const FormatTexts kBanner{"banner_ad_unit_id", "Cannot find banner ad unit id in manifest. Skipping load...",
                          "Amazon Banner Ad Unit ID is empty. Skipping load...", "Loading banner "};

// The manifest key of the running platform; platforms without keys of their own read Android's.
std::string PlatformKey(const std::string& key) {
    // For example, app_id is read as s_ios_app_id on iOS and as s_android_app_id elsewhere.
    return (engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer ? "s_ios_"
                                                                                     : "s_android_") +
           key;
}

// True says only that the key was found; callers check for empty text themselves.
bool Lookup(const std::string& key, std::string& value) {
    return TarvikGames::TarvikQuillManifestConfiguration::TryGetString(value,
                                                                       {"applovin_amazon", PlatformKey(key)});
}

} // namespace

// Has to run before the service provider is constructed, as that is when the factories are called.
// A repeated call is harmless, because the name is already in the list.
void AmazonAdMonitor::Register() {
    MaxServiceProvider::RegisterMonitor("Tarvik.Sdk.MediationMax.Amazon.AmazonAdMonitor",
                                        MaxServiceProvider::MonitorOf<AmazonAdMonitor>());
}

AmazonAdMonitor::AmazonAdMonitor()
    : _logger(Logging::LoggerFactory::Create("Tarvik.Sdk.MediationMax.Amazon.AmazonAdMonitor")) {}

engine::Task<> AmazonAdMonitor::Initialize() {
    // The flag is set only after a real start, so a call that found no usable app id leaves the
    // next one free to look again.
    if (!_initialized) {
        std::string appId;
        if (!Lookup("app_id", appId)) {
            _logger->LogTrace("Could not find Amazon App ID in manifest. Skipping initialization...");
        } else if (appId.empty()) {
            _logger->LogWarning("Amazon App ID is empty. Skipping initialization...");
        } else {
            sim::HeaderBiddingSdk& sdk = sim::HeaderBiddingSdk::Instance();
            sdk.Initialize(appId);
            if (Foundation::ApplicationInfo::IsDevelopmentBuild()) {
                sdk.EnableLogging(true);
                sdk.EnableTesting(true);
            }
            _initialized = true;
            _logger->LogTrace("Initialized");
        }
    }
    co_return;
}

engine::Task<> AmazonAdMonitor::BeforeAdLoadAsync(const std::string& adUnitId,
                                                  const Ads::IReadOnlyBannerStyle&) {
    // Copied before the first wait: the coroutine keeps only the reference, and the caller's
    // string may be gone when the bid arrives.
    std::string unit = adUnitId;
    std::string slot;
    if (!Lookup(kBanner.slotKey, slot)) {
        _logger->LogTrace(kBanner.notFound);
        co_return;
    }
    if (slot.empty()) {
        _logger->LogWarning(kBanner.empty);
        co_return;
    }
    _logger->LogTrace(std::string(kBanner.loading) + unit + "...");
    std::shared_ptr<sim::BidRequest> request =
        std::make_shared<sim::BannerBidRequest>(kBannerWidth, kBannerHeight, slot);
    // Awaited before this task completes, so a caller that awaits the step and then loads the ad
    // finds the outcome already stored.
    const AmazonMaxAdResponse response = co_await ExecuteAmazonAdRequest(request);
    SetOutcome(sim::AdFormat::Banner, unit, response);
}

engine::Task<> AmazonAdMonitor::BeforeInterstitialLoad(const std::string& adUnitId) {
    return BeforeFullScreenLoad(sim::AdFormat::Interstitial, adUnitId);
}

engine::Task<> AmazonAdMonitor::BeforeRewardedLoad(const std::string& adUnitId) {
    return BeforeFullScreenLoad(sim::AdFormat::Rewarded, adUnitId);
}

// Takes the id by value, since it is used after the wait.
engine::Task<> AmazonAdMonitor::BeforeFullScreenLoad(sim::AdFormat format, std::string adUnitId) {
    // One set for each format, so a unit noted for interstitials does not block a rewarded load
    // with the same id.
    std::set<std::string>& requested = format == sim::AdFormat::Interstitial
                                           ? _interstitialFirstLoadRequested
                                           : _rewardedVideoFirstLoadRequested;
    const FormatTexts& texts = format == sim::AdFormat::Interstitial ? kInterstitial : kRewarded;
    // A load before the start returns without being noted. If unit A loads once before the start
    // and twice after it, the first call leaves the set empty, the second adds A and requests a
    // bid, and the third finds A and returns.
    if (requested.count(adUnitId) != 0 || !_initialized) {
        co_return;
    }
    // Noted before the lookup: a unit without a slot is not tried again either.
    requested.insert(adUnitId);
    // As the unit is already noted, a second load of it during the wait below returns at once
    // instead of sending another request.
    std::string slot;
    if (!Lookup(texts.slotKey, slot)) {
        _logger->LogTrace(texts.notFound);
        co_return;
    }
    if (slot.empty()) {
        _logger->LogWarning(texts.empty);
        co_return;
    }
    _logger->LogTrace(std::string(texts.loading) + adUnitId + "...");
    std::shared_ptr<sim::BidRequest> request =
        std::make_shared<sim::VideoBidRequest>(kVideoWidth, kVideoHeight, slot);
    const AmazonMaxAdResponse response = co_await ExecuteAmazonAdRequest(request);
    SetOutcome(format, adUnitId, response);
}

// Turns the request's two callbacks into one awaitable result. A bid error comes back as an
// ordinary value with AdError filled, not as an exception, so the callers can pass it on to the
// mediation SDK.
engine::Task<AmazonAdMonitor::AmazonMaxAdResponse>
AmazonAdMonitor::ExecuteAmazonAdRequest(std::shared_ptr<sim::BidRequest> adRequest) {
    _logger->LogTrace(std::string("Executing AdRequest: ") + adRequest->ClassName());
    engine::TaskCompletionSource<AmazonMaxAdResponse> done;
    // The callbacks hold the logger itself, not this, so they do not depend on the monitor still
    // being alive.
    std::shared_ptr<Logging::ILogger> logger = _logger;
    adRequest->SetNetworkInfo(kMediationNetwork);
    adRequest->OnFailure([done, logger](const sim::BidError& error) mutable {
        logger->LogTrace("Ad load error: " + error.Message);
        done.TrySetResult(AmazonMaxAdResponse{error, std::nullopt});
    });
    adRequest->OnSuccess([done, logger](const sim::BidResponse& response) mutable {
        logger->LogTrace("Ad load succeed");
        done.TrySetResult(AmazonMaxAdResponse{std::nullopt, response});
    });
    // Comes after both callbacks are set, so that an answer given during the call is not lost.
    adRequest->LoadAd();
    co_return co_await done.GetTask();
}

void AmazonAdMonitor::SetOutcome(sim::AdFormat format, const std::string& adUnitId,
                                 const AmazonMaxAdResponse& response) {
    sim::MediationSdk& sdk = sim::MediationSdk::Instance();
    // Each callback fills one of the two fields, so a request stores one parameter: the error
    // under amazon_ad_error or the bid under amazon_ad_response.
    if (response.AdError) {
        sdk.SetLocalExtraParameter(format, adUnitId, "amazon_ad_error", *response.AdError);
    } else if (response.AdResponse) {
        sdk.SetLocalExtraParameter(format, adUnitId, "amazon_ad_response", *response.AdResponse);
    }
}

} // namespace Tarvik::Sdk::MediationMax::Amazon
