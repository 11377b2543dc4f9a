/*
 * Runs the remote-tuning store on one shared state behind static methods. Initialize subscribes to
 * the experiment service, starts it and fetches; the service's events then carry parameters into
 * the database and segmentation into the observables, identifiers and relay. Readers may look at
 * any time, but the store counts as initialised only after the first fetch has ended. Deinitialize
 * undoes the subscriptions and makes a new Initialize possible.
 */
#include "kit/quill/Config.h"

#include <optional>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Log.h"
#include "kit/core/ExceptionText.h"
#include "kit/quill/AnalyticsEventTracker.h"
#include "kit/quill/Identifiers.h"
#include "kit/quill/TarvikQuillManifestConfiguration.h"
#include "kit/quill/VariantryRefreshRelay.h"
#include "kit/variantry/VariantryService.h"

namespace TarvikGames::Mirrox {

using Tarvik::Sdk::Configuration::Json;
using Tarvik::Sdk::Variantry::CompletedRequestInfo;
using Tarvik::Sdk::Variantry::IVariantryService;
using Tarvik::Sdk::Variantry::VariantryService;

namespace {

// A non-null service means that Initialize has begun, while the initialized flag means that it has
// finished. The event handles belong to the service held here and have meaning only together with
// it.
struct StoreState {
    std::shared_ptr<IVariantryService> service;
    engine::EventHandle configUpdated = 0;
    engine::EventHandle segmentationUpdated = 0;
    engine::EventHandle requestCompleted = 0;
    engine::EventHandle attemptFailed = 0;
    bool initialized = false;
    engine::Event<> onInitialized;
    bool fetchAttemptFailed = false;
    engine::Event<> onFetchAttemptFailed;
    DynamicVariableDatabase database;
    bool automaticallyApply = true;
    Observable<std::string> variantryId;
    Observable<std::vector<std::string>> variantIds;
    Mirrox::SegmentationIdentifiers segmentationIdentifiers;
    std::unique_ptr<VariantryRefreshRelay> relay;
};

StoreState& SharedStore() {
    static StoreState state;
    return state;
}

// Needs a non-null service, which both callers ensure. An exception is logged here so that it does
// not travel back into the service's event; parameters handled before it keep their new values.
void FillDatabase() {
    try {
        SharedStore().database.Update(SharedStore().service->Config().Parameters);
    } catch (const std::exception& error) {
        engine::Log::Error("There was an error trying to update DVR database\n" +
                           Tarvik::Sdk::Foundation::ExceptionText(error));
    }
}

void OnConfigUpdated() {
    // The hash follows the service at once, even with automatic applying off, so it can be ahead
    // of the database until ApplyPendingConfigUpdates runs.
    SharedStore().segmentationIdentifiers.ConfigHash = SharedStore().service->Config().Hash;
    if (SharedStore().automaticallyApply) {
        FillDatabase();
    }
}

void OnSegmentationInfoUpdated() {
    const Tarvik::Sdk::Variantry::SegmentationInfo& info = SharedStore().service->SegmentationInfo();
    SharedStore().variantIds.SetValue(info.VariantIds());
    // The ids a and b become ["a","b"], and no ids become [].
    SharedStore().variantryId.SetValue(Json(info.VariantIds()).dump());
    Mirrox::SegmentationIdentifiers& identifiers = SharedStore().segmentationIdentifiers;
    identifiers.PlayerSegmentsId = info.SegmentBitArray();
    identifiers.SegmentationNames = info.SegmentNames();
    // Raised after both fields are set, so listeners never see new segments beside old names.
    identifiers.IdentifiersChanged.Invoke();
    // Initialize subscribes before it creates the relay, so an event may find none; Initialize
    // hands over the predicates itself later.
    if (SharedStore().relay != nullptr) {
        SharedStore().relay->SetPredicates(info.SegmentationEventPredicates());
    }
}

// On the main thread: the first failed attempt before initialisation tells those waiting for the values.
void OnAttemptFailed(const std::weak_ptr<IVariantryService>& from) {
    StoreState& state = SharedStore();
    // The posted call may arrive after Deinitialize or for another service. The null test matters:
    // an expired weak pointer locks to null and would otherwise equal an empty store's service.
    if (state.service == nullptr || state.service != from.lock() || state.initialized ||
        state.fetchAttemptFailed) {
        return;
    }
    // The flag is set before the handlers run, so one that asks FetchAttemptFailed gets true.
    // Clearing them afterwards makes each a one-time call.
    state.fetchAttemptFailed = true;
    state.onFetchAttemptFailed.Invoke();
    state.onFetchAttemptFailed.Clear();
}

// The error field is present either way, as JSON null when the request had none.
void OnRequestCompleted(const CompletedRequestInfo& info) {
    AnalyticsEventTracker::TrackEvent(
        AnalyticsEvent(VariantryRefreshRelay::kOwnEventCategory, "liveops_request_completed",
                       {{"request_path", info.RequestPath},
                        {"user_id", info.UserId},
                        {"duration", info.Duration.TotalSeconds()},
                        {"error", info.Error ? Json(*info.Error) : Json(nullptr)}}));
}

} // namespace

engine::Task<> Config::Initialize() {
    StoreState& state = SharedStore();
    // A second call returns at once even while the first is still fetching, so its completion does
    // not mean that the values are there; Initialized tells that.
    if (state.service != nullptr) {
        co_return;
    }
    std::shared_ptr<IVariantryService> service = VariantryService::Instance();
    state.service = service;
    // The handlers are added before the service starts, so what it publishes from its cached or
    // default response reaches the store.
    state.configUpdated = service->ConfigUpdated().Add(OnConfigUpdated);
    state.segmentationUpdated = service->SegmentationInfoUpdated().Add(OnSegmentationInfoUpdated);
    state.requestCompleted = service->AddRequestCompleted(OnRequestCompleted);
    // Attempts fail on the request's worker; the news goes to the main thread.
    const std::weak_ptr<IVariantryService> weakService = service;
    // The queue is taken here, on the calling thread, because the handler itself runs on a worker.
    // Without a queue the news is dropped. The weak pointer keeps the service from owning itself
    // through its own handler.
    state.attemptFailed =
        service->AddAttemptFailed([weakService, queue = engine::MainThreadQueue::Current()] {
            if (queue != nullptr) {
                queue->Post([weakService] { OnAttemptFailed(weakService); });
            }
        });
    // The relay's callback holds the service strongly and reads the user id anew for each fetch,
    // so dropping the service alone would not release it; Deinitialize drops the relay too.
    state.relay = std::make_unique<VariantryRefreshRelay>(
        [service] { return service->FetchConfig(Identifiers::GetUserId()); });
    std::string token;
    TarvikQuillManifestConfiguration::TryGetString(token, {"liveops", "token"});
    // A default response that does not read must not keep the game from its values: fetch anyway.
    std::exception_ptr failure;
    try {
        engine::Task<> started = service->Initialize(token);
        co_await started;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        engine::Log::Error("Variantry could not start from its cached or default response: " +
                           Tarvik::Sdk::Foundation::ExceptionText(failure));
    }
    engine::Task<> fetched = service->FetchConfig(Identifiers::GetUserId());
    co_await fetched;
    // Must come before the relay is touched, since Deinitialize may have destroyed it during
    // either wait.
    if (state.service != service) {
        co_return; // deinitialised meanwhile
    }
    state.relay->SetPredicates(service->SegmentationInfo().SegmentationEventPredicates());
    state.relay->Attach();
    // Set before the event is raised: a handler that adds another one then has it posted to the
    // queue, not put into the list that is about to be cleared.
    state.initialized = true;
    state.onInitialized.Invoke();
    state.onInitialized.Clear();
}

bool Config::Initialized() {
    return SharedStore().initialized;
}

// A late handler is posted, not called inline, so it does not run inside the caller's own call.
engine::EventHandle Config::AddOnInitialized(std::function<void()> handler) {
    if (!SharedStore().initialized) {
        return SharedStore().onInitialized.Add(std::move(handler));
    }
    if (const std::shared_ptr<engine::MainThreadQueue> queue = engine::MainThreadQueue::Current()) {
        queue->Post(std::move(handler));
    }
    return 0;
}

void Config::RemoveOnInitialized(engine::EventHandle handle) {
    SharedStore().onInitialized.Remove(handle);
}

bool Config::FetchAttemptFailed() {
    return SharedStore().fetchAttemptFailed;
}

// A handler added after the failure is not called for it, so ask FetchAttemptFailed as well.
engine::EventHandle Config::AddOnFetchAttemptFailed(std::function<void()> handler) {
    return SharedStore().onFetchAttemptFailed.Add(std::move(handler));
}

void Config::RemoveOnFetchAttemptFailed(engine::EventHandle handle) {
    SharedStore().onFetchAttemptFailed.Remove(handle);
}

// Attributes sent before Initialize or after Deinitialize are dropped, not queued.
void Config::SendUserAttributes(Json attributes) {
    if (SharedStore().service != nullptr) {
        SharedStore().service->PushAttributes(Identifiers::GetUserId(), std::move(attributes));
    }
}

Observable<std::string>& Config::VARIANTRY_ID() {
    return SharedStore().variantryId;
}

Observable<std::vector<std::string>>& Config::VariantIds() {
    return SharedStore().variantIds;
}

Mirrox::SegmentationIdentifiers& Config::SegmentationIdentifiers() {
    return SharedStore().segmentationIdentifiers;
}

bool Config::AutomaticallyApplyConfigUpdates() {
    return SharedStore().automaticallyApply;
}

void Config::SetAutomaticallyApplyConfigUpdates(bool apply) {
    SharedStore().automaticallyApply = apply;
}

void Config::ApplyPendingConfigUpdates() {
    if (SharedStore().service != nullptr) {
        FillDatabase();
    }
}

const DynamicVariableDatabase& Config::Database() {
    return SharedStore().database;
}

void Config::Deinitialize() {
    StoreState& state = SharedStore();
    if (state.service != nullptr) {
        // The handlers go before the pointer does, as the service may live on elsewhere and would
        // still call into this store.
        state.service->ConfigUpdated().Remove(state.configUpdated);
        state.service->SegmentationInfoUpdated().Remove(state.segmentationUpdated);
        state.service->RemoveRequestCompleted(state.requestCompleted);
        state.service->RemoveAttemptFailed(state.attemptFailed);
    }
    // This also stops an Initialize that is still waiting, at its check after the fetch.
    state.service = nullptr;
    state.relay = nullptr;
    state.initialized = false;
    state.onInitialized.Clear();
    state.fetchAttemptFailed = false;
    state.onFetchAttemptFailed.Clear();
    state.database.Clear();
    // The observables are assigned in place, so references already handed out still point to the
    // store's members.
    state.variantryId = Observable<std::string>();
    state.variantIds = Observable<std::vector<std::string>>();
    state.segmentationIdentifiers.PlayerSegmentsId.clear();
    state.segmentationIdentifiers.ConfigHash.clear();
    state.segmentationIdentifiers.SegmentationNames.clear();
    state.segmentationIdentifiers.IdentifiersChanged.Clear();
}

} // namespace TarvikGames::Mirrox
