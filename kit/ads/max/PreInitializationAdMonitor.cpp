/*
 * Passes the ad module's start and its ad loads on to the subscribed pre-initialisation services.
 * The monitor receives the calls of the three formats and forwards them to one controller, which
 * runs the matching step of each service in subscription order. The services are awaited one by
 * one, so a load waits for the sum of their times, and an exception from one is logged without
 * stopping the next.
 */
#include "kit/ads/max/PreInitializationAdMonitor.h"

#include "kit/core/LoggerFactory.h"

namespace TarvikGames {

// Returned by reference, so what a caller adds goes into the same list that the monitor copies
// when it is constructed.
std::vector<std::shared_ptr<AppLovinPreInitializationService>>&
AppLovinPreInitializationService::Subscribers() {
    static std::vector<std::shared_ptr<AppLovinPreInitializationService>> subscribers;
    return subscribers;
}

} // namespace TarvikGames

namespace Tarvik::Sdk::MediationMax {

using TarvikGames::AppLovinPreInitializationService;

PreInitializationController::PreInitializationController(
    std::vector<std::shared_ptr<AppLovinPreInitializationService>> services,
    std::shared_ptr<Logging::ILogger> logger)
    : _services(std::move(services)), _logger(std::move(logger)) {}

void PreInitializationController::BeforeInitialization() {
    for (const std::shared_ptr<AppLovinPreInitializationService>& service : _services) {
        // The try sits inside the loop, so that a throwing service costs only its own step.
        try {
            service->BeforeInitialization();
        } catch (const std::exception& error) {
            _logger->LogError("Exception while executing BeforeInitialization for service " +
                                  service->ServiceName(),
                              error);
        }
    }
}

// The unit id is taken by value because the coroutine uses it again after each wait, when a
// caller's string may be gone. failureText is a bare pointer and must outlive the task, as the
// string literals passed here do.
engine::Task<> PreInitializationController::BeforeLoad(LoadStep step, std::string adUnitId,
                                                       const char* failureText) {
    for (const std::shared_ptr<AppLovinPreInitializationService>& service : _services) {
        try {
            // The member pointer chooses the step, which lets the three formats share this loop.
            // With services taking one and two seconds, the task ends after about three.
            co_await ((*service).*step)(adUnitId);
        } catch (const std::exception& error) {
            _logger->LogError(failureText + service->ServiceName(), error);
        }
    }
}

engine::Task<> PreInitializationController::BeforeInterstitialAdLoad(std::string adUnitId) {
    return BeforeLoad(
        &AppLovinPreInitializationService::BeforeInterstitialLoad, std::move(adUnitId),
        "Exception while executing preloading Interstitial ad with pre-initialization service ");
}

engine::Task<> PreInitializationController::BeforeBannerAdLoad(std::string adUnitId) {
    return BeforeLoad(&AppLovinPreInitializationService::BeforeBannerLoad, std::move(adUnitId),
                      "Exception while executing preloading Banner ad with pre-initialization service ");
}

engine::Task<> PreInitializationController::BeforeRewardedVideoAdLoad(std::string adUnitId) {
    return BeforeLoad(
        &AppLovinPreInitializationService::BeforeRewardedVideoLoad, std::move(adUnitId),
        "Exception while executing preloading Rewarded Video ad with pre-initialization service ");
}

PreInitializationAdMonitor::PreInitializationAdMonitor()
    : _controller(std::make_shared<PreInitializationController>(
          AppLovinPreInitializationService::Subscribers(),
          Logging::LoggerFactory::Create("Tarvik.Sdk.MediationMax"))) {}

// Nothing is awaited here: BeforeInitialization runs straight through, and the coroutine form only
// meets the interface.
engine::Task<> PreInitializationAdMonitor::InitializeInterstitial() {
    _controller->BeforeInitialization();
    co_return;
}

// The id is copied into the controller's by-value parameter during this call, so the reference
// need not outlive it.
engine::Task<> PreInitializationAdMonitor::BeforeInterstitialLoad(const std::string& adUnitId) {
    return _controller->BeforeInterstitialAdLoad(adUnitId);
}

engine::Task<> PreInitializationAdMonitor::BeforeRewardedLoad(const std::string& adUnitId) {
    return _controller->BeforeRewardedVideoAdLoad(adUnitId);
}

engine::Task<> PreInitializationAdMonitor::BeforeAdLoadAsync(const std::string& adUnitId,
                                                             const Ads::IReadOnlyBannerStyle&) {
    return _controller->BeforeBannerAdLoad(adUnitId);
}

} // namespace Tarvik::Sdk::MediationMax
