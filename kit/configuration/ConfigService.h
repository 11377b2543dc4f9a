#pragma once

#include "kit/configuration/ConfigCatalog.h"
#include "kit/configuration/IConfigService.h"

namespace Tarvik::Sdk::Configuration {

/// The configuration store: the catalogue, its patching passes and the handles they notify. Made with
/// std::make_shared; runs on the main thread.
class ConfigService : public IConfigService, public std::enable_shared_from_this<ConfigService> {
public:
    /// A store over a catalogue provider and the patch sources.
    ConfigService(std::shared_ptr<ICatalogProvider> catalogProvider,
                  std::vector<PatchSourceEntry> patchSources);

    bool IsInitialized() const override { return isInitialized_; }
    void Initialize(DoneCallback done) override;
    void Deinitialize() override;
    void RequestCatalogUpdate() override;
    std::any GetConfig(const ConfigTypeInfo& type) override;
    ConfigHandleSource& HandleSource() override { return configHandleSource_; }
    using IConfigService::GetConfig;

    /// One patching pass, then the handles of changed records are told and CatalogUpdated is raised. Called
    /// while a pass runs, it only asks for another pass after that one.
    void UpdateCatalog(DoneCallback done);

    /// Raised after every catalogue update, the first included, also when nothing changed.
    engine::Event<>& CatalogUpdated() { return catalogUpdated_; }
    /// Raised once when initialisation completes.
    engine::Event<>& Initialized() { return initialized_; }
    /// The catalogue.
    const ConfigCatalog& Catalog() const { return *configCatalog_; }

private:
    void NotifyChangedRecords(const PatchingResult& result);

    engine::Event<> catalogUpdated_;
    ConfigHandleSource configHandleSource_;
    std::vector<PatchSourceEntry> patchSources_;
    std::shared_ptr<ConfigCatalog> configCatalog_;
    engine::Event<> initialized_;
    bool isInitialized_ = false;
    bool isUpdating_ = false;
    bool isUpdateRequested_ = false;
};

} // namespace Tarvik::Sdk::Configuration
