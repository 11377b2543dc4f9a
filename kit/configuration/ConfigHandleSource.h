#pragma once

#include <functional>

#include "kit/configuration/ConfigHandle.h"
#include "kit/configuration/WeakHandleStore.h"

namespace Tarvik::Sdk::Configuration {

/// Makes handles and tells the live ones of a class about newer records.
class ConfigHandleSource {
public:
    /// Produces a record of a class as std::shared_ptr<const T>.
    using Getter = std::function<std::any()>;

    /// A new handle over the getter's record, remembered weakly.
    template <ConfigRecord T>
    std::shared_ptr<IConfigHandle<T>> GetHandle(const Getter& getter) {
        auto handle = std::make_shared<ConfigHandle<T>>(std::any_cast<std::shared_ptr<const T>>(getter()));
        handleStore_.Add(typeid(T), handle);
        return handle;
    }

    /// Delivers one record from the getter to every live handle of the class, newest handle first, and
    /// forgets the handles that expired. The getter is not called when no handle was ever given out.
    void NotifyConfigChanged(std::type_index type, const Getter& getter);

private:
    WeakHandleStore handleStore_;
};

} // namespace Tarvik::Sdk::Configuration
