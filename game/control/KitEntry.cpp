/*
 * Answers tuning lookups from an in-memory map and logs and records analytics calls, all on one
 * process-wide state. InitializeRemoteStore fills the map, marks it ready and then raises the
 * event; a lookup before that logs a warning and yields the caller's default. Handlers added early
 * wait in the event, later ones go through the main thread queue.
 */
#include "game/control/KitEntry.h"

#include <cmath>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"

namespace game {

namespace {

struct KitState {
    bool storeInitialized = false;
    bool kitInitialized = false;
    std::map<std::string, double> values;
    engine::Event<> onInitialized;
    std::vector<std::string> tracked;
};

KitState& State() {
    static KitState state;
    return state;
}

// The store keeps keys without their type prefix.
std::string StoreKey(const std::string& key) {
    // "F_speed" becomes "speed", while a bare "I_" stays whole because the size test wants a
    // character after the prefix.
    if (key.size() > 2 && key[1] == '_' && (key[0] == 'I' || key[0] == 'F')) {
        return key.substr(2);
    }
    return key;
}

// Null covers both an unfilled store and an absent key, so the getters need a single test. The
// pointer leads into the map and is invalid after Reset.
const double* Lookup(const std::string& key) {
    if (!State().storeInitialized) {
        engine::Log::Warning("You're trying to access " + key +
                             " Variantry value before Variantry is initialised.");
        return nullptr;
    }
    auto found = State().values.find(StoreKey(key));
    return found != State().values.end() ? &found->second : nullptr;
}

void Track(std::string call) {
    // Logged before the move, which leaves the string's content unspecified.
    engine::Log::Info("kit: " + call);
    State().tracked.push_back(std::move(call));
}

} // namespace

bool KitEntry::RemoteStoreInitialized() {
    return State().storeInitialized;
}

engine::EventHandle KitEntry::AddRemoteStoreInitialized(std::function<void()> handler) {
    if (State().storeInitialized) {
        engine::MainThreadQueue::Current()->Post(std::move(handler));
        return 0;
    }
    return State().onInitialized.Add(std::move(handler));
}

void KitEntry::RemoveRemoteStoreInitialized(engine::EventHandle handle) {
    State().onInitialized.Remove(handle);
}

int KitEntry::GetInt(const std::string& key, int defaultValue) {
    const double* value = Lookup(key);
    // Rounds to the nearest, halves away from zero: 2.5 gives 3, where a plain cast would give 2.
    return value != nullptr ? static_cast<int>(std::lround(*value)) : defaultValue;
}

double KitEntry::GetDouble(const std::string& key, double defaultValue) {
    const double* value = Lookup(key);
    return value != nullptr ? *value : defaultValue;
}

bool KitEntry::IsKitInitialized() {
    return State().kitInitialized;
}

void KitEntry::DesignEvent(const std::string& eventName) {
    engine::Log::Info("design event: " + eventName);
    engine::AnalyticsService::SendDesignEvent(eventName);
}

void KitEntry::GameplayStarted() {
    Track("GameplayStarted");
}

void KitEntry::LevelStarted(int levelId) {
    Track("LevelStarted:" + std::to_string(levelId));
}

void KitEntry::LevelCompleted() {
    Track("LevelCompleted");
}

void KitEntry::MainMenuLoaded() {
    Track("MainMenuLoaded");
}

std::vector<std::string> KitEntry::TrackedCalls() {
    return State().tracked;
}

void KitEntry::InitializeRemoteStore(const std::map<std::string, double>& values) {
    if (State().storeInitialized) {
        return;
    }
    for (const auto& [key, value] : values) {
        // "F_x" and "I_x" share the entry "x"; the map is walked in key order, so the "I_" value
        // wins.
        State().values[StoreKey(key)] = value;
    }
    // Set before the event is raised, so that handlers can already read the values.
    State().storeInitialized = true;
    // Raised once: the handlers are not kept.
    State().onInitialized.Invoke();
    State().onInitialized.Clear();
}

void KitEntry::SetKitInitialized() {
    State().kitInitialized = true;
}

void KitEntry::Reset() {
    KitState& state = State();
    state.storeInitialized = false;
    state.kitInitialized = false;
    state.values.clear();
    state.onInitialized.Clear();
    state.tracked.clear();
}

} // namespace game
