/*
 * Starts the ad-quality SDK once and lets any number of callers wait for the outcome. The first
 * Initialize stores a completion source in the static state and launches Attempt; later callers
 * await the same source. Attempt ends by setting the flags, raising the event and completing the
 * source, in that order, so resumed callers see the final flags. A disabled module, a missing key
 * or a failed start ends the same way, with only the success flag left false.
 */
#include "kit/ads/appharbr/AppHarbrInitializer.h"

#include <optional>

#include "engine/async/TaskCompletionSource.h"
#include "engine/platform/Application.h"
#include "kit/ads/appharbr/AppHarbrSdkConfig.h"
#include "kit/configuration/Config.h"
#include "kit/core/LoggerFactory.h"
#include "kit/sim/AdQualitySdk.h"

namespace Tarvik::Sdk::AppHarbrMax {

namespace {

// The mediation service the ad-quality SDK is told it works with.
constexpr const char* kMediationPlatform = "MEDIATION_MAX";

// An empty attempt means not started, a set attempt with initialized false means running, and
// initialized true means finished, whether or not it succeeded.
struct InitializerState {
    bool initializedSuccessfully = false;
    bool initialized = false;
    std::optional<engine::TaskCompletionSource<>> attempt;
    engine::Event<bool> initializedEvent;
};

// A function-local static is built on first use, so the state is ready even for callers that run
// during static initialisation.
InitializerState& State() {
    static InitializerState state;
    return state;
}

std::shared_ptr<Logging::ILogger> Logger() {
    return Logging::LoggerFactory::Create("Tarvik.Sdk.AppHarbrMax.AppHarbrInitializer");
}

// Only the running platform's key is required: on Android an empty iOS key does not matter. Other
// platforms answer false without logging, so the SDK is not started there.
bool PlatformKeyIsSet(const AppHarbrSdkConfig& config) {
    switch (engine::Application::Platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
        if (config.IosApiKey.empty()) {
            Logger()->LogError("IOSApiKey not set in AppHarbrSdkConfig.");
            return false;
        }
        return true;
    case engine::RuntimePlatform::Android:
        if (config.AndroidApiKey.empty()) {
            Logger()->LogError("AndroidApiKey not set in AppHarbrSdkConfig.");
            return false;
        }
        return true;
    case engine::RuntimePlatform::Other:
        break;
    }
    return false;
}

engine::Task<> Attempt() {
    InitializerState& state = State();
    // A copy, because Reset may empty the stored attempt while this coroutine waits; the callers
    // already waiting are still released through it.
    engine::TaskCompletionSource<> attempt = *state.attempt;
    try {
        const std::shared_ptr<const AppHarbrSdkConfig> config =
            Configuration::Config::GetHandle<AppHarbrSdkConfig>()->Config();
        if (config->Enabled && PlatformKeyIsSet(*config)) {
            engine::TaskCompletionSource<bool> started;
            sim::AdQualitySdk& sdk = sim::AdQualitySdk::Instance();
            // Added before Initialize so that a completion reported during that call is not
            // missed. No error text gives true, and any text, even an empty one, gives false.
            sdk.OnInitializationComplete.Add([started](const std::optional<std::string>& error) mutable {
                if (error) {
                    Logger()->LogError("AppHarbr initialization failed with error: " + *error);
                }
                started.TrySetResult(!error);
            });
            sdk.Initialize(config->AndroidApiKey, config->IosApiKey, config->IsDebug, kMediationPlatform);
            if (co_await started.GetTask()) {
                state.initializedSuccessfully = true;
                Logger()->LogTrace("AppHarbr initialization completed successfully!");
            }
        }
    } catch (const std::exception& error) {
        Logger()->LogError("AppHarbr initialization failed", error);
    }
    // Placed after the try block so that each outcome reaches it. The flag is set before the
    // raise, so handlers already see the attempt as finished.
    state.initialized = true;
    state.initializedEvent.Invoke(state.initializedSuccessfully);
    attempt.TrySetResult();
}

} // namespace

engine::Task<> AppHarbrInitializer::Initialize() {
    InitializerState& state = State();
    // The source must exist before Attempt runs, since Attempt dereferences it at once. It stays
    // set after a failure, so later calls do not retry; they return with the first outcome.
    if (!state.attempt) {
        state.attempt.emplace();
        Attempt();
    }
    engine::Task<> attempt = state.attempt->GetTask();
    co_await attempt;
}

bool AppHarbrInitializer::InitializedSuccessfully() {
    return State().initializedSuccessfully;
}

bool AppHarbrInitializer::Initialized() {
    return State().initialized;
}

engine::Event<bool>& AppHarbrInitializer::OnAppHarbrInitialized() {
    return State().initializedEvent;
}

// Replaces the whole state, so handlers added to the event are dropped along with the flags, and
// the next Initialize makes a new attempt.
void AppHarbrInitializer::Reset() {
    State() = InitializerState{};
}

} // namespace Tarvik::Sdk::AppHarbrMax
