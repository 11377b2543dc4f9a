/*
 * Runs the operations of many patches over one JSON catalogue and collects the ids of the records
 * that changed. Patches are flattened into one list by ascending priority, so where two write the
 * same value, the higher priority comes last and wins. Each operation has its own try block, so a
 * failure is reported and the later ones still run. The list holds raw pointers into the patches
 * passed in, which must outlive it and stay where they are.
 */
#include "kit/configuration/PatchApplier.h"

#include <algorithm>
#include <stdexcept>

namespace Tarvik::Sdk::Configuration {

PatchingResult PatchApplier::ApplyPatches(Json& catalog, const std::vector<CompletePatchData>& patches,
                                          IPatchingReport& report) {
    return PatchingResult{ApplyOperations(catalog, GetSortedPatchOperations(patches), report)};
}

std::vector<OperationInfo>
PatchApplier::GetSortedPatchOperations(const std::vector<CompletePatchData>& patches) {
    std::vector<const CompletePatchData*> sorted;
    sorted.reserve(patches.size());
    for (const CompletePatchData& patch : patches) {
        sorted.push_back(&patch);
    }
    // Priorities 2, 0, 2 come out as 0, 2, 2 with both 2s in their given order, which std::sort
    // would not promise.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const CompletePatchData* a, const CompletePatchData* b) { return a->Priority < b->Priority; });
    std::vector<OperationInfo> operations;
    for (const CompletePatchData* patch : sorted) {
        for (const auto& operation : patch->PatchData->Operations) {
            operations.push_back({operation.get(), patch});
        }
    }
    return operations;
}

std::vector<std::string> PatchApplier::ApplyOperations(Json& catalog,
                                                       const std::vector<OperationInfo>& operations,
                                                       IPatchingReport& report) {
    std::vector<std::string> modified;
    for (const OperationInfo& info : operations) {
        try {
            const std::string& id = info.Operation->TargetConfigId();
            Json* config = GetConfig(catalog, id);
            if (config == nullptr) {
                throw std::invalid_argument("The catalogue entry '" + id + "' is not a JSON object.");
            }
            // ApplyTo stands first so that it runs even when the id is already listed; the search
            // only keeps the ids unique.
            if (info.Operation->ApplyTo(*config) &&
                std::find(modified.begin(), modified.end(), id) == modified.end()) {
                modified.push_back(id);
            }
        } catch (...) {
            report.LogFailedOperation(*info.Operation, *info.PatchData, std::current_exception());
        }
    }
    return modified;
}

Json* PatchApplier::GetConfig(Json& catalog, const std::string& configId) {
    const auto member = catalog.find(configId);
    if (member == catalog.end()) {
        // The empty record is added before the operation runs, so it stays even if that operation
        // then fails.
        return &(catalog[configId] = Json::object());
    }
    return member->is_object() ? &*member : nullptr;
}

} // namespace Tarvik::Sdk::Configuration
