#include "kit/configuration/ConfigHandleSource.h"

namespace Tarvik::Sdk::Configuration {

void ConfigHandleSource::NotifyConfigChanged(std::type_index type, const Getter& getter) {
    WeakHandleStore::HandleList* handles = handleStore_.TryGet(type);
    if (handles == nullptr) {
        return;
    }
    const std::any record = getter();
    // By index: a subscriber may take a new handle, which appends to this list.
    for (size_t i = handles->size(); i-- > 0;) {
        if (i >= handles->size()) {
            continue;
        }
        std::shared_ptr<INotifyConfigChanged> handle = (*handles)[i].lock();
        if (handle == nullptr) {
            handles->erase(handles->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        handle->NotifyConfigChange(record);
    }
}

} // namespace Tarvik::Sdk::Configuration
