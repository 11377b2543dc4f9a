#pragma once

#include <memory>
#include <optional>

#include "engine/async/TaskCompletionSource.h"
#include "kit/ads/max/IExternalAnalytics.h"
#include "kit/configuration/IConfigService.h"
#include "kit/quill/PrivacyService.h"

namespace Tarvik::Sdk::MediationMax {

/// Starts the mediation SDK once for the whole module.
class IMaxInitializer {
public:
    virtual ~IMaxInitializer() = default;
    /// The first call starts the SDK; every call completes with the start's outcome.
    virtual engine::Task<> Initialize() = 0;
};

/// Binds the ads-tailoring consent to the SDK, gives it every ad unit of the waterfalls and the user id,
/// and starts it. A start that fails is reported as failed to every caller, and never tried again.
class MaxInitializer : public IMaxInitializer {
public:
    MaxInitializer(std::shared_ptr<IExternalAnalytics> externalAnalytics,
                   std::shared_ptr<Configuration::IConfigService> configService,
                   Privacy::PrivacyService& privacyService);

    engine::Task<> Initialize() override;
    /// Passes an ads-tailoring consent to the SDK: given only when granted.
    static void OnConsentStatusChanged(Privacy::ConsentKind consentKind,
                                       Privacy::ConsentStatus consentStatus);

private:
    engine::Task<> Start();
    engine::Task<> DoInitializeMaxSdk(std::string userId);

    std::shared_ptr<IExternalAnalytics> _externalAnalytics;
    std::shared_ptr<Configuration::IConfigService> _configService;
    Privacy::PrivacyService& _privacyService;
    std::optional<engine::TaskCompletionSource<>> started_;
};

} // namespace Tarvik::Sdk::MediationMax
