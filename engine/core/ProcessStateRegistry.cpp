/*
 * Collects reset functions under a mutex and runs them in order of registration. Names are stored
 * but not compared, so a function registered twice runs twice.
 */
#include "engine/core/ProcessStateRegistry.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

namespace {

struct Entry {
    std::string name;
    void (*reset)();
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
};

// Made on first use: registrations run from other files' static initialisation, in any order.
Registry& SharedRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

bool ProcessStateRegistry::Register(const char* name, void (*reset)()) {
    Registry& registry = SharedRegistry();
    std::lock_guard lock(registry.mutex);
    registry.entries.push_back(Entry{name, reset});
    return true;
}

void ProcessStateRegistry::ResetAll() {
    // The resets run from a copy with the mutex released, so one of them may call Register without
    // deadlock; what it adds waits for the next ResetAll.
    std::vector<Entry> entries;
    {
        Registry& registry = SharedRegistry();
        std::lock_guard lock(registry.mutex);
        entries = registry.entries;
    }
    for (const Entry& entry : entries) {
        entry.reset();
    }
}

} // namespace engine
