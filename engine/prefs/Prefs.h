#pragma once

#include <memory>
#include <string>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class Engine;

/// The persistent key-value store: int, float and string values under text keys.
/// Setting a key changes what reads see at once; Save writes every change since the last save to
/// the store in one step. Pending changes are also saved when the application quits
/// (Application::NotifyQuitting). Any thread may call any function.
/// Until UseStore is called, the store is an SQLite database "prefs.sqlite" in the persistent folder.
class Prefs {
public:
    /// Saves pending changes to the current store, then reads every value from the given one.
    static void UseStore(std::shared_ptr<PrefsStore> store);

    /// Sets an int.
    static void SetInt(const std::string& key, int value);
    /// The int under key; the default when the key is missing or holds another type.
    static int GetInt(const std::string& key, int defaultValue = 0);
    /// Sets a float.
    static void SetFloat(const std::string& key, float value);
    /// The float under key; the default when the key is missing or holds another type.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    /// Sets a string.
    static void SetString(const std::string& key, const std::string& value);
    /// The string under key; the default when the key is missing or holds another type.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// True when the key holds a value of any type.
    static bool HasKey(const std::string& key);
    /// Removes a key.
    static void DeleteKey(const std::string& key);
    /// Removes every key.
    static void DeleteAll();
    /// Writes the changes since the last save in one transaction; a failed write is logged and the
    /// changes stay pending for the next save.
    static void Save();
    /// Saves when a change has waited kAutoSaveSeconds of real time; frames call it (InstallAutoSave), so
    /// what the player is given reaches the disk without waiting for a flush elsewhere.
    static void SaveIfDue();
    /// Calls SaveIfDue at the end of every frame of the engine.
    static void InstallAutoSave(Engine& engine);

    /// How long a change may stay in memory only; the store then writes at most twice a second.
    static constexpr double kAutoSaveSeconds = 0.5;
};

} // namespace engine
