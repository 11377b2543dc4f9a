#pragma once

#include <filesystem>
#include <string>

#include "engine/prefs/PrefsStore.h"

struct sqlite3;

namespace engine {

/// A store in one SQLite database file; each Write is one transaction, so a crash leaves either the
/// old or the new state. Only a file shown not to be a readable database is moved aside under a
/// timestamped name and replaced by a new one. A store that is busy is waited for, once; one on a disk or in
/// a folder that takes no writes is played from without saving; one that cannot be opened for writing
/// for another reason is played from when it can be read, left as it is, and every save tries again
/// while the changes stay in memory. Each failure is logged once.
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
    enum class Access { Write, ReadOnly, Immutable };

    bool Open(Access access);
    void Close();
    void Fail();
    bool ReadAll(std::map<std::string, PrefsValue>& values);
    void MoveAside(const std::string& reason);
    void ReportWriteError(const std::string& error, int code);
    int BusyTimeout() const;
    void KeepReadOnly(const std::string& reason);
    void SaveLater(const std::string& reason, const char* meanwhile);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::string lastError_;
    int lastCode_ = 0;
    /// The store could only be opened for reading; saves are refused quietly.
    bool readOnly_ = false;
    /// A wait for another program's lock ran out: the tries that follow do not wait, so that play does not
    /// stall at every save while it holds the store, until a save goes through.
    bool waitedOut_ = false;
    /// The last save failure logged, so that a failing save is not logged at every try.
    std::string lastWriteError_;
};

} // namespace engine
