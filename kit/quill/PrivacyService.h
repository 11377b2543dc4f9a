#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "kit/quill/IConsentProvider.h"

namespace Tarvik::Sdk::Privacy {

/// The player's consents, as the kit and the advertising back ends read them. Main thread.
class PrivacyService {
public:
    /// The kit's service; this build registers no consent providers.
    static PrivacyService& Instance();

    /// A service over the providers (the first one of a kind answers for it).
    explicit PrivacyService(std::vector<std::shared_ptr<IConsentProvider>> providers = {});
    /// Stops listening to the providers.
    ~PrivacyService();
    PrivacyService(const PrivacyService&) = delete;
    PrivacyService& operator=(const PrivacyService&) = delete;

    /// NotDetermined without a provider for the kind, Granted when the consent does not apply, else the
    /// provider's answer.
    ConsentStatus GetConsentStatus(ConsentKind kind) const;
    /// Raised with the kind and its status after every change a provider reports.
    engine::Event<ConsentKind, ConsentStatus>& ConsentStatusChanged() { return consentStatusChanged_; }
    /// Asks every provider whose consent applies, one after the other; a failing one is logged and skipped.
    engine::Task<> RequestAllConsents();

private:
    const IConsentProvider* ProviderFor(ConsentKind kind) const;

    std::vector<std::shared_ptr<IConsentProvider>> providers_;
    std::vector<engine::EventHandle> subscriptions_;
    engine::Event<ConsentKind, ConsentStatus> consentStatusChanged_;
};

} // namespace Tarvik::Sdk::Privacy
