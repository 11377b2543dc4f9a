#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"

namespace TarvikGames {

/// A module that must act before the mediation SDK starts and before each ad load. It adds itself to
/// Subscribers; the mediation module reads the list once, when it is made.
class AppLovinPreInitializationService {
public:
    virtual ~AppLovinPreInitializationService() = default;
    /// The service's name for log lines.
    virtual std::string ServiceName() const = 0;
    /// The shared list of registered services.
    static std::vector<std::shared_ptr<AppLovinPreInitializationService>>& Subscribers();

    /// Runs when the interstitial monitors initialise.
    virtual void BeforeInitialization() = 0;
    /// Runs before each banner load of the unit.
    virtual engine::Task<> BeforeBannerLoad(std::string bannerAdId) = 0;
    /// Runs before each interstitial load of the unit.
    virtual engine::Task<> BeforeInterstitialLoad(std::string interstitialAdId) = 0;
    /// Runs before each rewarded load of the unit.
    virtual engine::Task<> BeforeRewardedVideoLoad(std::string rewardedVideoAdId) = 0;
};

} // namespace TarvikGames
