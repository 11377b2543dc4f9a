/*
 * Starts and stops the kit around one shared state. Start creates the ad facade and launches a
 * coroutine that runs configuration, consents and the user id, reports pre-initialization, then
 * loads the second configuration and the ads before it reports completion. Shutdown raises a
 * generation number, and the coroutine compares it with its own after its waits, so a stale
 * start-up stops without touching the state of a newer one.
 */
#include "kit/quill/TarvikQuill.h"

#include "engine/async/Delay.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "kit/configuration/Config.h"
#include "kit/core/ExceptionText.h"
#include "kit/quill/Adverts.h"
#include "kit/quill/AnalyticsEventTracker.h"
#include "kit/quill/Config.h"
#include "kit/quill/Identifiers.h"
#include "kit/quill/PrivacyService.h"
#include "kit/quill/VariantryPatchSource.h"
#include "kit/variantry/VariantryService.h"

namespace TarvikGames {

namespace {

class Initialization : public ITarvikQuillInitialization {
public:
    bool IsInitialized() const override { return initialized; }
    engine::Event<>& Initialized() override { return initializedEvent; }
    bool IsPreInitializationCompleted() const override { return preInitialized; }
    engine::Event<>& PreInitializationCompleted() override { return preInitializedEvent; }

    bool initialized = false;
    bool preInitialized = false;
    engine::Event<> initializedEvent;
    engine::Event<> preInitializedEvent;
};

// Non-null ads means the kit is started. The generation grows by one per Shutdown and is never
// reset, so an old start-up cannot match again.
struct KitState {
    Initialization bridge;
    std::shared_ptr<Adverts> ads;
    int generation = 0;
};

KitState& SharedKit() {
    static KitState state;
    return state;
}

// Turns the callback into an awaitable task; an error given to the callback is rethrown at the
// co_await and reaches the first-phase catch.
engine::Task<> InitializeConfigurationStore() {
    engine::TaskCompletionSource<> done;
    Tarvik::Sdk::Configuration::Config::Initialize([done](std::exception_ptr error) mutable {
        if (error) {
            done.TrySetException(error);
        } else {
            done.TrySetResult();
        }
    });
    co_await done.GetTask();
}

void Raise(engine::Event<>& event, const char* name) {
    try {
        event.Invoke();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Error while invoking ") + name + ": " +
                           Tarvik::Sdk::Foundation::ExceptionText(error));
    }
    // Each event is raised once per start, so its subscribers are dropped, even if one threw. Code
    // that comes later must read the flag instead.
    event.Clear();
}

// Real seconds between two looks at the network while the ad providers wait for it.
constexpr float kConnectivityPollSeconds = 0.5f;

// The ad networks start only once the device is online: a start without a network fails for the session.
engine::Task<> WaitForConnectivity(int generation) {
    bool logged = false;
    // Ends on a network or on a shutdown, so the caller must compare the generation again.
    while (SharedKit().generation == generation &&
           engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) {
        if (!logged) {
            engine::Log::Info("Kit start-up: waiting for the network before starting the ad providers");
            logged = true;
        }
        co_await engine::Delay(kConnectivityPollSeconds);
    }
}

// The facade's layers outlive a shut-down kit only as long as a provider's start is awaited.
engine::Task<> InitializeAdverts(int generation) {
    try {
        SharedKit().ads->CreateProviders();
    } catch (const std::exception& error) {
        engine::Log::Error("The advertising providers could not be made; no ads are offered: " +
                           Tarvik::Sdk::Foundation::ExceptionText(error));
        // A normal return: start-up still goes on to raise Initialized, just without ads.
        co_return;
    }
    // Initialized waits for this too, so on an offline device it is not raised until a network
    // appears.
    co_await WaitForConnectivity(generation);
    if (SharedKit().generation != generation) {
        co_return;
    }
    co_await SharedKit().ads->InitializeAsync();
}

engine::Task<> InitializeAsync(int generation) {
    // First phase: a failure here is logged and the kit goes on.
    std::exception_ptr failure;
    // One try spans all three steps: if the store fails, the consents and the user id are skipped,
    // yet pre-initialization is still reported.
    try {
        co_await InitializeConfigurationStore();
        engine::Task<> consents = Tarvik::Sdk::Privacy::PrivacyService::Instance().RequestAllConsents();
        co_await consents;
        // Called for its side effect: the first run creates and saves the id here.
        Identifiers::GetUserId();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        engine::Log::Error("Kit start-up: " + Tarvik::Sdk::Foundation::ExceptionText(failure));
    }
    // A start-up begun with generation 0 finds 1 here if Shutdown ran during an await, and leaves
    // quietly.
    if (SharedKit().generation != generation) {
        co_return;
    }
    // Set before the raise, so a handler that reads the flag already sees true.
    SharedKit().bridge.preInitialized = true;
    Raise(SharedKit().bridge.preInitializedEvent, "PreInitializationCompleted");

    co_await Mirrox::Config::Initialize();
    if (SharedKit().generation != generation) {
        co_return;
    }
    co_await InitializeAdverts(generation);
    if (SharedKit().generation != generation) {
        co_return;
    }
    SharedKit().bridge.initialized = true;
    Raise(SharedKit().bridge.initializedEvent, "Initialized");
}

} // namespace

void TarvikQuill::Start() {
    KitState& state = SharedKit();
    if (state.ads != nullptr) {
        return;
    }
    // Must be set before InitializeAsync runs, which reaches the facade through the shared state.
    state.ads = std::make_shared<Adverts>();
    Adverts::RegisterRecords();
    AnalyticsEventTracker::Initialize();
    VariantryPatchSource::Register();
    InitializeAsync(state.generation);
}

void TarvikQuill::Shutdown() {
    KitState& state = SharedKit();
    // Comes first, so a start-up still waiting is already stale while the services are taken down.
    ++state.generation;
    Tarvik::Sdk::Variantry::VariantryService::Instance()->CancelRequests();
    Tarvik::Sdk::Variantry::VariantryService::SetInstance(nullptr);
    Mirrox::Config::Deinitialize();
    Tarvik::Sdk::Configuration::Config::Deinitialize();
    AnalyticsEventTracker::Reset();
    // Assigned in place: references from Bridge stay valid and read false again until the next
    // start completes.
    state.bridge = Initialization();
    state.ads = nullptr;
}

ITarvikQuillInitialization& TarvikQuill::Bridge() {
    return SharedKit().bridge;
}

// Null before Start and after Shutdown. The kit owns the facade, so callers should not keep the
// pointer across a shutdown.
Tarvik::Sdk::Ads::IAdverts* TarvikQuill::Ads() {
    return SharedKit().ads.get();
}

} // namespace TarvikGames
