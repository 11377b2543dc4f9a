/*
 * Checks how stored preferences behave when the disk refuses writes, is full or is locked by
 * another connection: values still load, changes go on in memory, the problem is logged once and
 * the database file is not set aside. Progress is first written through a SQLite store, the
 * obstacle is put in place and Prefs is used as in play; a fresh store then reads what really
 * reached the disk. Prefs is static, so the tests switch it to a memory store to let go of the
 * file. Tests that need a mount are skipped where none can be made.
 */
#include <chrono>
#include <fstream>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrivateMounts.h"

namespace {

using engine::Prefs;
using testing_support::PrivateMount;

constexpr int kStoredLevel = 2;
constexpr int kLevelAfterTheKill = 3;
constexpr float kStoredCash = 1253.0f;
constexpr float kReward = 400.0f;
// How long the store waits for another program's lock.
constexpr double kBusyWaitSeconds = 3.0;
// Room for a small store and its journals, and filled in blocks of a few pages.
constexpr std::size_t kSmallDiskBytes = 512 * 1024;
constexpr std::size_t kFillBlockBytes = 16 * 1024;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The stores below are on disks that refuse writes, which file permissions cannot make for root: the
// disks are mounts of a child process of their own.
class PrefsDiskTest : public testing::Test {
protected:
    void SetUp() override { Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>()); }
    // TearDown runs before folder_ is destroyed, so Prefs no longer works on a database in that
    // folder when it goes.
    void TearDown() override { Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>()); }

    std::filesystem::path DatabasePath() const { return folder_.Path() / "prefs.sqlite"; }
    void OpenDatabase() { Prefs::UseStore(std::make_shared<engine::SqlitePrefsStore>(DatabasePath())); }
    // A second store reads the file itself, so changes that Prefs holds only in memory do not show
    // up here.
    std::map<std::string, engine::PrefsValue> OnDisk() const {
        return engine::SqlitePrefsStore(DatabasePath()).Load();
    }
    // Progress as a game leaves it when it quits.
    void StoreProgress() {
        OpenDatabase();
        Prefs::SetInt("level", kStoredLevel);
        Prefs::SetFloat("cash", kStoredCash);
        Prefs::Save();
        Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());
    }
    // The last save only in the write-ahead log, as a game killed after it leaves it.
    void StoreALaterLevelAndDie() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &db), SQLITE_OK);
        // Closing the last connection normally copies the write-ahead log into the database and
        // deletes it. With this switched off, level 3 stays in the -wal file while the database
        // file still says 2, so a reader that ignores the log gets the wrong level.
        ASSERT_EQ(sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
        const std::string update =
            "UPDATE prefs SET value = " + std::to_string(kLevelAfterTheKill) + " WHERE key = 'level'";
        ASSERT_EQ(sqlite3_exec(db, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_TRUE(std::filesystem::exists(DatabasePath().string() + "-wal"));
    }
    // Counts files set aside as corrupt. A disk that cannot be written is no damage, so the tests
    // expect 0.
    int MovedAside() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
            count += entry.path().filename().string().find(".corrupt-") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    prefs_testing::TempFolder folder_;
};

struct ReadOnlyDisk {
    const char* name;
    /// Whether the folder or only the store's file takes no writes.
    bool wholeFolder;
    bool killedAfterTheLastSave;
};

class PrefsReadOnlyTest : public PrefsDiskTest, public testing::WithParamInterface<ReadOnlyDisk> {};

TEST_P(PrefsReadOnlyTest, TheStoreIsPlayedFromAndKeptAsItIs) {
    StoreProgress();
    if (GetParam().killedAfterTheLastSave) {
        StoreALaterLevelAndDie();
    }
    const int level = GetParam().killedAfterTheLastSave ? kLevelAfterTheKill : kStoredLevel;
    const std::filesystem::path readOnly = GetParam().wholeFolder ? folder_.Path() : DatabasePath();
    // The result is empty when the body ran, and otherwise says why the mount could not be made.
    const std::string unavailable =
        testing_support::RunWithPrivateMounts({{PrivateMount::Kind::ReadOnly, readOnly}}, [&] {
            testing_support::LogCapture log;
            OpenDatabase();
            EXPECT_EQ(Prefs::GetInt("level"), level);
            EXPECT_EQ(Prefs::GetFloat("cash"), kStoredCash);
            Prefs::SetInt("level", level + 1);
            Prefs::Save();
            Prefs::Save();
            Prefs::SetInt("level", level + 2);
            Prefs::Save();
            EXPECT_EQ(log.Lines().size(), 1u) << "said once";
            EXPECT_EQ(log.CountContaining("can only be read"), 1);
            EXPECT_EQ(log.CountContaining("progress will not be kept"), 1);
            EXPECT_EQ(Prefs::GetInt("level"), level + 2) << "play goes on in memory";
            Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());
        });
    if (!unavailable.empty()) {
        GTEST_SKIP() << "a read-only disk needs a mount namespace of its own: " << unavailable;
    }
    // The mount was private to the child, so this looks at the folder as it really is: level + 1
    // and level + 2 must not have reached it, and after a kill the level 3 from the log must have
    // survived.
    EXPECT_EQ(MovedAside(), 0);
    const auto disk = OnDisk();
    EXPECT_EQ(std::get<int>(disk.at("level")), level);
    EXPECT_EQ(std::get<float>(disk.at("cash")), kStoredCash);
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsReadOnlyTest,
                         testing::Values(ReadOnlyDisk{"Folder", true, false},
                                         ReadOnlyDisk{"FolderAfterAKill", true, true},
                                         ReadOnlyDisk{"StoreFile", false, false},
                                         ReadOnlyDisk{"StoreFileAfterAKill", false, true}),
                         [](const testing::TestParamInfo<ReadOnlyDisk>& info) { return info.param.name; });

TEST_F(PrefsDiskTest, AFullDiskKeepsTheStoreAndTheChangesUntilThereIsRoomAgain) {
    const std::filesystem::path filler = folder_.Path() / "filler";
    const std::string unavailable = testing_support::RunWithPrivateMounts(
        {{PrivateMount::Kind::Small, folder_.Path(), kSmallDiskBytes}}, [&] {
            // The small mount covers the folder with a disk that exists only in the child, so the
            // progress is both stored and read back in here.
            StoreProgress();
            {
                std::ofstream fill(filler, std::ios::binary);
                const std::string block(kFillBlockBytes, 'x');
                // 512 KiB hold at most 32 blocks of 16 KiB, so the loop ends when a write fails.
                // The inner scope closes the file before the store is opened.
                while (fill.write(block.data(), block.size())) {
                }
            }
            testing_support::LogCapture log;
            OpenDatabase();
            EXPECT_EQ(Prefs::GetInt("level"), kStoredLevel);
            Prefs::SetFloat("cash", kStoredCash + kReward);
            // A value of 16 KiB does not fit into space left over in existing pages, so this save
            // needs room the disk no longer has.
            Prefs::SetString("reward", std::string(kFillBlockBytes, 'r'));
            Prefs::Save();
            Prefs::Save();
            EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1) << "said once";
            EXPECT_EQ(MovedAside(), 0);

            std::filesystem::remove(filler);
            // No value is set again: the failed changes have to be kept for this save, which
            // writes cash as 1253 + 400 = 1653.
            Prefs::Save();
            Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());
            EXPECT_EQ(log.CountContaining("saving to " + DatabasePath().string() + " works again"), 1);
            const auto disk = OnDisk();
            EXPECT_EQ(std::get<int>(disk.at("level")), kStoredLevel);
            EXPECT_EQ(std::get<float>(disk.at("cash")), kStoredCash + kReward);
        });
    if (!unavailable.empty()) {
        GTEST_SKIP() << "a full disk needs a mount namespace of its own: " << unavailable;
    }
}

TEST_F(PrefsDiskTest, AStoreHeldPastTheWaitIsReadLeftAloneAndSavedOnceItIsFree) {
    StoreProgress();
    // Another program holds the store for longer than a load waits, as a backup tool might.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &other), SQLITE_OK);
    // No stored key is 'none', so the update changes no row and the store's contents stay as they
    // were.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           " UPDATE prefs SET value = 0 WHERE key = 'none';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    testing_support::LogCapture log;
    const auto loadStart = std::chrono::steady_clock::now();
    OpenDatabase();
    EXPECT_GE(SecondsSince(loadStart), kBusyWaitSeconds) << "the load waited for it";
    EXPECT_EQ(Prefs::GetInt("level"), kStoredLevel);
    EXPECT_EQ(log.CountContaining("could not open the store " + DatabasePath().string() +
                                  " for saving (database is locked)"),
              1);
    Prefs::SetFloat("cash", kStoredCash + kReward);
    const auto saveStart = std::chrono::steady_clock::now();
    // Two saves together must take less than the 3 s that one wait would cost, so a game that
    // saves often does not stall each time.
    Prefs::Save();
    Prefs::Save();
    EXPECT_LT(SecondsSince(saveStart), kBusyWaitSeconds) << "a store still held is not waited for again";
    EXPECT_EQ(log.Lines().size(), 1u) << "said once";
    EXPECT_EQ(MovedAside(), 0);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    // In exclusive locking mode COMMIT alone does not release the file; closing the connection
    // does. The next save then writes the cash change made while it was held.
    sqlite3_close(other);
    Prefs::Save();
    Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());
    const auto disk = OnDisk();
    EXPECT_EQ(std::get<int>(disk.at("level")), kStoredLevel);
    EXPECT_EQ(std::get<float>(disk.at("cash")), kStoredCash + kReward);
}

} // namespace
