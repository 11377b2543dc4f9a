/*
 * Keeps a process-wide list of monitor factories and wires the ads module from it. Register fills
 * the list and offers the provider class to the service locator. Constructing that class builds
 * one analytics bridge and one SDK initializer, configures the mediation SDK, makes the monitors
 * and gives each of the three format providers the monitors that serve it. A monitor registered
 * after the construction is not picked up, so registrations have to come first.
 */
#include "kit/ads/max/MaxServiceProvider.h"

#include <vector>

#include "kit/ads/max/GameClock.h"
#include "kit/ads/max/PreInitializationAdMonitor.h"
#include "kit/ads/max/TarvikSdkAnalytics.h"
#include "kit/configuration/Config.h"
#include "kit/configuration/ConfigInfo.h"
#include "kit/core/LoggerFactory.h"
#include "kit/quill/AdType.h"
#include "kit/quill/ServiceLocator.h"
#include "kit/sim/SimMediationSdkConfig.h"

namespace Tarvik::Sdk::MediationMax {

namespace {

struct MonitorRegistration {
    std::string fullName;
    MaxServiceProvider::MonitorFactory factory;
};

// A function-local static, built on first use, so a registration made during static initialisation
// finds the list ready whatever the link order.
std::vector<MonitorRegistration>& Monitors() {
    static std::vector<MonitorRegistration> monitors;
    return monitors;
}

// One object per monitor class; a class that cannot be made is left out.
std::vector<AdMonitorSet> InstantiateMonitors() {
    std::vector<AdMonitorSet> made;
    for (const MonitorRegistration& registration : Monitors()) {
        try {
            made.push_back(registration.factory());
        } catch (...) {
        }
    }
    return made;
}

// The member pointer selects the format: of three sets where two have Banner filled,
// &AdMonitorSet::Banner returns those two, in registration order.
template <typename Monitor>
std::vector<std::shared_ptr<Monitor>> OfFormat(const std::vector<AdMonitorSet>& monitors,
                                               std::shared_ptr<Monitor> AdMonitorSet::*format) {
    std::vector<std::shared_ptr<Monitor>> found;
    for (const AdMonitorSet& set : monitors) {
        if (set.*format != nullptr) {
            found.push_back(set.*format);
        }
    }
    return found;
}

} // namespace

void MaxServiceProvider::Register() {
    static const bool registered = [] {
        // The constructor asks for this record's handle, so the record is registered before the
        // locator can make the provider.
        Configuration::ConfigInfo::Register<sim::SimMediationSdkConfig>();
        RegisterMonitor("Tarvik.Sdk.MediationMax.PreInitializationAdMonitor",
                        MonitorOf<PreInitializationAdMonitor>());
        TarvikGames::ServiceLocator::Register(kFullName,
                                              [] { return std::make_shared<MaxServiceProvider>(); });
        return true;
    }();
    (void)registered;
}

void MaxServiceProvider::RegisterMonitor(const std::string& fullName, MonitorFactory factory) {
    for (const MonitorRegistration& registration : Monitors()) {
        // The first registration of a name wins; a repeat is dropped, so one name never yields two
        // objects.
        if (registration.fullName == fullName) {
            return;
        }
    }
    Monitors().push_back({fullName, std::move(factory)});
}

MaxServiceProvider::MaxServiceProvider() {
    std::shared_ptr<Logging::ILogger> logger = Logging::LoggerFactory::Create("Tarvik.Sdk.MediationMax");
    auto bridge = std::make_shared<TarvikSdkAnalytics>();
    auto initializer = std::make_shared<MaxInitializer>(bridge, Configuration::Config::Service(),
                                                        Privacy::PrivacyService::Instance());
    sim::MediationSdk::Instance().Configure(
        *Configuration::Config::GetHandle<sim::SimMediationSdkConfig>()->Config());
    GameClock::Init();
    // Made once and shared by the three providers, so a monitor serving several formats keeps one
    // state across them; a call per format would make separate objects.
    const std::vector<AdMonitorSet> monitors = InstantiateMonitors();
    _interstitialAdProvider = std::make_shared<ApplovinMaxInterstitialAdProvider>(
        logger, initializer,
        std::make_shared<AdAnalytics>(bridge, static_cast<int>(TarvikGames::AdType::Interstitial)),
        OfFormat(monitors, &AdMonitorSet::Interstitial));
    _rewardedAdProvider = std::make_shared<ApplovinMaxRewardedAdProvider>(
        logger, initializer,
        std::make_shared<AdAnalytics>(bridge, static_cast<int>(TarvikGames::AdType::RewardedVideo)),
        OfFormat(monitors, &AdMonitorSet::Rewarded));
    _bannerAdProvider = std::make_shared<ApplovinMaxBannerAdProvider>(
        logger, initializer,
        std::make_shared<AdAnalytics>(bridge, static_cast<int>(TarvikGames::AdType::Banner)),
        OfFormat(monitors, &AdMonitorSet::Banner));
}

} // namespace Tarvik::Sdk::MediationMax
