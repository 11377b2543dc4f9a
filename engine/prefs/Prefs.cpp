/*
 * Serves preferences from a map in memory and writes changes to a store later, in batches. Each
 * change goes both to `values`, which reads use, and to `pending`, which a save hands to the
 * store. Saves come from Save, from the end-of-frame check once a change has waited long enough,
 * from switching stores and from the quitting handler. One mutex covers it all, and the default
 * store is opened on first use.
 */
#include "engine/prefs/Prefs.h"

#include <chrono>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace engine {

namespace {

struct State {
    State() {
        // Runs once, when the state is first built, so the handler is added a single time however
        // many stores are used.
        Application::AddQuittingHandler([] { Prefs::Save(); });
    }

    std::mutex mutex; // guards everything below, and the store's use
    std::shared_ptr<PrefsStore> store;
    std::map<std::string, PrefsValue> values;
    PrefsChanges pending;
    /// When the oldest unsaved change was made, or the last save failed.
    std::chrono::steady_clock::time_point pendingSince;
};

State& Shared() {
    static State state;
    return state;
}

// The state with its store loaded, locked through `lock`.
State& Locked(std::unique_lock<std::mutex>& lock) {
    State& state = Shared();
    lock = std::unique_lock(state.mutex);
    if (!state.store) {
        state.store = std::make_shared<SqlitePrefsStore>(Application::PersistentFolder() / "prefs.sqlite");
        state.values = state.store->Load();
    }
    return state;
}

bool HasPending(const State& state) {
    return state.pending.deleteAll || !state.pending.keys.empty();
}

// Called before a change: the wait for the automatic save starts with the first unsaved one.
void NotePending(State& state) {
    if (!HasPending(state)) {
        state.pendingSince = std::chrono::steady_clock::now();
    }
}

// The caller must hold the mutex. Pending changes are cleared only after a successful write.
void SaveLocked(State& state) {
    if (!state.store || !HasPending(state)) {
        return;
    }
    if (state.store->Write(state.pending)) {
        state.pending = PrefsChanges();
    } else {
        // A failing store is tried again after the same wait, not at every frame.
        state.pendingSince = std::chrono::steady_clock::now();
    }
}

void Set(const std::string& key, PrefsValue value) {
    std::unique_lock<std::mutex> lock;
    State& state = Locked(lock);
    NotePending(state);
    // Copied here first, because the next line moves the value away.
    state.pending.keys[key] = value;
    state.values[key] = std::move(value);
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
    std::unique_lock<std::mutex> lock;
    State& state = Locked(lock);
    auto it = state.values.find(key);
    if (it == state.values.end()) {
        return defaultValue;
    }
    // There is no conversion between types: a key set as an int gives GetFloat its default.
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

} // namespace

void Prefs::UseStore(std::shared_ptr<PrefsStore> store) {
    if (!store) {
        Log::Error("Prefs: UseStore was given no store; keeping the current one");
        return;
    }
    // Uses Shared rather than Locked, so choosing a store before any other access does not open
    // the default database.
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    SaveLocked(state);
    state.store = std::move(store);
    state.values = state.store->Load();
    state.pending = PrefsChanges();
}

void Prefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Get(key, defaultValue);
}

void Prefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Get(key, defaultValue);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

bool Prefs::HasKey(const std::string& key) {
    std::unique_lock<std::mutex> lock;
    return Locked(lock).values.contains(key);
}

void Prefs::DeleteKey(const std::string& key) {
    std::unique_lock<std::mutex> lock;
    State& state = Locked(lock);
    NotePending(state);
    state.values.erase(key);
    // An empty value records the deletion, so the save also removes the key from the store.
    state.pending.keys[key] = std::nullopt;
}

void Prefs::DeleteAll() {
    std::unique_lock<std::mutex> lock;
    State& state = Locked(lock);
    NotePending(state);
    state.values.clear();
    state.pending.deleteAll = true;
    // Earlier pending changes are pointless once everything goes; keys set afterwards are
    // collected anew and written after the deletion.
    state.pending.keys.clear();
}

void Prefs::Save() {
    std::unique_lock<std::mutex> lock;
    SaveLocked(Locked(lock));
}

void Prefs::SaveIfDue() {
    // Does not load a store, so the per-frame check alone never opens the database.
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - state.pendingSince;
    if (HasPending(state) && waited.count() >= kAutoSaveSeconds) {
        SaveLocked(state);
    }
}

void Prefs::InstallAutoSave(Engine& engine) {
    engine.AddHook(FramePhase::EndOfFrame, 0, [] { Prefs::SaveIfDue(); });
}

} // namespace engine
