/*
 * Turns the provider's text into a JSON object and reads typed records out of it on request.
 * UpdateAsync asks every patch source for its patch and collects the answers in a shared
 * PendingPass; the last answer calls FinishPass, which applies the patches to the same JSON.
 * Records read afterwards come from the patched values, and the ids of the applied patches are
 * kept to tell whether another pass has anything new. One flag keeps passes from overlapping.
 */
#include "kit/configuration/ConfigCatalog.h"

#include <algorithm>
#include <stdexcept>

#include "kit/configuration/PatchingConfig.h"
#include "kit/core/BoundedJson.h"

namespace Tarvik::Sdk::Configuration {

// One slot per source, indexed like patchSources_, so answers may arrive in any order. The
// callbacks given to the sources share ownership of it, which keeps it alive while answers are
// outstanding.
struct ConfigCatalog::PendingPass {
    std::vector<std::shared_ptr<const Patch>> patches;
    std::vector<std::exception_ptr> errors;
    std::vector<bool> arrived;
    size_t remaining = 0;
};

ConfigCatalog::ConfigCatalog(std::shared_ptr<ICatalogProvider> catalogProvider,
                             std::vector<PatchSourceEntry> patchSources)
    : catalogProvider_(std::move(catalogProvider)), patchSources_(std::move(patchSources)) {}

void ConfigCatalog::Load() {
    // Parsing throws before the assignment, so bad text leaves the earlier catalogue and isLoaded_
    // as they were.
    catalogJson_ = ParseCatalogJson();
    isLoaded_ = true;
}

Json ConfigCatalog::ParseCatalogJson() const {
    const std::optional<std::string> text = catalogProvider_->GetCatalog();
    if (!text || text->empty()) {
        return Json::object();
    }
    Json parsed = Foundation::ParseBoundedJson(*text);
    if (!parsed.is_object()) {
        throw std::runtime_error("The configuration catalogue is not a JSON object.");
    }
    return parsed;
}

std::any ConfigCatalog::GetConfig(const ConfigTypeInfo& type) const {
    // Before Load the JSON is null rather than an object, so the end iterator stands for a missing
    // entry and ReadRecord gets null.
    const auto entry = catalogJson_.is_object() ? catalogJson_.find(type.Id) : catalogJson_.end();
    return type.ReadRecord(entry == catalogJson_.end() ? nullptr : &*entry);
}

bool ConfigCatalog::IsUpdatePossible() const {
    return !isCatalogUpdateInProgress_ && !patchSources_.empty() && AreNewPatchesAvailable();
}

bool ConfigCatalog::AreNewPatchesAvailable() const {
    std::set<std::string> current;
    for (const PatchSourceEntry& source : patchSources_) {
        current.insert(source.Source->PatchGuid());
    }
    return current != appliedPatchGuids_;
}

void ConfigCatalog::UpdateAsync(UpdateCallback done) {
    if (isCatalogUpdateInProgress_ || patchSources_.empty()) {
        done(PatchingResult{}, nullptr);
        return;
    }
    isCatalogUpdateInProgress_ = true;
    const size_t count = patchSources_.size();
    auto pass = std::make_shared<PendingPass>();
    pass->patches.resize(count);
    pass->errors.resize(count);
    pass->arrived.resize(count, false);
    pass->remaining = count;
    const std::weak_ptr<ConfigCatalog> weak = weak_from_this();
    // Copied: a source may finish the pass, and so change this catalogue, before the loop ends.
    const std::vector<PatchSourceEntry> sources = patchSources_;
    for (size_t i = 0; i < count; ++i) {
        auto received = [weak, pass, i, done](std::shared_ptr<const Patch> patch, std::exception_ptr error) {
            // Counts only a source's first answer, so one that delivers and then throws cannot
            // lower remaining twice.
            if (pass->arrived[i]) {
                return;
            }
            pass->arrived[i] = true;
            pass->patches[i] = std::move(patch);
            pass->errors[i] = std::move(error);
            if (--pass->remaining > 0) {
                return;
            }
            if (const std::shared_ptr<ConfigCatalog> self = weak.lock()) {
                self->FinishPass(*pass, done);
            }
        };
        try {
            sources[i].Source->ReadPatchAsync(received);
        } catch (...) {
            received(nullptr, std::current_exception());
        }
    }
}

void ConfigCatalog::FinishPass(const PendingPass& pass, const UpdateCallback& done) {
    // Cleared before done runs, so done may start the next pass.
    isCatalogUpdateInProgress_ = false;
    for (size_t i = 0; i < pass.patches.size(); ++i) {
        // Slots are checked in source order: if sources 0 and 2 both failed, done gets the error
        // of 0, whichever came first. Returning here leaves the catalogue and appliedPatchGuids_
        // untouched.
        if (pass.errors[i]) {
            done(PatchingResult{}, pass.errors[i]);
            return;
        }
        if (pass.patches[i] == nullptr) {
            const std::string name(patchSources_[i].Type ? patchSources_[i].Type->Name() : "unknown");
            done(PatchingResult{}, std::make_exception_ptr(
                                       std::runtime_error("Patch source " + name + " delivered no patch.")));
            return;
        }
    }
    // Read before this pass changes the catalogue, so a patch to the PatchingConfig entry affects
    // priorities only from the next pass on.
    const std::shared_ptr<const PatchingConfig> patching = GetConfig<PatchingConfig>();
    std::vector<CompletePatchData> patches;
    std::set<std::string> guids;
    for (size_t i = 0; i < pass.patches.size(); ++i) {
        patches.push_back({pass.patches[i], patchSources_[i].Type, PriorityOf(patchSources_[i], *patching)});
        guids.insert(pass.patches[i]->Guid);
    }
    PatchingReport report;
    PatchingResult result = PatchApplier::ApplyPatches(catalogJson_, patches, report);
    appliedPatchGuids_ = std::move(guids);
    done(std::move(result), nullptr);
}

int ConfigCatalog::PriorityOf(const PatchSourceEntry& source, const PatchingConfig& patching) const {
    if (patching.UseAllPatchSources) {
        return source.Source->DefaultPatchPriority();
    }
    const auto& included = patching.IncludedPatchSources;
    if (source.Type == nullptr) {
        return -1;
    }
    const auto found = std::find(included.begin(), included.end(), source.Type);
    // The priority is the position in the list: with two included types, the second gets 1 and an
    // unlisted one gets -1.
    return found == included.end() ? -1 : static_cast<int>(found - included.begin());
}

} // namespace Tarvik::Sdk::Configuration
