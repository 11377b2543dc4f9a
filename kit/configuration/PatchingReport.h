#pragma once

#include <exception>

#include "kit/configuration/IPatchOperation.h"

namespace Tarvik::Sdk::Configuration {

struct CompletePatchData;

/// Where a patching pass reports the operations that failed.
class IPatchingReport {
public:
    virtual ~IPatchingReport() = default;
    /// Reports one failed operation of a patch.
    virtual void LogFailedOperation(const IPatchOperation& operation, const CompletePatchData& patch,
                                    const std::exception_ptr& error) = 0;
};

/// Writes each failed operation to the engine's error log.
class PatchingReport : public IPatchingReport {
public:
    void LogFailedOperation(const IPatchOperation& operation, const CompletePatchData& patch,
                            const std::exception_ptr& error) override;
};

} // namespace Tarvik::Sdk::Configuration
