/*
 * Keeps settings in one SQLite table, read whole on load and changed in a single transaction per
 * save. Load first tries a connection for writing; when that fails, the error code decides whether
 * the file is moved aside and replaced, played from without saving, or left alone while later
 * saves retry. Open and ReadAll leave their failure in lastError_ and lastCode_, which the next
 * attempt may overwrite, so callers use or copy them first. A null db_ means there is no
 * connection, and Write then opens one.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The value column has no type of its own; the type column says how to read it.
enum StoredType { kInt = 0, kFloat = 1, kString = 2 };

// Run at every open for writing: synchronous belongs to the connection and is not kept in the
// file, while IF NOT EXISTS leaves an existing table alone. The value column declares no type, so
// SQLite stores what is bound without converting it: the string "12" stays text. The primary key
// is what lets INSERT OR REPLACE find the old row.
const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
    " WITHOUT ROWID;";

/// Another connection (a save of another tool, a backup) holds the lock for moments; waiting that long
/// is better than treating a busy store as a broken one.
constexpr int kBusyTimeoutMilliseconds = 3000;
// Extended result codes keep the primary one in their low byte.
constexpr int kPrimaryCodeMask = 0xff;

// Only these show that the file is not a readable store of ours; anything else (busy, a full or
// read-only disk, a folder in the way) may pass and leaves the file alone.
bool IsDamaged(int code) {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// The path as a URI's path: the characters that end it or escape in a URI are escaped.
std::string UriPath(const std::string& path) {
    // SQLite decodes %XX in a URI, so a bare '%' has to be escaped too: "a#b%" becomes "a%23b%25".
    // The four bytes of the buffer hold '%', two hex digits and the closing zero.
    std::string uri;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

// The mask also catches the extended forms: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5,
// which is SQLITE_BUSY.
bool IsBusy(int code) {
    return (code & kPrimaryCodeMask) == SQLITE_BUSY;
}

// These say that the disk or folder takes no writes; trying again each save would not help.
bool IsReadOnly(int code) {
    return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM;
}

// Local time as eight date digits, a hyphen and six time digits. It is only as fine as a second,
// so MoveAside still has to check that the name is free.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Appends to the whole name instead of replacing the extension, because SQLite names its journals
// that way: "prefs.db" has "prefs.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return std::filesystem::path(path.string() + suffix);
}

// Runs a statement that returns no rows; false with the error in `error`.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message must be copied before it is freed; freeing a null one does nothing.
        error = message != nullptr ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Owns one prepared statement. A failed prepare leaves it null, which the bool conversion reports.
// It must end before Close runs, because sqlite3_close refuses to close a connection that still
// has unfinalized statements.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace

// Only keeps the path; the file is first touched by Load or Write.
SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path) : path_(std::move(path)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    Close();
}

// May be called repeatedly. Resetting the pointer matters, since Write takes null as the sign to
// open again.
void SqlitePrefsStore::Close() {
    if (db_ != nullptr) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

// Replaces the current connection with one of the given access. On failure db_ is null again and
// the error is kept in lastError_ and lastCode_.
bool SqlitePrefsStore::Open(Access access) {
    Close();
    std::error_code ignored;
    // Only an open for writing may create anything on disk. An error here is dropped because the
    // open below then fails and reports its own.
    if (access == Access::Write) {
        std::filesystem::create_directories(path_.parent_path(), ignored);
    }
    // An immutable open reads the file without the lock files a read-only folder cannot hold.
    const std::string name =
        access == Access::Immutable ? "file:" + UriPath(path_.string()) + "?immutable=1" : path_.string();
    const int flags = access == Access::Write      ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                   : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    // A failed open usually still hands back a handle, which holds the error and has to be closed;
    // Fail does both.
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        Fail();
        return false;
    }
    sqlite3_busy_timeout(db_, BusyTimeout());
    if (access == Access::Write && !Exec(db_, kSchema, lastError_)) {
        // Read before Close, which destroys the connection that holds the code.
        lastCode_ = sqlite3_errcode(db_);
        Close();
        return false;
    }
    return true;
}

// With 0 SQLite does not wait for a lock but reports busy at once.
int SqlitePrefsStore::BusyTimeout() const {
    return waitedOut_ ? 0 : kBusyTimeoutMilliseconds;
}

// Copies the message and code out of the connection before closing it. The handle is null only
// when SQLite had no memory to create one.
void SqlitePrefsStore::Fail() {
    lastError_ = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    lastCode_ = db_ != nullptr ? sqlite3_errcode(db_) : SQLITE_NOMEM;
    Close();
}

bool SqlitePrefsStore::ReadAll(std::map<std::string, PrefsValue>& values) {
    // Checks the file before trusting its rows: quick_check answers with the single row "ok", or
    // with rows that describe the damage.
    Statement check(db_, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        lastError_ = sqlite3_errmsg(db_);
        lastCode_ = sqlite3_errcode(db_);
        return false;
    }
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        lastError_ = verdict != nullptr ? verdict : "integrity check failed";
        // The statement itself ran without an error, so the code is set by hand to make Load treat
        // the file as damaged.
        lastCode_ = SQLITE_CORRUPT;
        return false;
    }

    Statement select(db_, "SELECT key, type, value FROM prefs");
    if (!select) {
        lastError_ = sqlite3_errmsg(db_);
        lastCode_ = sqlite3_errcode(db_);
        return false;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        // Passing the length keeps a key with a zero byte in it whole.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                        sqlite3_column_bytes(row, 0));
        int type = sqlite3_column_int(row, 1);
        if (type == kInt) {
            // SQLite integers have 64 bits. Read as an int, 3000000000 would silently turn into
            // -1294967296; read in full, it is seen to be out of range and skipped with a warning.
            sqlite3_int64 number = sqlite3_column_int64(row, 2);
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                Log::Format(LogLevel::Warning, "Prefs: key '{}' holds {} which is not an int; skipped", key,
                            number);
                continue;
            }
            values[key] = static_cast<int>(number);
        } else if (type == kFloat) {
            // SQLite keeps NaN as NULL.
            bool isNull = sqlite3_column_type(row, 2) == SQLITE_NULL;
            // Without the test a stored NaN would come back as 0, which is what
            // sqlite3_column_double gives for NULL.
            values[key] = isNull ? std::numeric_limits<float>::quiet_NaN()
                                 : static_cast<float>(sqlite3_column_double(row, 2));
        } else if (type == kString) {
            const unsigned char* text = sqlite3_column_text(row, 2);
            values[key] = std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                                      sqlite3_column_bytes(row, 2));
        } else {
            Log::Format(LogLevel::Warning, "Prefs: key '{}' has unknown type {}; skipped", key, type);
        }
    }
    // Any end other than SQLITE_DONE means that rows may be missing, so the read fails even though
    // values already holds some; Load clears them.
    if (step != SQLITE_DONE) {
        lastError_ = sqlite3_errmsg(db_);
        lastCode_ = sqlite3_errcode(db_);
        return false;
    }
    return true;
}

// Renames the database and its journals so that the next open for writing can start a new file.
// The connection is closed first, so that nothing still uses the files under their old names.
void SqlitePrefsStore::MoveAside(const std::string& reason) {
    Close();
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) {
        Log::Format(LogLevel::Error, "Prefs: could not open the store {} ({})", path_.string(), reason);
        return;
    }
    std::string suffix = ".corrupt-" + Timestamp();
    std::filesystem::path aside = WithSuffix(path_, suffix);
    // A rename can replace an existing file, so a taken name gets "-1", then "-2", until one is
    // free.
    for (int n = 1; std::filesystem::exists(aside, error); ++n) {
        aside = WithSuffix(path_, suffix + "-" + std::to_string(n));
    }
    std::filesystem::rename(path_, aside, error);
    if (error) {
        Log::Format(LogLevel::Error, "Prefs: could not read the store {} ({}) nor move it aside ({})",
                    path_.string(), reason, error.message());
        return;
    }
    // The journal files belong to the moved database; a new one must not pick them up.
    for (const char* journal : {"-wal", "-shm"}) {
        std::filesystem::path file = WithSuffix(path_, journal);
        if (std::filesystem::exists(file, error)) {
            std::filesystem::rename(file, WithSuffix(aside, journal), error);
        }
    }
    Log::Format(LogLevel::Error,
                "Prefs: could not read the store {} ({}); moved it to {} and started a new one",
                path_.string(), reason, aside.string());
}

// Returns the saved values, or an empty map when none could be read. It also resets what earlier
// failures left behind, so a second Load starts afresh.
std::map<std::string, PrefsValue> SqlitePrefsStore::Load() {
    std::map<std::string, PrefsValue> values;
    readOnly_ = false;
    waitedOut_ = false;
    lastWriteError_.clear();
    if (Open(Access::Write) && ReadAll(values)) {
        // The open falls back to reading when the file or its disk takes no writes.
        if (sqlite3_db_readonly(db_, "main") == 1) {
            KeepReadOnly("the file or its disk takes no writes");
        }
        return values;
    }
    // ReadAll may have failed halfway and left some rows in the map.
    values.clear();
    // Set before the attempts below, so that they do not wait for the same lock again.
    waitedOut_ = IsBusy(lastCode_);
    if (IsDamaged(lastCode_)) {
        MoveAside(lastError_);
        if (!Open(Access::Write)) {
            Log::Format(LogLevel::Error,
                        "Prefs: could not create the store {} ({}); changes are kept in memory only",
                        path_.string(), lastError_);
        }
        return values;
    }
    // The reason and its kind come from the attempt to write; the attempts below overwrite
    // lastError_ and lastCode_.
    const std::string reason = lastError_;
    const bool readOnly = IsReadOnly(lastCode_);
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path_, ignored)) {
        // The ordinary read comes first because it still respects locks; the immutable one does
        // not and is only the fallback.
        for (const Access access : {Access::ReadOnly, Access::Immutable}) {
            if (!Open(access) || !ReadAll(values)) {
                values.clear();
                continue;
            }
            // After SQLITE_READONLY saving is given up until the next Load; after SQLITE_BUSY the
            // connection is closed and the next Write opens one for writing.
            if (readOnly) {
                KeepReadOnly(reason);
            } else {
                SaveLater(reason, "play goes on from it");
            }
            return values;
        }
    }
    SaveLater(reason, "it is left as it is");
    return values;
}

// From here on Write returns false before it touches the database; only another Load lifts this.
void SqlitePrefsStore::KeepReadOnly(const std::string& reason) {
    readOnly_ = true;
    Log::Format(
        LogLevel::Error,
        "Prefs: the store {} can only be read ({}); play goes on from it, but progress will not be kept",
        path_.string(), reason);
}

void SqlitePrefsStore::SaveLater(const std::string& reason, const char* meanwhile) {
    // Held or failing for now: the next save opens it for writing again.
    Close();
    // Counts as already logged: a save that fails with the same text stays quiet, and the first
    // one that succeeds reports that saving works again.
    lastWriteError_ = reason;
    Log::Format(LogLevel::Error,
                "Prefs: could not open the store {} for saving ({}); {}, changes are kept in memory and each "
                "save tries again",
                path_.string(), reason, meanwhile);
}

// On false the transaction was not committed, so the caller has to keep the changes for the next
// try.
bool SqlitePrefsStore::Write(const PrefsChanges& changes) {
    if (readOnly_) {
        return false;
    }
    if (db_ == nullptr && !Open(Access::Write)) {
        ReportWriteError(lastError_, lastCode_);
        return false;
    }
    // Set again at each save, because waitedOut_ may have changed since the connection was opened.
    sqlite3_busy_timeout(db_, BusyTimeout());
    std::string error;
    // IMMEDIATE takes the write lock at once, so a store held by another program shows here,
    // before any row is changed.
    if (!Exec(db_, "BEGIN IMMEDIATE", error)) {
        ReportWriteError(error, sqlite3_errcode(db_));
        return false;
    }
    // Must run before the keys are written, or it would delete the new values as well. With
    // deleteAll and one key set to 5, that key is the only row left.
    bool ok = !changes.deleteAll || Exec(db_, "DELETE FROM prefs", error);
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    ok = ok && upsert && remove;
    for (auto it = changes.keys.begin(); ok && it != changes.keys.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* statement = it->second ? upsert.get() : remove.get();
        // A statement that has been stepped takes new bindings only after a reset. Old bindings
        // survive the reset, but each use binds every parameter of its statement again.
        sqlite3_reset(statement);
        // SQLITE_STATIC makes SQLite use the bytes without copying them; they belong to changes,
        // which outlives the step.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it->second) {
            const PrefsValue& value = *it->second;
            if (const int* number = std::get_if<int>(&value)) {
                sqlite3_bind_int(statement, 2, kInt);
                sqlite3_bind_int(statement, 3, *number);
            } else if (const float* real = std::get_if<float>(&value)) {
                sqlite3_bind_int(statement, 2, kFloat);
                // A float widens to a double exactly, so the cast in ReadAll gives back the same
                // number.
                sqlite3_bind_double(statement, 3, *real);
            } else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_int(statement, 2, kString);
                sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    // Resetting a null statement does nothing, so this also holds after a failed prepare.
    sqlite3_reset(upsert.get());
    sqlite3_reset(remove.get());
    if (ok && Exec(db_, "COMMIT", error)) {
        waitedOut_ = false;
        if (!lastWriteError_.empty()) {
            Log::Format(LogLevel::Info, "Prefs: saving to {} works again", path_.string());
            lastWriteError_.clear();
        }
        return true;
    }
    if (error.empty()) {
        error = sqlite3_errmsg(db_);
    }
    // Taken before the ROLLBACK, which sets a code of its own; its message goes to a separate
    // string for the same reason.
    const int code = sqlite3_errcode(db_);
    std::string ignored;
    Exec(db_, "ROLLBACK", ignored);
    ReportWriteError(error, code);
    return false;
}

// A busy code makes the next tries skip the wait, and any other code lets them wait again.
void SqlitePrefsStore::ReportWriteError(const std::string& error, int code) {
    waitedOut_ = IsBusy(code);
    // Every save tries again; the same failure is said once.
    if (error != lastWriteError_) {
        Log::Format(LogLevel::Error, "Prefs: could not save to {} ({}); the changes stay pending",
                    path_.string(), error);
        lastWriteError_ = error;
    }
}

} // namespace engine
