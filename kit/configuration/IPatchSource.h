#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "kit/configuration/Patch.h"
#include "kit/core/TypeInfo.h"

namespace Tarvik::Sdk::Configuration {

/// Delivers patches for the configuration catalogue.
class IPatchSource {
public:
    /// Receives the patch, or the failure that stopped reading it.
    using PatchCallback = std::function<void(std::shared_ptr<const Patch> patch, std::exception_ptr error)>;

    virtual ~IPatchSource() = default;
    /// Priority of this source's patches when every source is used; higher applies later.
    virtual int DefaultPatchPriority() const = 0;
    /// Id of the patch the source would deliver now.
    virtual std::string PatchGuid() const = 0;
    /// Called once when the store initialises.
    virtual void Initialize() = 0;
    /// Reads the current patch; done is called exactly once, on the main thread, now or later.
    virtual void ReadPatchAsync(PatchCallback done) = 0;
    /// Called once when the store deinitialises.
    virtual void Deinitialize() = 0;
};

/// A patch source with its registered class, which names it in logs and in the patching record.
struct PatchSourceEntry {
    const Foundation::TypeInfo* Type = nullptr;
    std::shared_ptr<IPatchSource> Source;
};

} // namespace Tarvik::Sdk::Configuration
