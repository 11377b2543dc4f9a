#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "kit/configuration/INotifyConfigChanged.h"

namespace Tarvik::Sdk::Configuration {

/// The handles given out, per record class, held weakly: readers own their handles.
class WeakHandleStore {
public:
    /// The handles of one class, in the order given out; entries may have expired.
    using HandleList = std::vector<std::weak_ptr<INotifyConfigChanged>>;

    /// Remembers a handle of the class.
    void Add(std::type_index type, const std::shared_ptr<INotifyConfigChanged>& handle);
    /// The list of the class, or null when no handle of it was ever given out. The list stays where it is
    /// while handles are added.
    HandleList* TryGet(std::type_index type);

private:
    std::unordered_map<std::type_index, HandleList> handleReferences_;
};

} // namespace Tarvik::Sdk::Configuration
