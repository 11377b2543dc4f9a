#pragma once

#include <filesystem>
#include <string>

#include "engine/prefs/PrefsStore.h"

struct sqlite3;

namespace engine {

/// A store in one SQLite database file; each Write is one transaction, so a crash leaves either the
/// old or the new state. A database that cannot be read is logged, moved aside under a timestamped
/// name and replaced by a new one.
class SqlitePrefsStore : public PrefsStore {
public:
    /// Opens (or creates) the database at path; the folder is created when missing.
    explicit SqlitePrefsStore(std::filesystem::path path);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::map<std::string, PrefsValue> Load() override;
    bool Write(const PrefsChanges& changes) override;

    /// The database file.
    const std::filesystem::path& Path() const { return path_; }

private:
    bool Open();
    void Close();
    bool ReadAll(std::map<std::string, PrefsValue>& values);
    void MoveAside(const std::string& reason);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::string lastError_;
};

} // namespace engine
