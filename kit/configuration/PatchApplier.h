#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/configuration/IPatchSource.h"
#include "kit/configuration/Json.h"
#include "kit/configuration/PatchingReport.h"

namespace Tarvik::Sdk::Configuration {

/// A patch as read in one pass, with its source and the priority it was given.
struct CompletePatchData {
    std::shared_ptr<const Patch> PatchData;
    const Foundation::TypeInfo* SourceType = nullptr;
    int Priority = 0;

    /// The short class name of the source.
    std::string_view SourceName() const {
        return SourceType ? SourceType->Name() : std::string_view("unknown");
    }
};

/// The outcome of a patching pass.
struct PatchingResult {
    /// Ids of the records that changed, in the order they first changed.
    std::vector<std::string> ModifiedConfigIds;
};

/// An operation with the patch it belongs to.
struct OperationInfo {
    const IPatchOperation* Operation = nullptr;
    const CompletePatchData* PatchData = nullptr;
};

/// Applies patches to a catalogue object.
class PatchApplier {
public:
    /// Applies every operation in priority order; failures go to the report and are skipped.
    static PatchingResult ApplyPatches(Json& catalog, const std::vector<CompletePatchData>& patches,
                                       IPatchingReport& report);
    /// Every operation: patches by priority ascending (equal priorities keep their order), each patch's
    /// operations in their own order.
    static std::vector<OperationInfo> GetSortedPatchOperations(const std::vector<CompletePatchData>& patches);
    /// Applies the operations in order; returns the ids of the records that changed.
    static std::vector<std::string>
    ApplyOperations(Json& catalog, const std::vector<OperationInfo>& operations, IPatchingReport& report);
    /// The record of that id: null when the member is not an object; a new empty object when absent.
    static Json* GetConfig(Json& catalog, const std::string& configId);
};

} // namespace Tarvik::Sdk::Configuration
