#pragma once

#include "kit/configuration/IPatchOperation.h"
#include "kit/configuration/PropertyPath.h"

namespace Tarvik::Sdk::Configuration {

/// Merges a JSON value into a record at a property path (the record itself when the path is empty).
/// Content that carries a "$type" entry is refused: data from outside must not choose classes.
class MergePatchOperation : public IPatchOperation {
public:
    /// The operation on a record, a path inside it and the value to merge.
    MergePatchOperation(std::string targetConfigId, PropertyPath propertyPath, Json newValue);

    const std::string& TargetConfigId() const override { return targetConfigId_; }
    /// Merges; throws std::logic_error with the cause nested when the merge fails.
    bool ApplyTo(Json& config) const override;
    std::string_view Name() const override { return "MergePatchOperation"; }

    /// Where the value goes.
    const PropertyPath& Path() const { return propertyPath_; }

private:
    std::string targetConfigId_;
    PropertyPath propertyPath_;
    Json newValue_;
};

} // namespace Tarvik::Sdk::Configuration
