#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/configuration/ConfigInfo.h"
#include "kit/configuration/ICatalogProvider.h"
#include "kit/configuration/IPatchSource.h"
#include "kit/configuration/PatchApplier.h"

namespace Tarvik::Sdk::Configuration {

struct PatchingConfig;

/// The parsed catalogue, changed in place by patching passes. Made with std::make_shared: a pass that
/// ends after the catalogue is gone does nothing.
class ConfigCatalog : public std::enable_shared_from_this<ConfigCatalog> {
public:
    /// Receives the outcome of a pass, or the failure that ended it.
    using UpdateCallback = std::function<void(PatchingResult result, std::exception_ptr error)>;

    /// A catalogue over its text provider and its patch sources.
    ConfigCatalog(std::shared_ptr<ICatalogProvider> catalogProvider,
                  std::vector<PatchSourceEntry> patchSources);

    /// Reads and parses the catalogue; throws when the text is not a JSON object.
    void Load();
    /// The provider's text parsed; no text or empty text is "{}".
    Json ParseCatalogJson() const;
    /// True once Load succeeded.
    bool IsLoaded() const { return isLoaded_; }
    /// The catalogue as patched so far.
    const Json& CatalogJson() const { return catalogJson_; }

    /// A new record of the class from its entry (std::shared_ptr<const T>); the class defaults when the
    /// entry is missing, null or not an object.
    std::any GetConfig(const ConfigTypeInfo& type) const;
    /// A new record of T from its entry, at its defaults where the entry gives nothing.
    template <ConfigRecord T>
    std::shared_ptr<const T> GetConfig() const {
        return std::any_cast<std::shared_ptr<const T>>(GetConfig(ConfigInfo::Get<T>()));
    }

    /// No pass running, patch sources present, and new patches available.
    bool IsUpdatePossible() const;
    /// True unless the sources' current patch ids are, as a set, those of the last pass.
    bool AreNewPatchesAvailable() const;
    /// True while a pass runs.
    bool IsUpdateInProgress() const { return isCatalogUpdateInProgress_; }

    /// One patching pass: reads every source, then applies their patches by priority. A pass while one runs,
    /// or without sources, reports no change at once. A failing source fails the pass and nothing is applied.
    void UpdateAsync(UpdateCallback done);

private:
    struct PendingPass;
    void FinishPass(const PendingPass& pass, const UpdateCallback& done);
    int PriorityOf(const PatchSourceEntry& source, const PatchingConfig& patching) const;

    std::shared_ptr<ICatalogProvider> catalogProvider_;
    std::vector<PatchSourceEntry> patchSources_;
    bool isCatalogUpdateInProgress_ = false;
    std::set<std::string> appliedPatchGuids_;
    Json catalogJson_;
    bool isLoaded_ = false;
};

} // namespace Tarvik::Sdk::Configuration
