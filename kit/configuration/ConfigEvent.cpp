/*
 * Keeps subscribers under ids that count up from 1 and calls them from a copied list.
 */
#include "kit/configuration/ConfigEvent.h"

#include <algorithm>

namespace Tarvik::Sdk::Configuration {

int ConfigEvent::Add(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    subscribers_.push_back({nextId_, std::move(callback)});
    return nextId_++;
}

void ConfigEvent::Remove(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(subscribers_, [id](const Subscriber& subscriber) { return subscriber.id == id; });
}

void ConfigEvent::Invoke() const {
    std::vector<Subscriber> snapshot;
    {
        // Held only for the copy, so a callback may call Add or Remove without deadlock; a
        // subscriber removed meanwhile is still called from the snapshot.
        std::lock_guard lock(mutex_);
        snapshot = subscribers_;
    }
    for (const Subscriber& subscriber : snapshot) {
        subscriber.callback();
    }
}

} // namespace Tarvik::Sdk::Configuration
