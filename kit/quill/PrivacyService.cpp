/*
 * Answers consent queries by kind from a fixed list of providers and passes their changes on with
 * the kind attached. RequestAllConsents walks the same list, waiting for each answer before it
 * asks the next.
 */
#include "kit/quill/PrivacyService.h"

#include "engine/core/Log.h"
#include "kit/core/ExceptionText.h"

namespace Tarvik::Sdk::Privacy {

// Uses the default empty list, so each kind reads NotDetermined and a request for all ends without
// asking.
PrivacyService& PrivacyService::Instance() {
    static PrivacyService instance;
    return instance;
}

PrivacyService::PrivacyService(std::vector<std::shared_ptr<IConsentProvider>> providers)
    : providers_(std::move(providers)) {
    for (const std::shared_ptr<IConsentProvider>& provider : providers_) {
        const ConsentKind kind = provider->Kind();
        // Reads the status back through the lookup: if two providers share a kind, a change in the
        // second reports the first one's answer.
        subscriptions_.push_back(provider->StatusChanged().Add(
            [this, kind] { consentStatusChanged_.Invoke(kind, GetConsentStatus(kind)); }));
    }
}

PrivacyService::~PrivacyService() {
    for (size_t i = 0; i < providers_.size(); ++i) {
        // Index i pairs a provider with its handle. The handlers capture this, and the shared
        // providers may outlive the service.
        providers_[i]->StatusChanged().Remove(subscriptions_[i]);
    }
}

const IConsentProvider* PrivacyService::ProviderFor(ConsentKind kind) const {
    for (const std::shared_ptr<IConsentProvider>& provider : providers_) {
        if (provider->Kind() == kind) {
            return provider.get();
        }
    }
    return nullptr;
}

ConsentStatus PrivacyService::GetConsentStatus(ConsentKind kind) const {
    const IConsentProvider* provider = ProviderFor(kind);
    if (provider == nullptr) {
        return ConsentStatus::NotDetermined;
    }
    return provider->IsApplicable() ? provider->Status() : ConsentStatus::Granted;
}

engine::Task<> PrivacyService::RequestAllConsents() {
    // Copied: the service may be asked again, or change, while a request waits for the player.
    const std::vector<std::shared_ptr<IConsentProvider>> providers = providers_;
    for (const std::shared_ptr<IConsentProvider>& provider : providers) {
        // Checked when its turn comes, so an earlier answer can still change whether this one
        // applies.
        if (!provider->IsApplicable()) {
            continue;
        }
        std::exception_ptr failure;
        try {
            engine::Task<> request = provider->RequestConsent();
            co_await request;
        } catch (...) {
            failure = std::current_exception();
        }
        // Failure is local to one round, so the next provider is still asked.
        if (failure) {
            engine::Log::Error("Consent request failed: " + Foundation::ExceptionText(failure));
        }
    }
}

} // namespace Tarvik::Sdk::Privacy
