/*
 * Runs the catalogue's life from loading to shutdown, with its patching passes one at a time.
 * Initialisation loads the catalogue, starts the sources and makes the first pass; later requests
 * go through the same pass routine. A request that meets a running pass only sets a flag, which
 * the end of that pass checks. Pass callbacks hold the service weakly, so a pass that ends after
 * the service is gone does nothing more.
 */
#include "kit/configuration/ConfigService.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "kit/core/ExceptionText.h"

namespace Tarvik::Sdk::Configuration {

namespace {

// Raises an event whose subscriber failures must not end the operation that raises it.
void InvokeLogged(engine::Event<>& event, const std::string& failureText) {
    try {
        event.Invoke();
    } catch (...) {
        engine::Log::Error(failureText + Foundation::ExceptionText(std::current_exception()));
    }
}

} // namespace

// Members are initialised in declaration order, so the list is copied into patchSources_ before it
// is moved into the catalogue. Swapping the two declarations would copy a moved-from list.
ConfigService::ConfigService(std::shared_ptr<ICatalogProvider> catalogProvider,
                             std::vector<PatchSourceEntry> patchSources)
    : patchSources_(patchSources),
      configCatalog_(std::make_shared<ConfigCatalog>(std::move(catalogProvider), std::move(patchSources))) {}

void ConfigService::Initialize(DoneCallback done) {
    if (isInitialized_) {
        done(nullptr);
        return;
    }
    try {
        configCatalog_->Load();
        isInitialized_ = true;
        for (const PatchSourceEntry& source : patchSources_) {
            source.Source->Initialize();
        }
    } catch (...) {
        done(std::current_exception());
        return;
    }
    const std::weak_ptr<ConfigService> weak = weak_from_this();
    // The pass has already told the handles and raised CatalogUpdated when this runs, so
    // Initialized comes after both. A failed first pass skips the event and hands its error to
    // done.
    UpdateCatalog([weak, done](std::exception_ptr error) {
        const std::shared_ptr<ConfigService> self = weak.lock();
        if (self && !error) {
            InvokeLogged(self->initialized_, "Error invoking Initialized event.\n");
        }
        done(error);
    });
}

void ConfigService::Deinitialize() {
    for (const PatchSourceEntry& source : patchSources_) {
        source.Source->Deinitialize();
    }
    // A request flagged during a running pass lapses after this, because RequestCatalogUpdate
    // returns early.
    isInitialized_ = false;
}

void ConfigService::RequestCatalogUpdate() {
    if (!isInitialized_) {
        return;
    }
    // A request during a pass would be lost if dropped: the pass may already have read the older patches.
    if (isUpdating_) {
        isUpdateRequested_ = true;
        return;
    }
    if (!configCatalog_->IsUpdatePossible()) {
        return;
    }
    UpdateCatalog([](std::exception_ptr error) {
        if (error) {
            engine::Log::Error("Error updating catalog: " + Foundation::ExceptionText(error));
        }
    });
}

std::any ConfigService::GetConfig(const ConfigTypeInfo& type) {
    if (!isInitialized_) {
        throw std::logic_error("ConfigService is not initialized.");
    }
    return configCatalog_->GetConfig(type);
}

void ConfigService::UpdateCatalog(DoneCallback done) {
    if (isUpdating_) {
        isUpdateRequested_ = true;
        done(nullptr);
        return;
    }
    isUpdating_ = true;
    const std::weak_ptr<ConfigService> weak = weak_from_this();
    configCatalog_->UpdateAsync([weak, done](PatchingResult result, std::exception_ptr error) {
        const std::shared_ptr<ConfigService> self = weak.lock();
        if (self == nullptr) {
            return;
        }
        // A failure while telling the handles counts as a failure of the pass: CatalogUpdated is
        // not raised and done gets the error.
        if (!error) {
            try {
                self->NotifyChangedRecords(result);
            } catch (...) {
                error = std::current_exception();
            }
        }
        if (!error) {
            InvokeLogged(self->catalogUpdated_, "Error invoking CatalogUpdated event: ");
        }
        // Cleared before done, so that done may start a pass itself; a flagged request then meets
        // that pass and is flagged again.
        self->isUpdating_ = false;
        done(error);
        if (self->isUpdateRequested_) {
            self->isUpdateRequested_ = false;
            self->RequestCatalogUpdate();
        }
    });
}

void ConfigService::NotifyChangedRecords(const PatchingResult& result) {
    for (const std::string& id : result.ModifiedConfigIds) {
        const ConfigTypeInfo* type = ConfigInfo::GetConfigType(id);
        // A patched id without a registered class has no type to read into.
        if (type == nullptr) {
            continue;
        }
        configHandleSource_.NotifyConfigChanged(type->CppType,
                                                [this, type] { return configCatalog_->GetConfig(*type); });
    }
}

} // namespace Tarvik::Sdk::Configuration
