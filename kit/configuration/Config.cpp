/*
 * Keeps one process-wide ConfigState with the current service, the initialised event and the
 * registered patch source factories. Initialize runs the factories, builds a ConfigService over a
 * runtime catalogue provider, and waits for its callback before raising the event and calling
 * done. Registrations outlive Deinitialize, so a later Initialize builds fresh sources from the
 * same list.
 */
#include "kit/configuration/Config.h"

#include "kit/configuration/RuntimeCatalogProvider.h"
#include "kit/core/LoggerFactory.h"

namespace Tarvik::Sdk::Configuration {

namespace {

constexpr const char* kCategory = "Tarvik.Sdk.Configuration.Config";

struct Registration {
    const Foundation::TypeInfo* type;
    Config::PatchSourceFactory factory;
};

struct ConfigState {
    std::shared_ptr<IConfigService> service;
    engine::Event<> initialized;
    std::vector<Registration> patchSources;
};

// Built on first use, so a registration made during static initialisation finds it ready.
ConfigState& State() {
    static ConfigState state;
    return state;
}

} // namespace

void Config::Initialize(IConfigService::DoneCallback done) {
    if (IsInitialized()) {
        done(nullptr);
        return;
    }
    std::vector<PatchSourceEntry> patchSources;
    try {
        // The factories run before the new service is made, so one that throws ends the call with
        // State().service not yet replaced.
        patchSources = LoadPatchSources();
    } catch (...) {
        done(std::current_exception());
        return;
    }
    std::shared_ptr<Logging::ILogger> logger = Logging::LoggerFactory::Create(kCategory);
    auto provider = std::make_shared<RuntimeCatalogProvider>(logger, Foundation::IFileSystem::Default());
    auto service = std::make_shared<ConfigService>(provider, std::move(patchSources));
    State().service = service;
    service->Initialize([logger, done](std::exception_ptr error) {
        if (error) {
            done(error);
            return;
        }
        // A throwing subscriber is only logged: the service has initialised by now, so done still
        // reports success.
        try {
            State().initialized.Invoke();
        } catch (const std::exception& e) {
            logger->LogError("Exception while invoking Config.Initialized", e);
        } catch (...) {
            logger->LogError("Exception while invoking Config.Initialized");
        }
        done(nullptr);
    });
}

bool Config::IsInitialized() {
    return State().service != nullptr && State().service->IsInitialized();
}

void Config::RequestCatalogUpdate() {
    if (IsInitialized()) {
        State().service->RequestCatalogUpdate();
    }
}

void Config::Deinitialize() {
    // Taken out of State() first, so Service() already returns null to code that runs during the
    // service's own Deinitialize.
    if (const std::shared_ptr<IConfigService> service = std::move(State().service)) {
        State().service = nullptr;
        service->Deinitialize();
    }
}

void Config::RegisterPatchSource(const Foundation::TypeInfo* type, PatchSourceFactory factory) {
    State().patchSources.push_back({type, std::move(factory)});
}

std::vector<PatchSourceEntry> Config::LoadPatchSources() {
    std::vector<PatchSourceEntry> sources;
    for (const Registration& registration : State().patchSources) {
        sources.push_back({registration.type, registration.factory()});
    }
    return sources;
}

std::shared_ptr<IConfigService> Config::Service() {
    return State().service;
}

engine::Event<>& Config::Initialized() {
    return State().initialized;
}

} // namespace Tarvik::Sdk::Configuration
