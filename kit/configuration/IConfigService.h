#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "kit/configuration/ConfigHandleSource.h"
#include "kit/configuration/ConfigInfo.h"

namespace Tarvik::Sdk::Configuration {

/// The configuration store as its users see it.
class IConfigService {
public:
    /// Receives the failure that ended an operation, or null.
    using DoneCallback = std::function<void(std::exception_ptr error)>;

    virtual ~IConfigService() = default;
    /// True once the catalogue has been loaded, until Deinitialize.
    virtual bool IsInitialized() const = 0;
    /// Loads the catalogue, initialises the patch sources and runs the first patching pass.
    virtual void Initialize(DoneCallback done) = 0;
    /// Deinitialises the patch sources; handles keep their last records.
    virtual void Deinitialize() = 0;
    /// Asks for a patching pass when the sources report new patches; a request while a pass runs is
    /// remembered and checked again when that pass ends.
    virtual void RequestCatalogUpdate() = 0;
    /// A new record of the class (std::shared_ptr<const T>); throws std::logic_error before initialisation.
    virtual std::any GetConfig(const ConfigTypeInfo& type) = 0;
    /// The handles given out.
    virtual ConfigHandleSource& HandleSource() = 0;

    /// A new record of T, at its defaults where the catalogue gives nothing.
    template <ConfigRecord T>
    std::shared_ptr<const T> GetConfig() {
        return std::any_cast<std::shared_ptr<const T>>(GetConfig(ConfigInfo::Get<T>()));
    }

    /// A new handle on T holding its own freshly read record.
    template <ConfigRecord T>
    std::shared_ptr<IConfigHandle<T>> GetHandle() {
        const ConfigTypeInfo& type = ConfigInfo::Get<T>();
        return HandleSource().GetHandle<T>([this, &type] { return GetConfig(type); });
    }
};

} // namespace Tarvik::Sdk::Configuration
