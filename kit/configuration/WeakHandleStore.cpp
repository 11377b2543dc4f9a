/*
 * Groups weak references to handles by type. Add starts a type's list on first use, and expired
 * entries stay in it until a caller removes them.
 */
#include "kit/configuration/WeakHandleStore.h"

namespace Tarvik::Sdk::Configuration {

void WeakHandleStore::Add(std::type_index type, const std::shared_ptr<INotifyConfigChanged>& handle) {
    handleReferences_[type].push_back(handle);
}

WeakHandleStore::HandleList* WeakHandleStore::TryGet(std::type_index type) {
    const auto found = handleReferences_.find(type);
    return found == handleReferences_.end() ? nullptr : &found->second;
}

} // namespace Tarvik::Sdk::Configuration
