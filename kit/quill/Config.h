#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "kit/configuration/Json.h"
#include "kit/quill/DynamicVariableDatabase.h"
#include "kit/quill/Observable.h"
#include "kit/quill/SegmentationIdentifiers.h"

namespace TarvikGames::Mirrox {

/// The kit core's remote-tuning store: the experiment service's parameters as remote variables, the
/// player's segmentation, and the refresh of both. Main thread.
class Config {
public:
    /// Takes the experiment service, publishes its cached or default response, fetches once (whether or
    /// not the server answers) and only then sets Initialized and raises OnInitialized.
    static engine::Task<> Initialize();
    /// True once the store holds its values.
    static bool Initialized();
    /// Adds a handler for the one initialisation; after it, the handler is not kept but called once on the
    /// next frame (handle 0).
    static engine::EventHandle AddOnInitialized(std::function<void()> handler);
    /// Removes a handler; an unknown handle does nothing.
    static void RemoveOnInitialized(engine::EventHandle handle);
    /// True once an attempt of a fetch failed before the store was initialised (a host that refuses, say):
    /// the values will not come soon, as the retries wait seconds.
    static bool FetchAttemptFailed();
    /// Adds a handler for the first failed attempt before initialisation, raised on the main thread.
    static engine::EventHandle AddOnFetchAttemptFailed(std::function<void()> handler);
    /// Removes a handler; an unknown handle does nothing.
    static void RemoveOnFetchAttemptFailed(engine::EventHandle handle);
    /// Sends user attributes through the experiment service.
    static void SendUserAttributes(Tarvik::Sdk::Configuration::Json attributes);

    /// The variant ids as a compact JSON array of texts.
    static Observable<std::string>& VARIANTRY_ID();
    /// The current variant ids.
    static Observable<std::vector<std::string>>& VariantIds();
    /// The player's segmentation identifiers.
    static Mirrox::SegmentationIdentifiers& SegmentationIdentifiers();
    /// Whether configuration updates fill the remote variables at once (true by default).
    static bool AutomaticallyApplyConfigUpdates();
    /// Switches applying updates at once on or off.
    static void SetAutomaticallyApplyConfigUpdates(bool apply);
    /// Fills the remote variables from the service's current configuration.
    static void ApplyPendingConfigUpdates();
    /// The remote variables.
    static const DynamicVariableDatabase& Database();

    /// Lets go of the service and forgets every value and subscriber (quitting, tests).
    static void Deinitialize();
};

} // namespace TarvikGames::Mirrox
