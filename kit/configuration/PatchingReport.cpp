/*
 * Turns a failed operation into a single error log entry that names the operation, the record and
 * the patch source, followed by the text of the exception, so that one entry is enough to trace
 * the failure.
 */
#include "kit/configuration/PatchingReport.h"

#include "engine/core/Log.h"
#include "kit/configuration/PatchApplier.h"
#include "kit/core/ExceptionText.h"

namespace Tarvik::Sdk::Configuration {

void PatchingReport::LogFailedOperation(const IPatchOperation& operation, const CompletePatchData& patch,
                                        const std::exception_ptr& error) {
    engine::Log::Error("Failed to apply patch operation '" + std::string(operation.Name()) +
                       "'\nConfig Id: " + operation.TargetConfigId() + "\nSource: " +
                       std::string(patch.SourceName()) + "\n" + Foundation::ExceptionText(error));
}

} // namespace Tarvik::Sdk::Configuration
