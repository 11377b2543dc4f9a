/*
 * Checks Prefs against a memory store, an SQLite file in a temporary folder and a store that fails
 * on purpose. Values set through Prefs stay pending until Save, a change of store or the
 * application's quit writes them out, so the tests alternate between setting, saving and looking
 * at the store behind Prefs' back. Prefs is reached through static functions and keeps its store
 * between tests, which is why the fixture installs a new one before each test. The failure cases
 * cover a corrupt file, a locked one, a path that cannot be opened and a write that returns false.
 */
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <thread>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Prefs;

class PrefsTest : public testing::Test {
protected:
    // UseStore also saves what is still pending to the store it replaces, so leftovers of the
    // previous test go there and not into this new one.
    void SetUp() override { Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>()); }

    std::filesystem::path DatabasePath() const { return folder_.Path() / "prefs.sqlite"; }
    void OpenDatabase() { Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(DatabasePath())); }
    // What a second reader finds on disk now, without going through Prefs.
    std::map<std::string, engine::PrefsValue> OnDisk() const {
        // The temporary store is built anew for each call, so the result holds what has been
        // written and none of Prefs' pending changes.
        return engine::SqlitePrefsStore(DatabasePath()).Load();
    }

    prefs_testing::TempFolder folder_;
};

TEST_F(PrefsTest, ReadsOfMissingKeysAndOtherTypesGiveTheDefault) {
    Prefs::SetInt("int", 7);
    Prefs::SetFloat("float", 2.5f);
    Prefs::SetString("string", "text");

    EXPECT_EQ(Prefs::GetInt("int"), 7);
    EXPECT_EQ(Prefs::GetFloat("float"), 2.5f);
    EXPECT_EQ(Prefs::GetString("string"), "text");

    // Each key is read as the types it does not hold, and "missing" as all three. A wrong type
    // counts as absent: the int 7 is not converted to 7.0f or "7".
    for (const char* key : {"missing", "int", "float", "string"}) {
        if (std::string(key) != "int") {
            EXPECT_EQ(Prefs::GetInt(key, -1), -1) << key;
            EXPECT_EQ(Prefs::GetInt(key), 0) << key;
        }
        if (std::string(key) != "float") {
            EXPECT_EQ(Prefs::GetFloat(key, 0.25f), 0.25f) << key;
        }
        if (std::string(key) != "string") {
            EXPECT_EQ(Prefs::GetString(key, "fallback"), "fallback") << key;
            EXPECT_EQ(Prefs::GetString(key), "") << key;
        }
    }
    EXPECT_TRUE(Prefs::HasKey("float"));
    EXPECT_FALSE(Prefs::HasKey("missing"));

    // Setting another type replaces the value and its type.
    Prefs::SetString("int", "now a string");
    EXPECT_EQ(Prefs::GetInt("int", -1), -1);
    EXPECT_EQ(Prefs::GetString("int"), "now a string");
}

TEST_F(PrefsTest, SavedValuesOfEveryKindComeBackAfterReopening) {
    OpenDatabase();
    // The explicit length keeps the bytes after the NUL; without it the string would end at "a".
    const std::string withNul("a\0b", 3);
    Prefs::SetInt("min", INT_MIN);
    Prefs::SetInt("max", INT_MAX);
    Prefs::SetFloat("tiny", 1e-30f);
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    Prefs::SetString("unicode", "🚜 Çalış");
    Prefs::SetString("empty", "");
    Prefs::SetString("nul", withNul);
    Prefs::SetString("", "empty key");
    Prefs::SetString("digits", "123"); // stays a string
    Prefs::Save();
    Prefs::SetInt("unsaved", 1);
    EXPECT_EQ(OnDisk().count("unsaved"), 0u) << "setting a key does not write it";
    // Ten keys were set before Save; the empty key and the empty value count like the others.
    EXPECT_EQ(OnDisk().size(), 10u);

    OpenDatabase(); // saves "unsaved" to the old store first
    EXPECT_EQ(Prefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(Prefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(Prefs::GetFloat("tiny"), 1e-30f);
    // NaN compares unequal to itself, so EXPECT_EQ could not confirm it.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
    EXPECT_EQ(Prefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Prefs::GetString("unicode"), "🚜 Çalış");
    // GetString would give "" for a missing key as well, so HasKey is what tells a stored empty
    // string from none.
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("nul"), withNul);
    EXPECT_EQ(Prefs::GetString(""), "empty key");
    EXPECT_EQ(Prefs::GetInt("digits", -1), -1);
    EXPECT_EQ(Prefs::GetString("digits"), "123");
    EXPECT_EQ(Prefs::GetInt("unsaved"), 1);
}

TEST_F(PrefsTest, DeletesAreSavedLikeWrites) {
    OpenDatabase();
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetInt("c", 3);
    Prefs::Save();

    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    Prefs::Save();
    EXPECT_EQ(OnDisk().size(), 2u);

    // DeleteAll and a later set share one save: b and c must go while "after" stays, so the order
    // of the pending changes counts.
    Prefs::DeleteAll();
    Prefs::SetInt("after", 4);
    EXPECT_FALSE(Prefs::HasKey("b"));
    Prefs::Save();
    auto disk = OnDisk();
    ASSERT_EQ(disk.size(), 1u);
    EXPECT_EQ(std::get<int>(disk.at("after")), 4);

    // With no set after it, the deletion alone has to be enough for Save to empty the file.
    Prefs::DeleteAll();
    Prefs::Save();
    EXPECT_TRUE(OnDisk().empty());
}

TEST_F(PrefsTest, CorruptDatabaseIsMovedAsideAndANewOneStarted) {
    {
        // The enclosing block closes the stream, so the text is on disk before the store opens the
        // file.
        std::ofstream file(DatabasePath());
        file << "this is not a database, just some text that got here somehow";
    }
    testing_support::LogCapture log;
    OpenDatabase();
    EXPECT_EQ(log.CountContaining("Prefs: could not read the store " + DatabasePath().string()), 1);
    EXPECT_EQ(log.CountContaining("moved it to " + DatabasePath().string() + ".corrupt-"), 1);

    int asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        // The folder may also hold the newly started database, so the moved file is picked by its
        // prefix; whatever follows "corrupt-" is left unchecked.
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) {
            ++asideCount;
            std::ifstream aside(entry.path());
            std::string text;
            std::getline(aside, text);
            EXPECT_EQ(text, "this is not a database, just some text that got here somehow");
        }
    }
    EXPECT_EQ(asideCount, 1);

    EXPECT_FALSE(Prefs::HasKey("anything"));
    Prefs::SetInt("fresh", 1);
    Prefs::Save();
    EXPECT_EQ(std::get<int>(OnDisk().at("fresh")), 1);
}

TEST_F(PrefsTest, ABusyStoreIsWaitedForAndNotMovedAside) {
    OpenDatabase();
    Prefs::SetInt("level", 2);
    Prefs::Save();
    // Moves Prefs off the file, so that the later OpenDatabase has to load it again while the
    // other connection holds its lock.
    Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());

    // Another connection holds the store for a moment, as a second tool would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Commits after 300 ms, in the middle of the OpenDatabase below. The thread must be joined
    // before sqlite3_close, or COMMIT could run on a closed connection.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    testing_support::LogCapture log;
    OpenDatabase();
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(Prefs::GetInt("level"), 2);
    // The part after << is evaluated only when the check fails, so Lines()[0] is not reached on an
    // empty log.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 3)
        << "the store and its two journal files, nothing moved aside";
}

TEST_F(PrefsTest, AStoreThatCannotBeOpenedIsLeftAloneAndEverySaveTriesAgain) {
    // A folder at the database's own path cannot be opened as a file, and the folder inside it
    // shows later whether anything was cleared away.
    std::filesystem::create_directories(DatabasePath() / "in the way");
    testing_support::LogCapture log;
    OpenDatabase();
    EXPECT_EQ(log.CountContaining("Prefs: could not open the store " + DatabasePath().string()), 1);
    Prefs::SetInt("cash", 400);
    Prefs::Save();
    Prefs::Save();
    EXPECT_EQ(log.Lines().size(), 1u) << "a failure that repeats is said once";
    EXPECT_TRUE(std::filesystem::exists(DatabasePath() / "in the way")) << "nothing was moved or removed";

    std::filesystem::remove_all(DatabasePath());
    // Nothing is set again: 400 is still pending from before the two failed saves and reaches the
    // disk once the path is free.
    Prefs::Save();
    EXPECT_EQ(std::get<int>(OnDisk().at("cash")), 400);
}

// Fails its first write, as a full disk would.
class FailingOnceStore : public engine::MemoryPrefsStore {
public:
    bool Write(const engine::PrefsChanges& changes) override {
        // The counter rises on each call, so the first call reports failure without touching the
        // base store and later ones write normally.
        if (writes_++ == 0) {
            return false;
        }
        return MemoryPrefsStore::Write(changes);
    }

private:
    int writes_ = 0;
};

TEST_F(PrefsTest, ChangesOfAFailedSaveStayPendingForTheNext) {
    auto store = std::make_shared<FailingOnceStore>();
    Prefs::UseStore(store);
    Prefs::SetInt("kept", 5);
    // A delete of an absent key goes through the same failed save and retry, and must not upset
    // either.
    Prefs::DeleteKey("never-there");
    Prefs::Save();
    EXPECT_TRUE(store->Load().empty());
    // No new set comes between the two saves, so 5 can arrive only if the failed changes were
    // kept.
    Prefs::Save();
    EXPECT_EQ(std::get<int>(store->Load().at("kept")), 5);
}

TEST_F(PrefsTest, PendingChangesAreSavedWhenTheApplicationQuitsAndWhenTheStoreChanges) {
    auto first = std::make_shared<engine::MemoryPrefsStore>();
    Prefs::UseStore(first);
    Prefs::SetString("on-switch", "x");
    Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());
    EXPECT_EQ(first->Load().count("on-switch"), 1u);

    auto store = std::make_shared<engine::MemoryPrefsStore>();
    Prefs::UseStore(store);
    Prefs::SetFloat("on-quit", 1.5f);
    engine::Application::Reset();
    // No Save is called: the quit sequence itself has to write the pending value.
    engine::Application::Quit();
    engine::Application::NotifyQuitting();
    EXPECT_EQ(std::get<float>(store->Load().at("on-quit")), 1.5f);
    engine::Application::Reset();
}

} // namespace
