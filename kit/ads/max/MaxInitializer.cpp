/*
 * Starts the mediation SDK once for all providers and lets each caller await the same outcome. The
 * first Initialize launches Start, which waits for the analytics, passes on the ad consent and
 * then runs DoInitializeMaxSdk with the user id. The result, success or exception, is stored in
 * started_, so later callers receive it without a new attempt.
 */
#include "kit/ads/max/MaxInitializer.h"

#include "kit/quill/AdWaterfallConfig.h"
#include "kit/sim/MediationSdk.h"

namespace Tarvik::Sdk::MediationMax {

namespace {

// Appends in the config's order and keeps duplicates.
template <typename Record>
void AddAdUnits(Configuration::IConfigService& service, std::vector<std::string>& units) {
    const std::shared_ptr<const Record> record = service.GetHandle<Record>()->Config();
    for (const TarvikGames::AdPlacementConfig& ad : record->Ads) {
        units.push_back(ad.AdUnitId);
    }
}

// Units "a" and "b" give "a,b"; no units give an empty text.
std::string Joined(const std::vector<std::string>& units) {
    std::string text;
    for (const std::string& unit : units) {
        text += (text.empty() ? "" : ",") + unit;
    }
    return text;
}

} // namespace

MaxInitializer::MaxInitializer(std::shared_ptr<IExternalAnalytics> externalAnalytics,
                               std::shared_ptr<Configuration::IConfigService> configService,
                               Privacy::PrivacyService& privacyService)
    : _externalAnalytics(std::move(externalAnalytics)), _configService(std::move(configService)),
      _privacyService(privacyService) {}

engine::Task<> MaxInitializer::Initialize() {
    if (!started_) {
        // Set before anything else, so the start is never tried twice.
        started_.emplace();
        // The returned task is dropped on purpose: Start catches everything and reports through
        // started_.
        Start();
    }
    engine::Task<> started = started_->GetTask();
    co_await started;
}

engine::Task<> MaxInitializer::Start() {
    engine::TaskCompletionSource<> started = *started_;
    try {
        co_await _externalAnalytics->Initialize();
        // Subscribing before the current status is read leaves no gap in which a change is lost.
        // Both come before the SDK starts, so it starts with the consent already set.
        _privacyService.ConsentStatusChanged().Add(&MaxInitializer::OnConsentStatusChanged);
        OnConsentStatusChanged(Privacy::ConsentKind::AdsTailoring,
                               _privacyService.GetConsentStatus(Privacy::ConsentKind::AdsTailoring));
        co_await DoInitializeMaxSdk(_externalAnalytics->UserId());
        started.TrySetResult();
    } catch (...) {
        started.TrySetException(std::current_exception());
    }
}

engine::Task<> MaxInitializer::DoInitializeMaxSdk(std::string userId) {
    std::vector<std::string> units;
    AddAdUnits<TarvikGames::InterstitialWaterfallConfig>(*_configService, units);
    AddAdUnits<TarvikGames::RewardedWaterfallConfig>(*_configService, units);
    AddAdUnits<TarvikGames::BannerWaterfallConfig>(*_configService, units);
    sim::MediationSdk& sdk = sim::MediationSdk::Instance();
    sdk.SetExtraParameter("disable_b2b_ad_unit_ids", Joined(units));
    sdk.SetUserId(userId);
    engine::TaskCompletionSource<> initialized;
    // Added before InitializeSdk, so even a notice raised during that call is caught. The lambda's
    // copy shares its state with the local source.
    const std::uint64_t handler = sdk.OnSdkInitialized.Add(
        [initialized](const sim::SdkConfiguration&) mutable { initialized.TrySetResult(); });
    try {
        sdk.InitializeSdk(units);
        co_await initialized.GetTask();
    } catch (...) {
        // Removed on failure as well as on success, so no handler stays behind.
        sdk.OnSdkInitialized.Remove(handler);
        throw;
    }
    sdk.OnSdkInitialized.Remove(handler);
}

void MaxInitializer::OnConsentStatusChanged(Privacy::ConsentKind consentKind,
                                            Privacy::ConsentStatus consentStatus) {
    if (consentKind != Privacy::ConsentKind::AdsTailoring) {
        return;
    }
    // Consent that was never asked for is not consent.
    sim::MediationSdk::Instance().SetHasUserConsent(consentStatus == Privacy::ConsentStatus::Granted);
}

} // namespace Tarvik::Sdk::MediationMax
