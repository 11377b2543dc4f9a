#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/configuration/ConfigService.h"

namespace Tarvik::Sdk::Configuration {

/// The configuration store's entry point. Main thread only.
class Config {
public:
    /// Makes a patch source; called once per initialisation.
    using PatchSourceFactory = std::function<std::shared_ptr<IPatchSource>()>;

    /// Makes the store over the packaged catalogue and the registered patch sources and initialises it.
    /// Completes at once when already initialised. Service() is set before the first pass runs, so
    /// handles can be taken while it runs; done gets the failure that ended initialisation, if any.
    static void Initialize(IConfigService::DoneCallback done);
    /// True when the service exists and is initialised.
    static bool IsInitialized();
    /// A new handle on T; throws ConfigNotInitializedException before Initialize.
    template <ConfigRecord T>
    static std::shared_ptr<IConfigHandle<T>> GetHandle() {
        const std::shared_ptr<IConfigService> service = Service();
        if (service == nullptr) {
            throw ConfigNotInitializedException();
        }
        return service->GetHandle<T>();
    }
    /// Asks for a catalogue update when initialised; otherwise does nothing.
    static void RequestCatalogUpdate();
    /// Deinitialises and drops the service; handles keep their last records.
    static void Deinitialize();

    /// Registers a patch source class, in the order sources are made and read. Takes effect at the next
    /// Initialize.
    static void RegisterPatchSource(const Foundation::TypeInfo* type, PatchSourceFactory factory);
    /// One new instance of every registered patch source, in registration order.
    static std::vector<PatchSourceEntry> LoadPatchSources();

    /// The service, or null before Initialize and after Deinitialize.
    static std::shared_ptr<IConfigService> Service();
    /// Raised once after the service has initialised.
    static engine::Event<>& Initialized();
};

} // namespace Tarvik::Sdk::Configuration
